/*
 * Runs the popup that offers to clear cards for a video. Awake learns whether the player asked for
 * it and sets up rejectGate, which decides when the decline button becomes usable. Watching the
 * video leads to GrantReward and declining to OnRejectClick. Opening and closing report the
 * level's pause and continue, and Dispose sets DeleteCarControl's timing going again.
 */
#include "game/windows/clear_remind_ui.h"

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"
#include "game/windows/popup_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void clearRemindUI::InitializeComponent() {
    logoText = Get<eng::Text>("logoText");
    rejectBtn = Get<eng::Button>("rejectBtn");
    clearBtn = Get<sdk::UIVideoBtn>("clearBtn");
    rejText = Get<eng::Text>("rejText");
    adImage = Get<eng::Image>("adImage");
}

void clearRemindUI::Awake() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    isPlayerRequest = GetArg<bool>(0);
    rejectGroup = rejectBtn ? rejectBtn->object().get<eng::CanvasGroup>() : nullptr;
    // Needs the canvas group and isPlayerRequest, so both are read first. Without settings the
    // delay is 0.
    rejectGate.Open(rejectGroup, isPlayerRequest, settings ? settings->rejectTextShowTime : 0.0);
    SetFormatText(logoText, WindowTextKeys::clearRemindUI_logoText,
                  settings ? settings->clearCardNum : 0);
    BindVideo(clearBtn, adImage);
    BindButton(rejectBtn, this, &clearRemindUI::OnRejectClick);
}

void clearRemindUI::OpenLater() {
    AdControl::I().ReportLevelPause(LevelControl::I().CurOrderIndex());
}

void clearRemindUI::CloseBefore() {
    AdControl::I().ReportLevelContinue(LevelControl::I().CurOrderIndex());
}

void clearRemindUI::Dispose() {
    // A popup closed before its decline button showed leaves no timer or fade behind.
    rejectGate.Stop();
    rejectGroup = nullptr;
    VideoRemindUI::Dispose();
    DeleteCarControl::I().StartTimeing();
}

void clearRemindUI::GrantReward() {
    DeleteCarControl::I().FindCar();
    // A countdown left running by an earlier refusal is stopped, since the reward has just been
    // given.
    if (GameControl* board = GameControl::I(); board && board->isTiming) board->StopClearUICoro();
}

void clearRemindUI::OnRejectClick() {
    // Until the gate is usable a tap skips this block: the popup stays open, yet the steps below
    // still run. Once it is usable, the same tap closes the popup and runs them too.
    if (rejectGate.IsUsable()) {
        PlayClick();
        CloseSelf();
        if (GameControl* board = GameControl::I()) board->CheckCanMoveWithoutStock();
    }
    if (!isPlayerRequest) AdControl::I().ShowGameSettleInsertAD();
    // The isTiming check keeps repeated taps on the still open popup from starting the countdown
    // again while it runs.
    if (GameControl* board = GameControl::I(); board && !board->isTiming) {
        board->StartClearUITimer();
        gf::CLog::Log("打开了计时器");
    }
}

}  // namespace game::MainMenu
