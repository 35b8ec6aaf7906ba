/*
 * Handles the level tips window, where the player restarts the level, goes on or just closes the
 * window. Restart and go-on close the open windows first and then act on the level through the
 * shared controls.
 */
#include "game/windows/level_tips_ui.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/level/level_control.h"
#include "game/windows/popup_common.h"
#include "game/windows/video_remind_ui.h"

namespace game::MainMenu {

namespace {
void CloseAllWindows() {
    // Does nothing if the UI module is not there.
    if (auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>()) ui->CloseAll();
}
}  // namespace

void LevelTipsUI::InitializeComponent() {
    restar = Get<eng::Button>("restar");
    goOn = Get<eng::Button>("goOn");
    close = Get<eng::Button>("close");
}

void LevelTipsUI::Awake() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    BindButton(restar, this, &LevelTipsUI::OnRestartClick);
    BindButton(goOn, this, &LevelTipsUI::OnGoOnClick);
    BindButton(close, this, &LevelTipsUI::OnCloseClick);
}

// The collected order ids and the ad order count are cleared before RestartLevel, so the new run
// starts without them. After CloseAllWindows only the shared controls are used, not this window's
// own members.
void LevelTipsUI::OnRestartClick() {
    PlayClick();
    CloseAllWindows();
    IllustrateControl::I().curOrderId().clear();
    AdControl::I().ResetCurOrderNum();
    LevelControl& level = LevelControl::I();
    level.RestartLevel();
    // Cards are placed automatically only once the guide is over.
    if (GuideControl::I().GuideIsOver()) level.needAutoPutCards = true;
    AdControl::I().ShowReviveAD();
}

void LevelTipsUI::OnGoOnClick() {
    PlayClick();
    CloseAllWindows();
    LevelControl::I().StartLevel();
}

void LevelTipsUI::OnCloseClick() {
    PlayClick();
    CloseSelf();
}

}  // namespace game::MainMenu
