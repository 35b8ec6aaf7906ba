// FailRemindUI: the popup of a board without a move left (the stuck check opens it). A watched
// video empties some boxes at random; declining asks whether to restart the level.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/windows/video_remind_ui.h"

namespace game::MainMenu {

class FailRemindUI : public VideoRemindUI {
public:
    void InitializeComponent() override;
    void Awake() override;
    void OpenLater() override;

    void OnRejectClick();

    eng::Text* logoText = nullptr;
    sdk::UIVideoBtn* unLockBtn = nullptr;
    eng::Button* rejectBtn = nullptr;
    eng::Image* adImage = nullptr;

protected:
    void GrantReward() override;
};

}  // namespace game::MainMenu
