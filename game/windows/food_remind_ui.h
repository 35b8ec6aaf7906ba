// foodRemindUI: the offer of more cards to deal when the stock is empty, for a rewarded video.
// While it is open the clear popup waits behind it.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/windows/video_remind_ui.h"

namespace game::MainMenu {

class foodRemindUI : public VideoRemindUI {
public:
    void InitializeComponent() override;
    void Awake() override;
    void OpenLater() override;
    void CloseBefore() override;

    void OnRejectClick();

    eng::Image* foodTransportBtn = nullptr;
    eng::Text* foodTransportNum = nullptr;
    sdk::UIVideoBtn* AddFoodBtn = nullptr;
    eng::Button* reject = nullptr;
    eng::Text* addFoodText = nullptr;
    eng::Image* adImage = nullptr;
    int addFoodNum = 0;

protected:
    void GrantReward() override;
    bool RestartsIdleHint() const override { return false; }

private:
    void ShowWaitCardNum();
    bool queued_ = false;
};

}  // namespace game::MainMenu
