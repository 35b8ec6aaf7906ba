/*
 * Runs the popup of a served order: it looks up the two card rewards, shows the dish from the
 * collection's current entry and handles the ways out. The video and the plain reward both end in
 * StartNextOrder, while the continue button opens the day summary instead. All of them share
 * handled_, so the first to finish closes the window and later clicks or video results do nothing.
 * Refresh and Dispose tell the rest of the game that the window opens and closes.
 */
#include "game/windows/finish_order_ui.h"

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/game_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void finishOrderUI::InitializeComponent() {
    showFood = Get<eng::Image>("showFood");
    showGetFoodBtn = Get("showGetFoodBtn");
    showFoodNameText = Get("showFoodNameText");
    showFoodDetailText = Get("showFoodDetailText");
    GetTwoFoodBtn = Get<sdk::UIVideoBtn>("GetTwoFoodBtn");
    GetOneFoodBtn = Get<eng::Button>("GetOneFoodBtn");
    vedioGetFoodText = Get("vedioGetFoodText");
    normalGetFoodText = Get("normalGetFoodText");
    bg_OrderFood = Get<eng::Image>("bg_OrderFood");
    adImage = Get<eng::Image>("adImage");
    texType = Get("texType");
    imgHamBG = Get<eng::Image>("imgHamBG");
    btnContinue = Get<eng::Button>("btnContinue");
    imgTop = Get<eng::RectTransform>("imgTop");
}

// Needs the outlets from InitializeComponent. The rewards are read before their texts are written,
// and the dish type is settled before the backgrounds are chosen from it.
void finishOrderUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    BindClick(btnContinue, this, &finishOrderUI::OnContinueClick);
    AudioControl::I().PlayAudio(AudioDefine::bubbletea);
    if (bg_OrderFood)
        if (auto* canvas = bg_OrderFood->object().get<eng::Canvas>())
            canvas->sortingLayerName = "UIPopup";
    // The order index has moved on to the next order by now.
    int served = LevelControl::I().CurOrderIndex() - 1;
    // With CurOrderIndex() at 6, the row looked up is 5.
    if (const auto* row = gf::ConfigMgr::Instance().dicOrders.Find(served)) {
        videoRewardNum = row->moreFoodReward;
        normalRewardNum = row->oneFoodReward;
    } else {
        // Without a row the texts show 0 and the window still works as the way on to the next
        // order.
        videoRewardNum = normalRewardNum = 0;
        gf::CLog::Warning(fmt::format("不存在订单id为{0}的订单", served));
    }
    SetText(vedioGetFoodText, Format(WindowTextKeys::finishOrderUI_getTwoText, videoRewardNum));
    SetText(normalGetFoodText, Format(WindowTextKeys::finishOrderUI_getOneText, normalRewardNum));
    if (GetTwoFoodBtn) {
        // The button's callbacks hold only a weak pointer, so a video result that comes in after
        // the window is gone or disposed is dropped, and the callbacks don't keep the window
        // alive.
        std::weak_ptr<finishOrderUI> weak =
            std::static_pointer_cast<finishOrderUI>(shared_from_this());
        GetTwoFoodBtn->AddVideoBtnEvent([weak](bool ready) {
            if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoClick(ready);
        });
        GetTwoFoodBtn->AddVideoPlayCallBack([weak](bool success) {
            if (auto w = weak.lock(); w && !w->m_isDispose) w->OnVideoResult(success);
        });
    }
    BindClick(GetOneFoodBtn, this, &finishOrderUI::OnNormalRewardClick);

    IllustrateControl& collection = IllustrateControl::I();
    const auto& tea = collection.curConfig();
    // The cast relies on showType using the enum's numbers, 0 to 2. Without a current entry the
    // dish counts as Hambage.
    foodShowType = tea ? FoodShowType(tea->showType) : FoodShowType::Hambage;
    const gf::LangConfigHelper& texts = LevelControl::I().langConfigHelper;
    if (foodShowType == FoodShowType::Hambage)
        SetText(texType, texts.finishOrderUI_burger());
    else if (foodShowType == FoodShowType::CirclePizzle || foodShowType == FoodShowType::RectPizzle)
        SetText(texType, texts.finishOrderUI_pizza());
    // Backgrounds are switched by alpha, and each belongs to one shape: a burger gives 1 and 0, a
    // round pizza 0 and 1, a rectangular one 0 and 0, so it has neither.
    gf::UIExtension::SetAlpha(imgHamBG, foodShowType == FoodShowType::Hambage ? 1.0f : 0.0f);
    gf::UIExtension::SetAlpha(bg_OrderFood,
                              foodShowType == FoodShowType::CirclePizzle ? 1.0f : 0.0f);
    setUIData(tea ? tea->imgName : std::string(), tea ? tea->imgAtlaName : std::string(),
              collection.getName(-1), collection.getIntroduce(-1), collection.isLatestOrder());
    if (AdControl::I().isTestPack) gf::UIExtension::SetAlpha(adImage, 0.0f);
}

// Fills in the dish and picks the way out. Of showGetFoodBtn and btnContinue exactly one is
// switched on: the reward part for an ordinary order, the continue button when latest is true.
void finishOrderUI::setUIData(const std::string& imgName, const std::string& atlasName,
                              const std::string& name, const std::string& description,
                              bool latest) {
    // With no current entry the image name is empty, and the sprite set before stays.
    if (showFood && !imgName.empty())
        gf::AtlasExtension::SetSpriteNew(showFood, imgName, atlasName, false);
    SetText(showFoodNameText, name);
    SetText(showFoodDetailText, description);
    SetActive(showGetFoodBtn, !latest);
    if (btnContinue) btnContinue->object().setActive(latest);
    isLatest = latest;
}

void finishOrderUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    // The clear popup's timing is stopped only if it is running, so that it doesn't go on behind
    // this window.
    if (GameControl* board = GameControl::I(); board && board->isTiming) board->StopClearUICoro();
    PlaceTopForNotch(imgTop);
}

// Reports the dish shown; with no current entry there is no id to report, and nothing is sent.
void finishOrderUI::OpenLater() {
    if (const auto& tea = IllustrateControl::I().curConfig())
        AdControl::I().ReportMilkOrBrand(RewardType::MilkTea, tea->id);
}

// In a test pack the click itself counts as a watched video: the reward is paid at once and the
// button is set to its unclickable state. Otherwise this only gives the click feedback, and the
// reward waits for OnVideoResult.
void finishOrderUI::OnVideoClick(bool ready) {
    if (AdControl::I().isTestPack) {
        OnVideoResult(true);
        if (GetTwoFoodBtn) GetTwoFoodBtn->SetButtonState(sdk::BtnState::ActiveNotClick);
        PlayClick();
        return;
    }
    if (ready) PlayClick();
}

void finishOrderUI::OnVideoResult(bool success) {
    // A failed video leaves handled_ false, so the player can try again or take the plain reward.
    if (!success || handled_) return;
    handled_ = true;
    // Only the difference is added: for rewards of 10 and 4 the count grows by 6. The plain path
    // adds nothing itself, so the normal share is not paid by this window on either path.
    LevelControl::I().AddWaitCardNum(videoRewardNum - normalRewardNum);
    MainLevelPlayUICtrl::I().RefreshWaitCard();
    CloseSelf();
    LevelControl::I().StartNextOrder();
}

// Takes the plain reward: no cards are added here, the shown count is just refreshed before the
// next order starts.
void finishOrderUI::OnNormalRewardClick() {
    if (handled_) return;
    handled_ = true;
    PlayClick();
    MainLevelPlayUICtrl::I().RefreshWaitCard();
    CloseSelf();
    LevelControl::I().StartNextOrder();
    AdControl& ads = AdControl::I();
    const auto& setting = gf::ConfigMgr::Instance().settingConfig;
    // The test is for equality and runs after StartNextOrder. With ad_everyNum at 3, a count of 3
    // shows the ad, and 2 or 4 does not.
    if (setting && ads.CurComplteOrderNum() == setting->ad_everyNum && !ads.isTestPack) {
        ads.ShowGameSettleInsertAD();
        gf::CLog::Log("播放广告");
    }
}

void finishOrderUI::OnContinueClick() {
    // A button that is not visible counts as not clicked, so an order that still has a reward to
    // take can't jump to the day summary this way.
    if (!btnContinue || !btnContinue->object().activeInHierarchy() || handled_) return;
    handled_ = true;
    PlayClick();
    CloseSelf();
    OpenWindow("PizaFinishTodayOrderUI");
}

void finishOrderUI::Dispose() {
    // The base class is torn down first, so listeners hear of the close only after that.
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

}  // namespace game::MainMenu
