/*
 * Offers extra waiting cards for a video: Awake reads the amount and binds the buttons,
 * GrantReward adds the cards, and declining hands over to the board's move check. Between
 * OpenLater and CloseBefore the popup stands in DeleteCarControl's queue and the level is reported
 * as paused.
 */
#include "game/windows/food_remind_ui.h"

#include <string>

#include "framework/kernel/config/config_mgr.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"
#include "game/windows/popup_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void foodRemindUI::InitializeComponent() {
    foodTransportBtn = Get<eng::Image>("foodTransportBtn");
    foodTransportNum = Get<eng::Text>("foodTransportNum");
    AddFoodBtn = Get<sdk::UIVideoBtn>("AddFoodBtn");
    reject = Get<eng::Button>("reject");
    addFoodText = Get<eng::Text>("addFoodText");
    adImage = Get<eng::Image>("adImage");
}

void foodRemindUI::Awake() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    // Without settings both the offer and the reward are 0.
    addFoodNum = settings ? settings->foodRemind_addFoodNum : 0;
    SetFormatText(addFoodText, WindowTextKeys::foodRemindUI_addFoodText, addFoodNum);
    ShowWaitCardNum();
    BindVideo(AddFoodBtn, adImage);
    BindButton(reject, this, &foodRemindUI::OnRejectClick);
}

void foodRemindUI::ShowWaitCardNum() {
    if (foodTransportNum)
        foodTransportNum->setText(std::to_string(LevelControl::I().WaitCardNum()));
}

void foodRemindUI::OpenLater() {
    DeleteCarControl::I().uiQuen.push_back(POPUIType::foodRemindUI);
    queued_ = true;
    AdControl::I().ReportLevelPause(LevelControl::I().CurOrderIndex());
}

void foodRemindUI::CloseBefore() {
    // A popup closed before it finished opening never entered the queue.
    if (queued_) {
        // Cleared before the queue is checked, so a repeated close can't settle the same entry
        // twice.
        queued_ = false;
        DeleteCarControl::I().CheckHasClearUI(POPUIType::foodRemindUI);
    }
    AdControl::I().ReportLevelContinue(LevelControl::I().CurOrderIndex());
}

// Adds to the current count and shows the sum: 3 waiting cards and an addFoodNum of 10 give 13.
void foodRemindUI::GrantReward() {
    LevelControl& level = LevelControl::I();
    level.SetWaitCardNum(level.WaitCardNum() + addFoodNum);
    ShowWaitCardNum();
}

void foodRemindUI::OnRejectClick() {
    PlayClick();
    CloseSelf();
    // With no cards taken, the board has to look for a move that needs no stock.
    if (GameControl* board = GameControl::I()) board->CheckCanMoveWithoutStock();
}

}  // namespace game::MainMenu
