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

namespace game {

void RegisterGameWindows() {
    gf::UIModule::RegisterWindow<MainMenu::orignalStartUI>();
    gf::UIModule::RegisterWindow<MainMenu::FailRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::ForceGuideUI>();
    gf::UIModule::RegisterWindow<MainMenu::settingUI>();
    gf::UIModule::RegisterWindow<MainMenu::clearRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::foodRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::LevelTipsUI>();
    gf::UIModule::RegisterWindow<MainMenu::mainLevelPlayUI>();
    MainMenu::tools::Install();
    gf::UIModule::RegisterWindow<MainMenu::propRemindUI>();
}

}  // namespace game
