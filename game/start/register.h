#pragma once

#include "engine/core/registry.h"

namespace game {

// GameStart, and the game windows by name.
void RegisterStartComponents(eng::ComponentRegistry& registry);

}  // namespace game
