// Links the rating services to the account manager's rating gate: the window, the built-in
// window templates and the built-in record "ResourceCollection".
#pragma once

#include <optional>
#include <string>

#include "framework/kernel/core/resource_collection.h"

namespace sdk {

void LinkRating();

// The record from its JSON text {"domainGroup": 0..5, "Evaluate": template path, ...};
// nullopt when the text is not such an object.
std::optional<gf::ResourceCollection> ParseResourceCollection(const std::string& text);

}  // namespace sdk
