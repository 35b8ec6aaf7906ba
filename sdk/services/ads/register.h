// The component types of the SDK advertising, for the SDK root's managers and for templates.
#pragma once

#include "engine/core/registry.h"

namespace sdk {

void RegisterAdsComponents(eng::ComponentRegistry& registry);

}  // namespace sdk
