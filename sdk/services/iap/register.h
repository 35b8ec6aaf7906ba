// The component types of the purchases, for templates.
#pragma once

#include "engine/core/registry.h"

namespace sdk {

void RegisterIapComponents(eng::ComponentRegistry& registry);

}  // namespace sdk
