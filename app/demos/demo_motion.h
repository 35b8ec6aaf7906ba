// The motion demo (--demo motion): tweens, sound, the immediate-mode GUI and a simulated
// rewarded video in one screen.
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runMotionDemo(eng::Player& player, const Options& options);

}  // namespace app
