// Every component type of every layer, for the player and for the content packer's validator.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"

namespace game {

// Each layer adds its one registration call here.
void RegisterAllComponents(eng::ComponentRegistry& registry);

// The language keys the game's code asks for by name, for the validator.
std::vector<std::string> CodeTextKeys();
// Those the code formats, with how many arguments it fills ({0}..{n-1}).
std::vector<std::pair<std::string, int>> CodeTextFormats();

// A sprite the game's code asks an atlas for ("UIAtlas/<atlas>.asset"), and where. An empty
// sprite: the code takes the atlas's sprite names from a table, which the validator checks.
struct CodeSprite {
    std::string atlas, sprite, place;
};
std::vector<CodeSprite> CodeSprites();

}  // namespace game
