// The simulated phone's feed ads as the player sees them: each widget the game placed
// (plat::FeedWidgets) drawn over its screen rectangle with a picture area, a title in its
// title colour and an action button in its action colours, until the game removes it.
// AdOverlay draws them under its full-screen shows.
#pragma once

#include "engine/gui/gui.h"

namespace plat {

class FeedWidgets;

class FeedDrawing {
public:
    FeedDrawing();
    // Draws every visible widget; GUI units are top-left-origin screen pixels.
    void draw(const FeedWidgets& widgets);

private:
    eng::gui::Style panel_, picture_, title_, action_;
};

}  // namespace plat
