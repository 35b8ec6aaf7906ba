// VideoRemindUI: what the level's video offers share (the clear, no-move and extra-cards
// popups). They cover the board while shown ("BeforeOpenNoMainFunUI" / "BeforeCloseNoMainFunUI"),
// hand the video button's tap and result to the window, grant the reward only after a watched
// video (at once in a test package, whose video badge is hidden), then close.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"
#include "game/windows/window_common.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu {

class VideoRemindUI : public gf::BaseUI {
public:
    VideoRemindUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void Refresh() override;
    void Dispose() override;

    // The video button's click: ready is true when a video will play.
    void OnVideoClick(bool ready);
    // After the video; nothing happens unless it was watched.
    void OnVideoResult(bool success);

    sdk::UIVideoBtn* VideoButton() const { return videoBtn_.get(); }

protected:
    // Binds the video button to this window and hides the badge in a test package.
    void BindVideo(sdk::UIVideoBtn* button, eng::Image* badge);
    virtual void GrantReward() = 0;
    // The clear and no-move popups restart the idle hint after a watched video.
    virtual bool RestartsIdleHint() const { return true; }

private:
    eng::Ref<sdk::UIVideoBtn> videoBtn_;
    bool coverSent_ = false;
};


}  // namespace game::MainMenu
