// The log console's capture and model.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/system/system.h"
#include "game/common/debugger/log_viewer_window.h"
#include "tests/game/common/debugger/debugger_fixture.h"

namespace game::test {
namespace {

struct Capture : DebuggerTest {
    std::shared_ptr<LogViewerWindow> console = std::make_shared<LogViewerWindow>();
    Capture() {
        // The reset is static, so it acts on state the windows share; it comes before Initialize
        // so that this test's console does not start with an earlier test's lines.
        LogViewerWindow::ResetCapture();
        console->Initialize(gf::Args::Empty());
    }
    // Releases the window while the base fixture, whose player and log the tests use with it, is
    // still whole.
    ~Capture() override { console.reset(); }
    // Hands the record straight to the window without the queue. The default stack is the same for
    // each call, so equal texts collapse unless a test passes another stack.
    void Add(const std::string& text, LogViewerType type, const std::string& stack = "at x") {
        console->AddLog(text, stack, type);
    }
    // The texts of the rows left after filters and collapsing, in display order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto& l : console->currentLog) out.push_back(l->condition);
        return out;
    }
};

// Not inlined, so their names stand in the traces; WarnThere's stack holds both.
[[gnu::noinline]] void WarnHere() {
    eng::log::warning("careful");
}
[[gnu::noinline]] void WarnThere() {
    WarnHere();
    asm volatile("");  // a call, not a jump: this frame stays on the stack
}

// Naming frames loads the executable's debug information (tens of megabytes resident): a
// captured warning keeps bare frames until its stack is shown, copied or saved.
TEST_F(Capture, WarningStacksAreNamedOnlyWhenCopiedOrSaved) {
    eng::log::setTraceLevel(eng::LogLevel::Warning);
    volatile int times = 2;  // one call site: a loop of known count would be unrolled
    for (int i = 0; i < times; ++i) WarnHere();
    WarnThere();
    // Logged lines wait in the queue until an update drains them into logs.
    console->OnUpdate(0.016f, 0.016f);
    std::vector<std::shared_ptr<Log>> careful;
    for (auto& l : console->logs)
        if (l->condition == "careful") careful.push_back(l);
    // Two records come from the loop and one from WarnThere, in that order, so index 2 is the one
    // with the other stack.
    ASSERT_EQ(careful.size(), 3u);
    for (auto& l : careful) EXPECT_FALSE(l->stacktrace.Named());
    // Repeats from one place collapse, another place stands apart, all without naming.
    EXPECT_EQ(careful[0]->count, 2);
    EXPECT_EQ(careful[2]->count, 1);
    EXPECT_FALSE(careful[0]->stacktrace.Named());

    // Copying names the frames of the selected record alone; the record from WarnThere must still
    // be bare afterwards.
    console->selectedLog = careful[0];
    console->CopySelectedLog();
    EXPECT_NE(eng::system::clipboard().find("WarnHere"), std::string::npos);
    EXPECT_TRUE(careful[0]->stacktrace.Named());
    EXPECT_FALSE(careful[2]->stacktrace.Named());
    console->SaveLogsToFile();
    std::ifstream in(player.app().persistentDataPath() / "logs.txt");
    std::stringstream text;
    text << in.rdbuf();
    // WarnThere stands only in the third record's stack, which nothing has named before, so
    // finding it in the file shows that saving names the stacks it writes.
    EXPECT_NE(text.str().find("WarnThere"), std::string::npos);
}

TEST_F(Capture, EightThreadsWhileDrainingLoseAndDoubleNothing) {
    constexpr int kThreads = 8, kLines = 10000;
    // Each thread lowers this after its last line, so at zero all lines have been logged, though
    // not necessarily drained.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &running] {
            // Each line carries its thread and that thread's own counter, which lets the check
            // below work without any order between threads.
            for (int n = 0; n < kLines; ++n) eng::log::info("T|", t, "|", n);
            --running;
        });
    while (running > 0) console->OnUpdate(0.016f, 0.016f);
    for (auto& th : threads) th.join();
    // Lines logged after the loop's last update began may still be queued; this pass takes them.
    console->OnUpdate(0.016f, 0.016f);

    // The number expected next from each thread. If thread 3 is expected to show 41, a lost line
    // would show 42 and a doubled one 40.
    std::vector<int> next(kThreads, 0);
    int seen = 0;
    for (auto& l : console->logs) {
        if (!l->condition.starts_with("T|")) continue;
        int t = 0, n = 0;
        ASSERT_EQ(std::sscanf(l->condition.c_str(), "T|%d|%d", &t, &n), 2);
        ASSERT_EQ(n, next[static_cast<std::size_t>(t)]) << "thread " << t;  // in order, once each
        ++next[static_cast<std::size_t>(t)];
        ++seen;
    }
    // The order check cannot notice lines missing from a thread's end, so the total of 80,000 is
    // checked as well.
    EXPECT_EQ(seen, kThreads * kLines);
    EXPECT_EQ(console->DroppedQueuedCount(), 0u);
    EXPECT_EQ(console->QueuedCount(), 0u);
}

TEST_F(Capture, TheQueueStaysBoundedWhileNothingDrains) {
    // Nothing calls OnUpdate here, so the five lines beyond the limit have to be dropped and
    // counted.
    for (std::size_t i = 0; i < LogViewerWindow::MaxQueuedLogs + 5; ++i)
        console->OnLogReceivedThreaded("line", "", LogViewerType::Log);
    EXPECT_EQ(console->QueuedCount(), LogViewerWindow::MaxQueuedLogs);
    EXPECT_EQ(console->DroppedQueuedCount(), 5u);
    // The memory cap bounds it too: long lines keep fewer.
    auto small = std::make_shared<LogViewerWindow>();
    // About 10,000 bytes: of the hundred lines of 1,000 characters offered below, fewer than ten
    // fit, yet the queue must not end up empty.
    small->maxSize = 0.01f;  // MB
    const std::string big(1000, 'x');
    for (int i = 0; i < 100; ++i) small->OnLogReceivedThreaded(big, "", LogViewerType::Log);
    EXPECT_LT(small->QueuedCount(), 10u);
    EXPECT_GE(small->QueuedCount(), 1u);
}

TEST_F(Capture, CollapseFiltersAndRebuild) {
    Add("same", LogViewerType::Log);
    Add("same", LogViewerType::Log);
    Add("same", LogViewerType::Log);
    Add("Assert one", LogViewerType::Assert);
    Add("Exception two", LogViewerType::Exception);
    Add("Careful", LogViewerType::Warning);
    Add("same", LogViewerType::Log, "other stack");  // another message: other stack trace
    // Three equal lines and the one with another stack make 4 logs but 2 collapsed ones; Assert
    // and Exception both count as errors.
    EXPECT_EQ(console->numOfLogs, 4);
    EXPECT_EQ(console->numOfCollapsedLogs, 2);
    EXPECT_EQ(console->numOfLogsError, 2);
    EXPECT_EQ(console->numOfCollapsedLogsError, 2);
    // Repeats are counted on the first record of their kind, while the second record stays in the
    // list with its own count of 1.
    EXPECT_EQ(console->logs[0]->count, 3);
    EXPECT_EQ(console->logs[1]->count, 1);

    struct Case {
        const char* name;
        bool collapse, log, warning, error;
        const char* filter;
        std::vector<std::string> shown;
    };
    // The columns after the name are collapse, log, warning, error and the filter text. In the
    // last case "stack" occurs in a record's stack trace but in no message, so nothing may be
    // shown.
    const Case cases[] = {
        {"all",
         false,
         true,
         true,
         true,
         "",
         {"same", "same", "same", "Assert one", "Exception two", "Careful", "same"}},
        {"collapsed",
         true,
         true,
         true,
         true,
         "",
         {"same", "Assert one", "Exception two", "Careful", "same"}},
        {"errors hidden",
         false,
         true,
         true,
         false,
         "",
         {"same", "same", "same", "Careful", "same"}},
        {"only errors", true, false, false, true, "", {"Assert one", "Exception two"}},
        {"text ignores case", false, true, true, true, "ONE", {"Assert one"}},
        {"text never matches the stack", false, true, true, true, "stack", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console->collapse = c.collapse;
        console->showLog = c.log;
        console->showWarning = c.warning;
        console->showError = c.error;
        console->filterText = c.filter;
        // The fields are set directly, so the list is rebuilt by hand before it is read.
        console->RebuildCurrentLog();
        EXPECT_EQ(Shown(), c.shown);
    }

    // Uncollapsing keeps the selected message on display, scrolled to its row.
    console->filterText.clear();
    console->showLog = console->showWarning = console->showError = true;
    console->collapse = true;
    console->RebuildCurrentLog();
    console->selectedLog = console->currentLog[3];  // "Careful"
    console->collapse = false;
    console->RebuildCurrentLog();
    // Collapsed, "Careful" is row 3; uncollapsed, the two further "same" rows push it to row 5,
    // counted from 0, so the scroll is five row heights.
    EXPECT_FLOAT_EQ(console->scrollPosition.y, console->size.y * 5);
}

TEST_F(Capture, TheMemoryCapClearsAndTheInternTableKeepsTexts) {
    Add("first text", LogViewerType::Log, "");
    const float once = console->logsMemUsage;
    console->ClearLogs();
    Add("first text", LogViewerType::Log, "");
    EXPECT_LT(console->logsMemUsage, once);  // the text was interned before the clear

    // The margin is about 52 bytes, which the 200 characters added next are sure to cross.
    console->maxSize = console->TotalMemUsage() + 0.00005f;
    Add(std::string(200, 'y'), LogViewerType::Log, "");
    EXPECT_TRUE(console->logs.empty());
    // Samples go together with the logs they belong to.
    EXPECT_EQ(console->samples.size(), 0u);
    EXPECT_EQ(log.Count("Memory Usage Reach"), 1);
    // The notice waits in the queue and is drained as an ordinary record.
    console->maxSize = 20;
    // The cap is roomy again before this drain, so the notice is kept instead of clearing the list
    // once more.
    console->OnUpdate(0.016f, 0.016f);
    ASSERT_FALSE(console->logs.empty());
    EXPECT_TRUE(console->logs.back()->condition.starts_with("Memory Usage Reach"));
    EXPECT_TRUE(console->logs.back()->condition.ends_with(" mb So It is Cleared"));
}

TEST_F(Capture, LinesLoggedWhileDrainingAreDrainedInTheSamePassAndACapBelowTheNoticeEnds) {
    // A cap of 0: the record clears, its notice is logged inside the drain, taken in the same
    // pass, and, crossing the cap itself, is dropped without a second notice.
    console->OnLogReceivedThreaded("a", "", LogViewerType::Log);
    // Set once the line is already waiting, because maxSize bounds the queue as well as the list.
    console->maxSize = 0;
    // This call must return: if each dropped notice logged another one, the drain would never run
    // out of lines.
    console->OnUpdate(0.016f, 0.016f);
    EXPECT_EQ(console->QueuedCount(), 0u);
    EXPECT_EQ(log.Count("Memory Usage Reach"), 1);
    EXPECT_TRUE(console->logs.empty());
}

TEST_F(Capture, SavedFileCopyAndPreferences) {
    Add("hidden warning", LogViewerType::Warning, "w-stack");
    Add("shown", LogViewerType::Log, "l-stack");
    Add("shown", LogViewerType::Log, "l-stack");
    console->showWarning = false;
    console->collapse = true;
    console->RebuildCurrentLog();
    // Saving ignores the view: the hidden warning is written, and "shown" appears twice although
    // collapse is on. Each record takes three parts: type, message and stack.
    console->SaveLogsToFile();
    std::ifstream in(player.app().persistentDataPath() / "logs.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "Warning\nhidden warning\nw-stack\nLog\nshown\nl-stack\nLog\nshown\nl-stack\n");
    EXPECT_EQ(log.Count("Saving logs to "), 1);

    // Nothing is selected yet, and the clipboard receives a message instead of keeping its old
    // text.
    console->CopySelectedLog();
    EXPECT_EQ(eng::system::clipboard(), "No log selected");
    console->selectedLog = console->logs[0];
    console->CopySelectedLog();
    EXPECT_EQ(eng::system::clipboard(), "hidden warning\n\nw-stack");

    console->Shutdown();
    // The fallback 7 is no value a flag is stored as, so reading 0 proves that Shutdown wrote the
    // key.
    EXPECT_EQ(player.prefs().getInt("LogViewer_showWarning", 7), 0);
    EXPECT_FALSE(player.prefs().has("LogViewer_collapse"));  // read, never written
    // A second window takes its settings from the preferences: the hidden warnings carry over, the
    // collapse set on the first window does not.
    auto next = std::make_shared<LogViewerWindow>();
    next->Initialize(gf::Args::Empty());
    EXPECT_FALSE(next->showWarning);
    EXPECT_FALSE(next->collapse);
}

TEST_F(Capture, FrameRateAndSamples) {
    console->OnUpdate(0.016f, 0.016f);
    // One update is not enough for a rate; the thirty frames that follow supply it.
    EXPECT_EQ(console->fps, 0);
    for (int i = 0; i < 30; ++i) {
        player.frame();
        console->OnUpdate(0.016f, 0.016f);
    }
    EXPECT_GT(console->fps, 30);
    Add("x", LogViewerType::Log);
    // One sample after 31 updates and a single log: samples are not taken per frame.
    ASSERT_EQ(console->samples.size(), 1u);
    // The scene here is outside the build list.
    EXPECT_EQ(console->samples[0].GetSceneName(), "AssetBundleScene");
    // The one sample counts as 13 bytes, given in megabytes. The float literal matters, since
    // integer division would yield 0.
    EXPECT_FLOAT_EQ(console->graphMemUsage, 13.f / 1024 / 1024);
}

}  // namespace
}  // namespace game::test
