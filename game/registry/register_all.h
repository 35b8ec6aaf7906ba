// Every component type of every layer, for the player and for the content packer's validator.
#pragma once

#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace game {

// Each layer adds its one registration call here.
void RegisterAllComponents(eng::ComponentRegistry& registry);

// The language keys the game's code asks for by name, for the validator.
std::vector<std::string> CodeTextKeys();

}  // namespace game
