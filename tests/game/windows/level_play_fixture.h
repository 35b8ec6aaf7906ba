// The shipped game headless with a level started from the start menu and the level-play window
// open over it; helpers to tap the window's elements through the engine's input script.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/windows/cards_item.h"
#include "game/windows/main_level_play_ui.h"
#include "game/windows/material_mesh_item.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {

inline std::shared_ptr<MainMenu::mainLevelPlayUI> PlayWindow() {
    return MainLevelPlayUICtrl::I().mainPlayUI();
}

// The screen point of a UI object (overlay canvas: its world position).
inline eng::Vec2 ScreenOf(const eng::Object& o) {
    return MainLevelPlayUICtrl::UIScreenPoint(o);
}

// Start menu, start button, then frames until the window is open and the first deal has landed.
inline bool OpenLevelWindow(GameRun& run, ScriptedPlayer& player) {
    if (run.RunToStartMenu() <= 0) return false;
    run.StartMenu()->OnStartClick();
    int frames = run.RunUntil([] {
        auto w = PlayWindow();
        return w && w->isInstance && !LevelControl::I().needAutoPutCards;
    });
    return frames > 0 && player.Settle();
}

// A tap through the engine's input, landing next frame.
inline void TapAt(eng::Vec2 p) {
    eng::input()->script().tap(p);
}

}  // namespace game::test
