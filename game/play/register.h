#pragma once

#include "engine/core/registry.h"

namespace game {

// GameControl, Box, Card, PutCardView, EventPermeate.
void RegisterPlayComponents(eng::ComponentRegistry& registry);

}  // namespace game
