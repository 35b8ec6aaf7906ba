/*
 * Offers to clear cards for a video after a failed level, or leads to the restart question when
 * the player declines. The number in the text and the number cleared both come from CanClearNum,
 * so the offer and the reward agree. OpenLater reports the failure and GrantReward the revive,
 * both under the current order index.
 */
#include "game/windows/fail_remind_ui.h"

#include <string>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/level/level_control.h"
#include "game/windows/popup_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

namespace {
// Gives 0 when there are no settings, so the popup still opens, with 0 in its text.
int CanClearNum() {
    const auto& settings = gf::ConfigMgr::Instance().settingConfig;
    return settings ? settings->failRemind_canClearNum : 0;
}
}  // namespace

void FailRemindUI::InitializeComponent() {
    logoText = Get<eng::Text>("logoText");
    unLockBtn = Get<sdk::UIVideoBtn>("unLockBtn");
    rejectBtn = Get<eng::Button>("rejectBtn");
    adImage = Get<eng::Image>("adImage");
}

void FailRemindUI::Awake() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    SetFormatText(logoText, WindowTextKeys::failRemindUI_logoText, CanClearNum());
    BindVideo(unLockBtn, adImage);
    BindButton(rejectBtn, this, &FailRemindUI::OnRejectClick);
}

void FailRemindUI::OpenLater() {
    AdControl::I().ReportLevelFail(LevelControl::I().CurOrderIndex());
}

void FailRemindUI::GrantReward() {
    DeleteCarControl::I().RemoveRandomBoxAllCar(CanClearNum());
    AdControl::I().ReportRevive(LevelControl::I().CurOrderIndex());
}

// The popup stays open under the restart question.
void FailRemindUI::OnRejectClick() {
    PlayClick();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    // Without the UI module there is nothing to open the question with, and the tap ends here.
    if (!ui) return;
    try {
        // The argument is this popup's own name, which tells the restart window where it was
        // opened from.
        ui->Open("game::MainMenu", "RestarCertainUI", gf::Args::Of(std::string("FailRemindUI")));
    } catch (const std::exception& e) {
        // The failure is logged and goes no further, so this popup stays up with both its buttons
        // and the player can choose again.
        gf::CLog::Error("重新开始确认界面无法打开:", e.what());
    }
}

}  // namespace game::MainMenu
