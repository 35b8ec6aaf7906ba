// The stand-alone console window and the engine log's main-thread event under it.
#include <gtest/gtest.h>

#include <thread>

#include "engine/system/system.h"
#include "game/common/debugger/console_window.h"
#include "game/common/debugger/information_windows.h"
#include "tests/game/common/debugger/debugger_fixture.h"

namespace game::test {
namespace {

// Each test gets a fresh, initialized window. Messages copies the texts out because the nodes
// remain the window's and can go back to the pool when newer lines push them out.
struct Console : DebuggerTest {
    ConsoleWindow console;
    Console() { console.Initialize(gf::Args::Empty()); }
    std::vector<std::string> Messages() {
        std::vector<const LogNode*> nodes;
        console.GetRecentLogs(&nodes);
        std::vector<std::string> out;
        for (auto* n : nodes) out.push_back(n->LogMessage());
        return out;
    }
};

TEST_F(Console, OtherThreadsLinesArriveNextFrameInOrder) {
    eng::log::info("main 1");
    std::thread([] {
        eng::log::info("worker 1");
        eng::log::info("worker 2");
    }).join();
    // The worker has been joined by now, so its lines are older than this one and still arrive
    // after it: lines from other threads wait for the next frame.
    eng::log::info("main 2");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"main 1", "main 2"}));
    player.frame();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"main 1", "main 2", "worker 1", "worker 2"}));
}

TEST_F(Console, TheHundredAndFirstDropsTheOldestAndAssertIsAnError) {
    // Lines m0 to m100 are 101 in number; the window keeps 100, so m0 goes and m1 becomes the
    // oldest.
    for (int i = 0; i < 101; ++i)
        console.OnLogMessage("m" + std::to_string(i), "", LogViewerType::Log);
    auto m = Messages();
    ASSERT_EQ(m.size(), 100u);
    EXPECT_EQ(m.front(), "m1");
    console.OnLogMessage("asserted", "", LogViewerType::Assert);
    std::vector<const LogNode*> last;
    // A count of 1 yields the newest record, here the assert, stored as an error.
    console.GetRecentLogs(&last, 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]->LogType(), LogViewerType::Error);
    // The records come from the reference pool, which counts them.
    bool pooled = false;
    // The 101st line and the assert each pushed out one record, hence at least two releases; the
    // pool is shared, so earlier ones may add to the number.
    for (auto& info : gf::ReferencePool::GetAllReferencePoolInfos())
        pooled |= info.typeName == "LogNode" && info.releaseReferenceCount >= 2;
    EXPECT_TRUE(pooled);
}

TEST_F(Console, RecentLogsCountsAndInvalidArguments) {
    // Empties the window first, since the counts below are exact.
    console.ClearLogs();
    for (const char* t : {"a", "b", "c"}) console.OnLogMessage(t, "", LogViewerType::Log);
    std::vector<const LogNode*> r;
    // Asking for more than there is gives what there is.
    console.GetRecentLogs(&r, 5);
    EXPECT_EQ(r.size(), 3u);
    // The results are replaced, not appended to, and hold the newest two with the older first:
    // "b", then "c".
    console.GetRecentLogs(&r, 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->LogMessage(), "b");
    // A count of 0 is refused with a logged message and leaves the previous results as they were.
    console.GetRecentLogs(&r, 0);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_EQ(log.Count("Count is invalid."), 1);
    console.GetRecentLogs(nullptr);
    EXPECT_EQ(log.Count("Results is invalid."), 1);
}

TEST_F(Console, ListFiltersCopyAndStoredFlags) {
    console.ClearLogs();
    console.OnLogMessage("a", "b", LogViewerType::Log);
    console.OnLogMessage("careful", "", LogViewerType::Warning);
    std::vector<const LogNode*> r;
    console.GetRecentLogs(&r);
    // The copied text is the message, an empty line and the stack.
    EXPECT_EQ(ConsoleWindow::CopyText(*r[0]), "a\n\nb");
    // A warning's row is wrapped in a colour tag, while a plain info row has none.
    EXPECT_TRUE(console.GetLogString(*r[1]).starts_with("<color=#ffeb04ff>["));
    EXPECT_EQ(console.GetLogString(*r[0]).find("<color"), std::string::npos);

    auto pass = gui.addPass([&] {
        eng::gui::window(3, {0, 0, 1000, 1500}, "c", [&] { console.OnDraw(); });
    });
    player.frame();
    EXPECT_TRUE(Drew("toggle", "Info (1)"));
    EXPECT_TRUE(Drew("toggle", "Warning (1)"));
    EXPECT_TRUE(Drew("toggle", console.GetLogString(*r[0])));
    // The filter hides the row from drawing only; the record stays, and r[0] is still read below.
    console.SetInfoFilter(false);
    player.frame();
    EXPECT_FALSE(Drew("toggle", console.GetLogString(*r[0])));

    // Changed flags reach the preferences in the update, not in the setter's caller.
    console.OnUpdate(0, 0);
    EXPECT_EQ(player.prefs().getInt("Debugger.Console.InfoFilter", 7), 0);
    EXPECT_FALSE(player.prefs().has("Debugger.Console.LockScroll"));  // unchanged: not written
    // A new window reads the stored info filter, and falls back to a locked scroll because that
    // key was never written.
    ConsoleWindow next;
    next.Initialize(gf::Args::Empty());
    EXPECT_FALSE(next.InfoFilter());
    EXPECT_TRUE(next.LockScroll());
}

TEST_F(Console, TheReferencePoolWindowGroupsByLibrary) {
    // Makes sure the pool has a LogNode entry to list.
    console.OnLogMessage("pooled", "", LogViewerType::Log);
    ReferencePoolInformationWindow pool;
    auto pass = gui.addPass([&] {
        eng::gui::window(4, {0, 0, 1000, 1500}, "p", [&] { pool.OnDraw(); });
    });
    player.frame();
    EXPECT_TRUE(Drew("label", "<b>Reference Pool Information</b>"));
    EXPECT_TRUE(Drew("label", "<b>Assembly: game</b>"));
    EXPECT_TRUE(Drew("label", "LogNode"));
    std::string error;
    EXPECT_TRUE(renderer.saveScreenshot(DebuggerShotPath("reference_pool.png"), &error)) << error;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Console, ADragScrollsTheListOnlyWhenItBeganInItsArea) {
    // The screen as large as the test window, so that press points and areas share units.
    constexpr float w = kW / 4, h = kH / 4;
    player.app().setScreenSize(int(w), int(h));
    console.ClearLogs();
    // A hundred lines overflow the list's area, so there is something to scroll.
    for (int i = 0; i < 100; ++i)
        console.OnLogMessage("line " + std::to_string(i), "", LogViewerType::Log);
    console.SetLockScroll(false);
    auto pass = gui.addPass([&] {
        eng::gui::window(3, {0, 0, w, h}, "c", [&] { console.OnDraw(); });
    });
    player.frame();
    // A drag upwards by 60 pixels over the console's window, from a point given from the top.
    auto drag = [&](float fromTop) {
        const float before = console.LogScrollPosition().y;
        // Pointer heights count from the bottom while fromTop counts from the top: a start 100
        // down is h - 100, and adding 60 moves up the screen.
        const float y0 = h - fromTop, y1 = y0 + 60;
        input.script().drag({{100, y0}, {100, (y0 + y1) / 2}, {100, y1}});
        // Gives the scripted drag enough frames to play out before the scroll position is
        // compared.
        for (int i = 0; i < 6; ++i) player.frame();
        return console.LogScrollPosition().y - before;
    };
    EXPECT_EQ(drag(100), 0);  // above the list's area (which starts 300 down)
    EXPECT_EQ(console.logRect, (eng::Rect{0, 300, w, h - 100}));
    EXPECT_GT(drag(400), 0);  // within it: the list follows the pointer
    // Locked to its end, the list ignores drags.
    console.SetLockScroll(true);
    // The lock takes effect when the window is drawn, so a frame passes before the end position is
    // read.
    player.frame();
    const float end = console.LogScrollPosition().y;
    // The same drag moved the list while it was unlocked.
    EXPECT_EQ(drag(400), 0);
    EXPECT_EQ(console.LogScrollPosition().y, end);
}

}  // namespace
}  // namespace game::test
