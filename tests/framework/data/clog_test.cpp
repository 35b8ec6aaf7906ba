/*
 * Compares whole log lines, checks which calls the tag mask and the on/off switch let through, and
 * how arguments turn into text. The fixture pins what varies in a line's head: the clock is fixed,
 * the time zone is UTC, and the frame number is read from a player that has run a few frames.
 * CLog's settings are static, so the fixture's destructor puts them back after each of its tests.
 * The argument tests depend on none of this and run without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "log_capture.h"

namespace {

using gf::CLog;
using gf::LogTAG;

class CLogTest : public ::testing::Test {
protected:
    CLogTest() {
        // The head shows local time, so without a fixed zone the expected hour would depend on the
        // machine; tzset makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        // 2024-03-05 14:03:27.015 UTC
        CLog::SetClock([] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(1709647407015));
        });
        for (int i = 0; i < 3; ++i) player.frame();
        frame = std::to_string(player.time().frameCount);
        // Comes last, so that lines logged while the player starts and runs do not count in the
        // tests' totals.
        log.clear();
    }
    ~CLogTest() override {
        // A failed ASSERT leaves the test body early, so the settings are restored here and not at
        // the end of a test.
        CLog::SetClock({});
        CLog::ActiveLogTag(gf::kDefaultLogTags);
        eng::log::setConsole(false);
        CLog::SetIsShowLog(true);
    }
    std::string head() const { return "[14:03:27:015-" + frame + "]"; }

    // Declared before the player, so it is built first and destroyed last, and captures during the
    // player's whole life.
    LogCapture log;
    eng::Player player{{.headless = true,
                        .persistentDir = std::filesystem::path(::testing::TempDir()) / "clog",
                        .logToFile = false}};
    std::string frame;
};

TEST_F(CLogTest, LineForms) {
    const std::string yellow = "<color=#F1EB0C>[";
    std::optional<int> none;
    enum class ELang { EN, ZH_CN };
    CLog::LangLog(ELang::ZH_CN, 3);
    CLog::Log("a", none, 3);
    CLog::Log();
    CLog::Log(LogTAG::UI, "x", nullptr, 1.5f, 2.0, true);
    CLog::UILog("opened");
    CLog::FrameworkLog("fw");
    // The separator goes between all arguments, even after a text that ends in a space, hence "get
    // , 200".
    CLog::NetLog("get ", 200);
    CLog::ReportLog("r");
    CLog::LogByColor(LogTAG::Audio, "FF0000", "clip");
    // Channels are rounded: 0.5 * 255 is 127.5 and gives 80 in hex. Alpha does not appear in the
    // tag.
    CLog::LogByColor(eng::Color{1, 0.5f, 0, 0.2f}, "c");
    // Out-of-range channels are clamped, 2 to FF and -1 to 00; 0.0019 * 255 is about 0.48 and
    // rounds to 00.
    CLog::LogByColor(LogTAG::Time, eng::Color{2, -1, 0.0019f}, "t");
    CLog::LogProcedure("Enter", "Start");
    CLog::Sys("s");
    CLog::Warning("w", 1);
    CLog::Error("e", 2);
    const std::string expected[] = {
        head() + yellow + "Lang:] </color>ZH_CN, 3",
        head() + yellow + "GameTAG1:] </color>a, null, 3",
        head() + yellow + "GameTAG1:] </color>",
        head() + yellow + "UI:] </color>x, null, 1.5, 2, true",
        head() + yellow + "UI:] </color>opened",
        head() + yellow + "GFDefault:] </color>fw",
        head() + "<color=#D95BA5>[NetWork:]get , 200</color>",
        head() + "<color=#00FF00>[Report:]r</color>",
        head() + "<color=#FF0000>[Audio:]clip</color>",
        head() + "<color=#FF8000>[GameTAG1:]c</color>",
        head() + "<color=#FF0000>[Time:]t</color>",
        "<color=#4688BC>[Fsm:]Enter, Start</color>",
        "<color=#FF8000>[SYS:]s</color>",
        head() + "w, 1",
        head() + "e, 2",
    };
    auto entries = log.entries();
    // Must stop the test on a mismatch, because the loop indexes expected by the number of
    // entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].message, expected[i]);
    EXPECT_EQ(entries[12].level, eng::LogLevel::Info);
    EXPECT_EQ(entries[13].level, eng::LogLevel::Warning);
    EXPECT_EQ(entries[14].level, eng::LogLevel::Error);
}

TEST_F(CLogTest, SwitchAndMask) {
    CLog::Log(LogTAG::AssetBundlesDetailed, "hidden");
    EXPECT_TRUE(log.lines().empty()) << "not in the initial mask";
    CLog::ActiveLogTag(gf::kDefaultLogTags | LogTAG::AssetBundlesDetailed);
    CLog::Log(LogTAG::AssetBundlesDetailed, "shown");
    EXPECT_EQ(log.lines().size(), 1u);

    CLog::ActiveLogTag(LogTAG::UI);
    CLog::UILog("ui");
    CLog::Log(LogTAG::UI | LogTAG::Lang, "needs both");
    CLog::LangLog("lang");
    CLog::LogProcedure("fsm ignores the mask");
    // One line from before, the UI line and the procedure line. A combined tag needs all its bits
    // in the mask, so UI | Lang is dropped while Lang is off.
    EXPECT_EQ(log.lines().size(), 3u);

    log.clear();
    // With the default mask back, the silence below can come from the switch alone. Switching off
    // writes a line of its own, and errors still pass.
    CLog::ActiveLogTag(gf::kDefaultLogTags);
    CLog::SetIsShowLog(false);
    CLog::Log("x");
    CLog::UILog("x");
    CLog::LogByColor(LogTAG::UI, eng::Color{}, "x");
    CLog::LogProcedure("x");
    CLog::Warning("x");
    CLog::Error("still");
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "关闭日志");
    EXPECT_EQ(lines[1], head() + "still");
    CLog::SetIsShowLog(true);
    EXPECT_EQ(log.lines().back(), "开启日志");
}

TEST_F(CLogTest, WorkerThreadLeavesTheFrameNumberEmpty) {
    // The join comes before the lines are read, so the worker's line is already captured.
    std::thread([] { CLog::Log("from worker"); }).join();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("[14:03:27:015-]<color=")) << log.lines()[0];
}

TEST(CLogText, ArgumentText) {
    struct WithToString {
        std::string ToString() const { return "custom"; }
    };
    enum class Kind { A = 4 };
    int value = 7;
    int* nothing = nullptr;
    std::shared_ptr<std::string> shared = std::make_shared<std::string>("held");
    EXPECT_EQ(CLog::ObjectsToString(), "");
    // 0.1f prints as 0.1, so a float is not widened to double first, which would show its binary
    // error.
    EXPECT_EQ(CLog::ObjectsToString(std::string("s"), 'c', -3, 0.1f, 1e20, Kind::A, Kind(9)),
              "s, c, -3, 0.1, 1e+20, A, 9")
        << "enumerators by name; a value without one by number";
    // Pointers, plain or shared, print what they point to, and a null one prints "null".
    EXPECT_EQ(CLog::ObjectsToString(&value, nothing, shared, WithToString{}),
              "7, null, held, custom");
    EXPECT_EQ(CLog::ObjectsToStringWithPrefix("p:", 1, 2), "p:1, 2");
}

}  // namespace
