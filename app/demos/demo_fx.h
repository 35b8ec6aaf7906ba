// --demo fx: every game sound on its own button through AudioControl, music started, replaced
// and stopped, the sound and music switches, and the four demo effects over and under a
// window. Headless it taps through all of it and writes a screenshot of each effect mid-life
// next to the --screenshot file (burst, star, line, scene).
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runFxDemo(eng::Player& player, const Options& o);

}  // namespace app
