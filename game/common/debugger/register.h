#pragma once

#include "engine/core/registry.h"

namespace game {

// DebuggerSystem.
void RegisterDebuggerComponents(eng::ComponentRegistry& registry);

}  // namespace game
