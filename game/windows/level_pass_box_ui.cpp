/*
 * Runs the two-step offer to unlock the level-pass box for a video. The shared base fades in the
 * decline button, connects the video button and, on success, unlocks the box and returns to the
 * start menu. Declining in rewardRemindUI opens RewardRjectCertainUI, where a first decline only
 * changes the text and a second one gives up the offer. done_ lets just one outcome through per
 * window, whichever comes first.
 */
#include "game/windows/level_pass_box_ui.h"

#include "engine/motion/motion.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/window_common.h"

namespace game::MainMenu {

float LevelPassBoxOffer::RejectShowSeconds() {
    const auto& s = gf::ConfigMgr::Instance().settingConfig;
    return s ? float(s->rewardRemindUI_rejectShowTime) : 0.0f;
}

// The fade is also the waiting time before a decline counts. As it is linear, a 2 second fade
// reaches the 0.9 threshold after 1.8 seconds.
void LevelPassBoxOffer::FadeIn(std::function<float()> get, std::function<void(float)> set) {
    set(0.0f);
    float seconds = RejectShowSeconds();
    // With no fade time set, or no object to link the tween to, the button is made fully visible
    // at once; left at 0 it would never accept a tap.
    if (!(seconds > 0) || !gameObject) {
        set(1.0f);
        return;
    }
    eng::tween(std::move(get), std::move(set), 1.0f, seconds)
        ->setEase(eng::Ease::Linear)
        .linkTo(*gameObject);
}

// The callbacks hold the window weakly and check m_isDispose, so a video that ends after the
// window has closed changes nothing.
void LevelPassBoxOffer::BindVideo() {
    if (!unlockBtn) return;
    std::weak_ptr<LevelPassBoxOffer> weak =
        std::static_pointer_cast<LevelPassBoxOffer>(shared_from_this());
    unlockBtn->AddVideoBtnEvent([weak](bool ready) {
        if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoClick(ready);
    });
    unlockBtn->AddVideoPlayCallBack([weak](bool success) {
        if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoResult(success);
    });
}

void LevelPassBoxOffer::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void LevelPassBoxOffer::Dispose() {
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

// A test pack skips the video and counts the tap as a finished one. Otherwise this only plays the
// click, and the reward waits for OnVideoResult.
void LevelPassBoxOffer::OnVideoClick(bool ready) {
    if (AdControl::I().isTestPack) {
        OnVideoResult(true);
        if (unlockBtn) unlockBtn->SetButtonState(sdk::BtnState::ActiveNotClick);
        PlayClick();
        return;
    }
    if (ready) PlayClick();
}

void LevelPassBoxOffer::OnVideoResult(bool success) {
    // A failed video leaves done_ unset, so the player can try again or decline. A second success
    // is ignored, so the box is unlocked once.
    if (!success || done_) return;
    done_ = true;
    BoxControl::I().UnlockPassLevelUnlockBox();
    BackToStartMenu();
    CloseSelf();
}

void rewardRemindUI::InitializeComponent() {
    unlockBtn = Get<sdk::UIVideoBtn>("unlockBtn");
    reject = Get<eng::Button>("reject");
    adImage = Get<eng::Image>("adImage");
    rejText = Get<eng::Text>("rejText");
}

void rewardRemindUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    BindClick(reject, this, &rewardRemindUI::OnRejectClick);
    BindVideo();
    if (rejText) {
        // The tween's functions hold a Ref and test it, as the text may be gone before the fade
        // ends.
        eng::Ref<eng::Text> text(rejText);
        FadeIn([text] { return text ? text->color().a : 1.0f; },
               [text](float a) { gf::UIExtension::SetAlpha(text.get(), a); });
    }
    if (AdControl::I().isTestPack) gf::UIExtension::SetAlpha(adImage, 0.0f);
}

void rewardRemindUI::OnRejectClick() {
    // Without rejText there is no opacity to wait for, and the tap counts at once.
    if (done_ || (rejText && rejText->color().a < kRejectOpacity)) return;
    done_ = true;
    OpenWindow("RewardRjectCertainUI");
    PlayClick();
    CloseSelf();
}

void RewardRjectCertainUI::InitializeComponent() {
    unlockBtn = Get<sdk::UIVideoBtn>("unlockBtn");
    reject = Get<eng::Button>("reject");
    descirptText1 = Get("descirptText1");
    descirptText2 = Get("descirptText2");
}

void RewardRjectCertainUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    rejectedOnce = false;
    // The whole button fades through its CanvasGroup here, where rewardRemindUI fades only the
    // text.
    rejectGroup = reject ? reject->object().get<eng::CanvasGroup>() : nullptr;
    BindClick(reject, this, &RewardRjectCertainUI::OnRejectClick);
    BindVideo();
    if (descirptText1) gf::UIExtension::SetAlpha(descirptText1->get<eng::Text>(), 1.0f);
    if (descirptText2) gf::UIExtension::SetAlpha(descirptText2->get<eng::Text>(), 0.0f);
    if (rejectGroup) {
        eng::Ref<eng::CanvasGroup> group(rejectGroup);
        FadeIn([group] { return group ? group->alpha : 1.0f; },
               [group](float a) {
                   if (group) group->alpha = a;
               });
    }
}

// The first accepted tap swaps the texts and keeps the window open; the second leaves for the
// start menu. The opacity is not reset in between, so the second tap needs no new wait.
void RewardRjectCertainUI::OnRejectClick() {
    if (done_ || (rejectGroup && rejectGroup->alpha < kRejectOpacity)) return;
    if (!rejectedOnce) {
        PlayClick();
        SetActive(descirptText1, false);
        SetActive(descirptText2, true);
        // Initialize set this text's alpha to 0, so activating it alone would not show it.
        if (descirptText2) gf::UIExtension::SetAlpha(descirptText2->get<eng::Text>(), 1.0f);
        rejectedOnce = true;
        return;
    }
    done_ = true;
    BackToStartMenu();
    PlayClick();
    CloseSelf();
}

}  // namespace game::MainMenu
