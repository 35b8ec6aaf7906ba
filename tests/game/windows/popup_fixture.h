// The shipped game headless with a level started from the start menu, and what the popup tests
// do to it: fill boxes, open a popup and wait until it has opened, tap a control as the event
// system would, and count log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/events.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"
#include "tests/game/start/scripted_level.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {

class PopupTest : public ::testing::Test {
protected:
    explicit PopupTest(bool render = false)
        : dir("popup-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, render, 5),
          player(run) {}
    void SetUp() override {
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.StartMenu()->OnStartClick();
        ASSERT_TRUE(player.Settle()) << player.Why();
        board = GameControl::I();
        ASSERT_NE(board, nullptr);
    }

    gf::UIModule& UI() { return gf::GameFrameEntry::GetModule<gf::UIModule>(); }
    gf::SettingConfig& Settings() { return *gf::ConfigMgr::Instance().settingConfig; }
    Box& box(int i) { return *board->boxes[std::size_t(i)].get(); }
    // The open box i holds these kinds, its cards built from them.
    void Fill(int i, std::vector<int> ids) {
        box(i).ResetBox();
        box(i).CardIDs() = std::move(ids);
        box(i).InitCards();
        run.RunUntil([&] { return box(i).cards.size() == box(i).CardIDs().size(); }, 300);
        ASSERT_EQ(box(i).cards.size(), box(i).CardIDs().size());
    }
    // Every open box empty.
    void EmptyBoard() {
        for (auto& ref : board->boxes)
            if (Box* b = ref.get(); b && b->boxInfo().IsUnlock()) b->RemoveAllCards();
    }
    // The window of class W once it is bound and its opening has finished; none after the
    // frames ran out.
    template <class W>
    std::shared_ptr<W> WaitOpen(int limit = 120) {
        std::shared_ptr<W> w;
        run.RunUntil(
            [&] {
                w = UI().GetUI<W>();
                return w && w->isInstance;
            },
            limit);
        run.Frames(2);
        return UI().GetUI<W>() ? w : nullptr;
    }
    template <class W>
    std::shared_ptr<W> Open(gf::Args args = gf::Args()) {
        UI().Show<W>(std::move(args));
        return WaitOpen<W>();
    }
    template <class W>
    bool IsOpen() {
        auto w = UI().GetUI<W>();
        return w && !w->m_isDispose;
    }
    // A tap on the control as the event system delivers it.
    static void Tap(eng::Component* control) {
        ASSERT_NE(control, nullptr);
        PointerTap(*control);
    }
    // Frames until the closing window's object is gone.
    void RunClose() { run.Frames(4); }

    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    GameControl* board = nullptr;
};

}  // namespace game::test
