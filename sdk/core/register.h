// The component types of the SDK core, for templates and for the SDK root's managers.
#pragma once

#include "engine/core/registry.h"

namespace sdk {

void RegisterCoreComponents(eng::ComponentRegistry& registry);

}  // namespace sdk
