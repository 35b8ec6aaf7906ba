/*
 * Registers three window classes with the window module; each is a template argument, so its full
 * type has to be included here.
 */
#include "game/windows/register.h"

#include "framework/ui/window/ui_module.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/main_level_play_ui.h"
#include "game/windows/orignal_start_ui.h"

namespace game {

void RegisterGameWindows() {
    gf::UIModule::RegisterWindow<MainMenu::orignalStartUI>();
    gf::UIModule::RegisterWindow<MainMenu::FailRemindUI>();
    gf::UIModule::RegisterWindow<MainMenu::mainLevelPlayUI>();
}

}  // namespace game
