// The rewarded-video button demo (--demo videobtn): over the started game, the window
// "UI/Demo/VideoBtnDemoUI" with a button of each show type, a scene-object button and feed-ad
// placeholders of both layouts, the simulated feed ads placed over them. A tap plays the
// simulated video and grants its reward; a second tap within 5 s is refused. Headless with
// --screenshot X.png it shoots the window (X.png), taps the single-show button and, a second
// later, the multiple-show one (refused), shoots the video (X_video.png), then, after the
// reward, the buttons not clickable and hidden (X_states.png).
#pragma once

#include "app/options.h"

namespace eng {
class Player;
}

namespace app {

int runVideoBtnDemo(eng::Player& player, const Options& options);

}  // namespace app
