// The account-removal window demo (--demo logout): the game starts through its whole chain, then
// the logout window opens over it (built-in template for the screen's orientation), with the
// age-rating badge when the device profile gives a rating level. Headless with --screenshot X.png
// it shoots the counting notice (X.png), the notice once the countdown is over and the agreement is
// ticked (X_ready.png), both confirmation pages (X_confirm1.png, X_confirm2.png) and the success
// page (X_done.png).
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runLogoutDemo(eng::Player& player, const Options& options);

}  // namespace app
