// The UI toolkit demo (--demo ui): the demo window template with every control, in a window or
// headless (then worked by scripted touches before the screenshot).
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runUiDemo(eng::Player& player, const Options& options);

}  // namespace app
