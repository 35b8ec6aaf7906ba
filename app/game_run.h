// The game itself: the player's systems, the simulated phone, then the start-up chain from the
// application step through the loader scene to the game's start.
#pragma once

#include "app/options.h"
#include "engine/core/player.h"

namespace app {

int runGame(eng::Player& player, const Options& options);

}  // namespace app
