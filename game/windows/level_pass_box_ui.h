// The level-pass box offer after a completed level: rewardRemindUI asks to unlock the box for a
// video; RewardRjectCertainUI asks once more before the offer is given up. Each decline button
// fades in and takes no tap below 0.9 opacity.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu {

// Taps on a fading decline button count from this opacity on.
inline constexpr float kRejectOpacity = 0.9f;

class LevelPassBoxOffer : public gf::BaseUI {
public:
    LevelPassBoxOffer() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void Refresh() override;
    void Dispose() override;

    void OnVideoClick(bool ready);
    void OnVideoResult(bool success);

    sdk::UIVideoBtn* unlockBtn = nullptr;
    eng::Button* reject = nullptr;

protected:
    // The seconds the decline button takes to fade in.
    static float RejectShowSeconds();
    // alpha over the fade time, from 0 to exactly 1.
    void FadeIn(std::function<float()> get, std::function<void(float)> set);
    void BindVideo();
    bool done_ = false;
};

class rewardRemindUI : public LevelPassBoxOffer {
public:
    void InitializeComponent() override;
    void Initialize() override;
    void OnRejectClick();

    eng::Image* adImage = nullptr;
    eng::Text* rejText = nullptr;
};

class RewardRjectCertainUI : public LevelPassBoxOffer {
public:
    void InitializeComponent() override;
    void Initialize() override;
    void OnRejectClick();

    eng::Object *descirptText1 = nullptr, *descirptText2 = nullptr;
    eng::CanvasGroup* rejectGroup = nullptr;
    bool rejectedOnce = false;
};

}  // namespace game::MainMenu
