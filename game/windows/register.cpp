#include "game/windows/register.h"

#include "framework/ui/window/ui_module.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/force_guide_ui.h"
#include "game/windows/food_remind_ui.h"
#include "game/windows/level_tips_ui.h"
#include "game/windows/main_level_play_ui.h"
#include "game/windows/orignal_start_ui.h"
#include "game/windows/prop_remind_ui.h"
#include "game/windows/setting_ui.h"
#include "game/windows/tool_buttons.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/illustrate_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "game/windows/small_popups.h"

namespace game {

void RegisterGameWindows() {
    gf::UIModule::RegisterWindow<MainMenu::orignalStartUI>();
    gf::UIModule::RegisterWindow<MainMenu::FailRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::ForceGuideUI>();
    gf::UIModule::RegisterWindow<MainMenu::settingUI>();
    gf::UIModule::RegisterWindow<MainMenu::clearRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::foodRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::LevelTipsUI>();
    gf::UIModule::RegisterWindow<MainMenu::finishOrderUI>();
    gf::UIModule::RegisterWindow<MainMenu::PizaFinishTodayOrderUI>();
    gf::UIModule::RegisterWindow<MainMenu::collectionUI>();
    gf::UIModule::RegisterWindow<MainMenu::rewardRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::IllustrateUI>();
    gf::UIModule::RegisterWindow<MainMenu::noCardUI>();
    gf::UIModule::RegisterWindow<MainMenu::NewTitleUI>();
    gf::UIModule::RegisterWindow<MainMenu::RestarCertainUI>();
    gf::UIModule::RegisterWindow<MainMenu::finishTodayOrderUI>();
    gf::UIModule::RegisterWindow<MainMenu::chooseProvinceUI>();
    gf::UIModule::RegisterWindow<MainMenu::GameCollectionTestUI>();
    gf::UIModule::RegisterWindow<MainMenu::RewardRjectCertainUI>();
    gf::UIModule::RegisterWindow<MainMenu::mainLevelPlayUI>();
    MainMenu::tools::Install();
    gf::UIModule::RegisterWindow<MainMenu::propRemindUI>();
}

}  // namespace game
