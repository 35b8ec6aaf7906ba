// The debugger as a tester leaves it: the console opens on its newest line and follows new
// ones, and the layout and the console flags a tester sets come back at the next start from
// the same data folder, whether the game quits at once or runs on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/prefs.h"
#include "game/common/debugger/console_window.h"
#include "game/common/debugger/debugger_system.h"
#include "tests/game/common/debugger/debugger_run.h"

namespace game::test {
namespace {

// The console row of this message as the GUI drew it last frame, wholly inside the list.
bool RowInView(const LogViewerWindow& console, const std::string& message) {
    for (auto& r : eng::gui::current()->records())
        if (r.kind == "button" && r.style == "logButtonStyle" && r.text == message)
            return r.rect.y >= -0.5f &&
                   r.rect.y + r.rect.height <= console.LogsRect().height + 0.5f;
    return false;
}

TEST(DebuggerLayout, TheConsoleOpensOnItsNewestLineAndFollowsNewOnes) {
    TempDir dir("debugger_console_follow");
    GameRun run(dir.path, true, 41);
    DebugPackage(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    GuiTaps taps{run};
    run.Frames(2);
    LogViewerWindow& console = host->ConsoleWindow();
    ASSERT_GT(console.currentLog.size(), 80u) << "more lines than the list shows";

    ASSERT_TRUE(taps.Tap("button", "<color=#", true));  // the icon's frame-rate button
    ASSERT_TRUE(host->ShowFullWindow());
    run.Frames(3);
    EXPECT_TRUE(RowInView(console, console.currentLog.back()->condition))
        << "scrolled to " << console.scrollPosition.y << " of " << console.currentLog.size()
        << " rows";
    for (int i = 0; i < 12; ++i) {
        eng::log::info("tester's probe ", i);
        run.Frames(1);
    }
    run.Frames(3);
    ASSERT_EQ(console.currentLog.back()->condition, "tester's probe 11");
    EXPECT_TRUE(RowInView(console, "tester's probe 11")) << "the list follows new lines";
    EXPECT_TRUE(RowInView(console, "tester's probe 5"));
}

TEST(DebuggerLayout, WhatATesterSetsComesBackAtTheNextStart) {
    TempDir dir("debugger_layout_kept");
    float iconX = 0;
    // First start: the scale from the settings window, the icon dragged along its handle, the
    // stand-alone console's info filter off; then the game runs on past the save's delay.
    {
        GameRun run(dir.path, true, 43);
        DebugPackage(run);
        ASSERT_GT(run.RunToStartMenu(), 0);
        DebuggerSystem* host = DebuggerSystem::I();
        ASSERT_NE(host, nullptr);
        auto console = std::make_shared<ConsoleWindow>();
        host->RegisterDebuggerWindow("Other/Console", console);
        GuiTaps taps{run};
        ASSERT_TRUE(taps.Tap("button", "<color=#", true));
        ASSERT_TRUE(host->SelectDebuggerWindow("Other/Console"));
        run.Frames(2);
        ASSERT_TRUE(taps.Tap("toggle", "Info (", true));
        run.Frames(2);
        ASSERT_FALSE(console->InfoFilter());
        ASSERT_TRUE(host->SelectDebuggerWindow("Other/Settings"));
        run.Frames(2);
        ASSERT_TRUE(taps.Tap("button", "2.0x"));
        EXPECT_FLOAT_EQ(host->WindowScale(), 2);
        host->SetShowFullWindow(false);  // back to the icon, as "关闭" does
        run.Frames(2);
        // The icon's handle is its top 30 units, at scale 2 on screen.
        const float h = static_cast<float>(run.renderer->height());
        const eng::Rect icon = host->IconRect();
        const eng::Vec2 from{(icon.x + 40) * 2, h - (icon.y + 10) * 2};
        std::vector<eng::Vec2> path;
        for (int i = 0; i <= 8; ++i)
            path.push_back({from.x + 10.f * static_cast<float>(i), from.y});
        eng::input()->script().drag(path);
        run.Frames(12);
        iconX = host->IconRect().x;
        EXPECT_GT(iconX, icon.x + 5) << "the icon followed the drag";
        run.Frames(static_cast<int>(DebuggerSystem::kPrefsSaveDelay * 60) + 10);
        // On disk already, before any quit.
        eng::Prefs onDisk(run.player->prefs().file());
        EXPECT_FLOAT_EQ(onDisk.getFloat("Debugger.Window.Scale", 0), 2);
        EXPECT_FLOAT_EQ(onDisk.getFloat("Debugger.Icon.X", 0), iconX);
        EXPECT_EQ(onDisk.getInt("Debugger.Console.InfoFilter", 1), 0);
    }
    // Second start: all of it is back. A scale set just before quitting is kept by the quit.
    {
        GameRun run(dir.path, true, 43);
        DebugPackage(run);
        ASSERT_GT(run.RunToStartMenu(), 0);
        DebuggerSystem* host = DebuggerSystem::I();
        ASSERT_NE(host, nullptr);
        EXPECT_FLOAT_EQ(host->WindowScale(), 2);
        EXPECT_FLOAT_EQ(host->IconRect().x, iconX);
        auto console = std::make_shared<ConsoleWindow>();
        host->RegisterDebuggerWindow("Other/Console", console);
        EXPECT_FALSE(console->InfoFilter());
        EXPECT_TRUE(console->WarningFilter());
        GuiTaps taps{run};
        ASSERT_TRUE(taps.Tap("button", "<color=#", true));
        ASSERT_TRUE(host->SelectDebuggerWindow("Other/Settings"));
        run.Frames(2);
        ASSERT_TRUE(taps.Tap("button", "1.5x"));
        run.player->app().quit();
        run.player->run();  // the last frames end at once: the quit
    }
    GameRun run(dir.path, true, 43);
    DebugPackage(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    EXPECT_FLOAT_EQ(DebuggerSystem::I()->WindowScale(), 1.5f);
}

}  // namespace
}  // namespace game::test
