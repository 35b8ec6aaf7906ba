// The UI kit demo (--demo kit): the window "UI/Demo/KitDemoUI" with a 10,000-row list, inverse
// and horizontal lists, every text effect and layout, press feedback, a reverse mask, a polygon
// hit area, language texts and images, circle text and a baked model. Headless, it is worked by
// scripted input and shot, each effect cut out too, in zh-CN and English.
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runKitDemo(eng::Player& player, const Options& options);

}  // namespace app
