// The simulated phone's full-screen adverts as the player sees them: while the ad screen shows
// a rewarded video or an interstitial, a dark screen over everything with a moving "video", a
// countdown and a close button (top right). It takes every press while it is up, so the game
// underneath cannot be tapped; the close button ends the show at once, and the device answers
// as it would at the end.
//
//   plat::AdOverlay::install(player);   // after eng::gui::startGui
//
// Feed ads the game placed are drawn where the device keeps them, under the full-screen shows.
//
// Drawn with the engine's immediate-mode GUI, which lies over the game and takes input first.
#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "platform/overlay/feed_drawing.h"

namespace eng {
class Player;
}

namespace plat {

class AdScreen;

class AdOverlay {
public:
    explicit AdOverlay(eng::Player& player);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // The player's overlay, made once; draws nothing without a GUI.
    static AdOverlay& install(eng::Player& player);

    // The close button in GUI units from the top-left of the screen.
    eng::Rect closeButton() const;

private:
    void draw();

    eng::Player& player_;
    AdScreen& screen_;
    eng::gui::Pass pass_;
    eng::gui::Style dim_, video_, bar_, title_, close_;
    FeedDrawing feeds_;
};

}  // namespace plat
