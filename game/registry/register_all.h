// Every component type of every layer, for the player and for the content packer's validator.
#pragma once

#include "engine/core/registry.h"

namespace game {

// Each layer adds its one registration call here.
void RegisterAllComponents(eng::ComponentRegistry& registry);

}  // namespace game
