// clearRemindUI: the offer to clear the kinds the order cannot use from a clogged board, for a
// rewarded video. Opened by the player (the level window's clear mask, argument true) its
// decline button works at once; opened by the game (the card-clearing control) the button fades
// in after a pause, and a tap before that only counts as a refusal. A refusal starts the board's
// clear countdown, and a game-opened one shows the settlement interstitial.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/windows/reject_gate.h"
#include "game/windows/video_remind_ui.h"

namespace game::MainMenu {

class clearRemindUI : public VideoRemindUI {
public:
    void InitializeComponent() override;
    void Awake() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    void OnRejectClick();

    eng::Text* logoText = nullptr;
    eng::Button* rejectBtn = nullptr;
    sdk::UIVideoBtn* clearBtn = nullptr;
    eng::Text* rejText = nullptr;
    eng::Image* adImage = nullptr;

    bool isPlayerRequest = false;
    eng::CanvasGroup* rejectGroup = nullptr;
    RejectGate rejectGate;

protected:
    void GrantReward() override;
};

}  // namespace game::MainMenu
