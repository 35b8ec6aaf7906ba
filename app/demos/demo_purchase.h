// The purchase demo (--demo purchase): the game starts, a demo shop buys one product from the
// simulated store, which never answers; after 30 seconds the time-out prompt asks whether to
// keep waiting. Headless with --screenshot it shoots the prompt over the waiting mask.
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runPurchaseDemo(eng::Player& player, const Options& options);

}  // namespace app
