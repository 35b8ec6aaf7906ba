// The simulated phone's full-screen adverts as the player sees them: while the ad screen shows
// a rewarded video or an interstitial, a dark screen over everything with a moving "video", a
// countdown and a close button (top right). It takes every press while it is up, so the game
// underneath cannot be tapped; the close button ends the show at once, and the device answers
// as it would at the end.
//
//   plat::AdOverlay::install(player);   // after eng::gui::startGui
//
// Feed ads the game placed are drawn where the device keeps them, under the full-screen shows.
// Over everything, while the phone asks whether to quit (plat::ExitDialog), its exit dialog:
// a question and two buttons, cancel (back to the game) and confirm (the app quits). The
// phone's own texts speak the device's language.
//
// Drawn with the engine's immediate-mode GUI, which lies over the game and takes input first.
#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "platform/device/device_language.h"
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
    // The exit dialog's panel and buttons, in the same units.
    struct DialogLayout {
        eng::Rect panel, cancel, confirm;
    };
    DialogLayout exitDialogLayout() const;

private:
    void draw();
    void drawShow();
    void drawExitDialog();
    DeviceLanguage language() const;

    eng::Player& player_;
    AdScreen& screen_;
    eng::gui::Pass pass_;
    eng::gui::Style dim_, video_, bar_, title_, close_;
    eng::gui::Style shade_, dialog_, dialogText_, dialogButton_;
    FeedDrawing feeds_;
};

}  // namespace plat
