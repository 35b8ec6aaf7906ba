/*
 * Carries a video offer from opening to closing for the windows derived from it. Refresh announces
 * that the board is covered and Dispose announces the opposite. BindVideo connects the button's
 * two events to OnVideoClick and OnVideoResult through weak pointers. A successful result updates
 * the ad pacing, lets the derived window grant its reward and closes the window.
 */
#include "game/windows/video_remind_ui.h"

#include <memory>

#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/extension/ui_extension.h"
#include "game/play/ads/ad_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace game::MainMenu {

void VideoRemindUI::Refresh() {
    // Set before sending, so a Dispose reached from a message handler still sends the matching
    // close message.
    coverSent_ = true;
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void VideoRemindUI::Dispose() {
    // The listeners come off while the reference can still reach the button.
    if (sdk::UIVideoBtn* button = videoBtn_.get()) button->RemoveVideoBtnListeners();
    videoBtn_.reset();
    gf::BaseUI::Dispose();
    // Only a window that covered the board uncovers it: one closed while its template was still
    // loading never did.
    if (coverSent_) {
        // Cleared first, so a repeated Dispose doesn't uncover the board twice.
        coverSent_ = false;
        gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    }
}

void VideoRemindUI::BindVideo(sdk::UIVideoBtn* button, eng::Image* badge) {
    // A null button is accepted: nothing is bound, but a test package still hides the badge.
    videoBtn_ = eng::Ref<sdk::UIVideoBtn>(button);
    if (button) {
        // A result that arrives after the window went away is dropped.
        std::weak_ptr<VideoRemindUI> weak =
            std::static_pointer_cast<VideoRemindUI>(shared_from_this());
        button->AddVideoBtnEvent([weak](bool ready) {
            if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoClick(ready);
        });
        button->AddVideoPlayCallBack([weak](bool success) {
            if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoResult(success);
        });
    }
    if (AdControl::I().isTestPack && badge) gf::UIExtension::SetAlpha(badge, 0.0f);
}

void VideoRemindUI::OnVideoClick(bool ready) {
    if (AdControl::I().isTestPack) {
        OnVideoResult(true);
        // OnVideoResult asks the window to close, and Dispose empties videoBtn_, so the button is
        // looked up afresh and may be null by now.
        if (sdk::UIVideoBtn* button = videoBtn_.get())
            button->SetButtonState(sdk::BtnState::ActiveNotClick);
        PlayClick();
        return;
    }
    if (ready) PlayClick();
}

void VideoRemindUI::OnVideoResult(bool success) {
    if (!success || m_isDispose) return;
    LevelControl& level = LevelControl::I();
    AdControl& ads = AdControl::I();
    level.curDelayStep = ads.TimedNoAdSteps();
    int tier = level.TimedAdLeveRank();
    if (tier == 2) level.curStep = ads.TimedAdStep1();
    if (tier == 3) level.curStep = ads.TimedAdStep2();
    if (RestartsIdleHint()) {
        WeakGuideControl::I().ResetTimer();
        WeakGuideControl::I().StarTimer();
    }
    GrantReward();
    // Last, because closing may dispose the window while GrantReward still needs it whole.
    CloseSelf();
}

}  // namespace game::MainMenu
