// The confirm dialog demo (--demo confirm): the game starts through its whole chain, then the
// framework's confirm dialog asks in Chinese; "确认" asks again in English, "No" or "Yes" there
// closes it. Headless, scripted taps work it before the screenshot.
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runConfirmDemo(eng::Player& player, const Options& options);

}  // namespace app
