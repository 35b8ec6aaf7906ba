// The rating prompt demo (--demo rating): the game starts through its whole chain, then asks
// the account manager for the rating prompt, which opens the rating window through its gate in
// the layout of the online parameter "pingjia2020" (set it with --device-profile). Headless with
// --screenshot X.png it shoots the window (X.png), taps two stars (X_low.png), then shows the
// same window in English (X_en.png, X_low_en.png).
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runRatingDemo(eng::Player& player, const Options& options);

}  // namespace app
