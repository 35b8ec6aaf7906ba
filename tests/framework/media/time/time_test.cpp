#include <gtest/gtest.h>

#include <unistd.h>
#include <array>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/media/time/time_helper.h"
#include "framework/media/time/time_module.h"

namespace {

using gf::LocalClock;
using gf::TimeHelper;
using gf::TimeModule;
using namespace std::chrono;

class TimeModuleTest : public ::testing::Test {
protected:
    TimeModuleTest() {
        eng::log::setConsole(false);
        now_ = LocalClock::FromCivil(2024, 3, 5, 10, 0, 0);
        LocalClock::SetSource([this] { return now_; });
        player.time().maximumDeltaTime = 10;
        module.Init(gf::Args{});
        module.OnStart();
    }
    ~TimeModuleTest() override {
        gf::MsgDispatcher::SendMessage(gf::GlobalEventType::GameFocus, gf::Args::Of(true));
        module.Shutdown();
        LocalClock::SetSource({});
    }
    // One frame of dt unscaled seconds; the wall clock moves by wallMs (dt when negative).
    void frame(double dt, double wallMs = -1) {
        now_ += milliseconds(std::int64_t(wallMs < 0 ? dt * 1000 : wallMs));
        player.setNextFrameTime(dt);
        player.frame();
        module.OnUpdate(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }

    gf::LocalTime now_;
    eng::Player player{{.headless = true,
                        .persistentDir = std::filesystem::path(::testing::TempDir()) / "time",
                        .logToFile = false}};
    TimeModule module;
};

TEST_F(TimeModuleTest, ClockOnTheGameScale) {
    now_ = LocalClock::FromCivil(1970, 1, 2, 8, 0, 0, 250);
    EXPECT_EQ(module.GetNowTime(), 86400250.0);
    EXPECT_EQ(module.GetNowTimeLong(), 86400);
    now_ = LocalClock::FromCivil(2024, 3, 5, 23, 59, 0);
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), module.GetNowTimeInt() + 60);
    EXPECT_EQ(TimeModule::GetNextDayTwoTime(), TimeModule::GetToDayZeroTime() + 86400);
    module.SetServerTime(1000.0);
    EXPECT_NEAR(module.GetNowTime(), 1000000.0, 1);
    EXPECT_GT(module.GetNowTimeLong(), 1'000'000'000) << "the long form ignores the offset";
    module.SetServerTime(double(module.GetNowTimeLong()));  // back to the device clock
    EXPECT_EQ(module.RealtimeSinceStartup(), 0);
    frame(0.5);
    EXPECT_DOUBLE_EQ(module.RealtimeSinceStartup(), eng::time().realtimeSinceStartup * 1000);
}

TEST(TimeHelperTest, Formats) {
    const std::pair<std::string, std::string> cases[] = {
        {TimeHelper::ToHHMMSS(3725), "1:02:05"},
        {TimeHelper::ToHHMMSS(90000), "25:00:00"},
        {TimeHelper::MSecondToString(5042), "5.042"},
        {TimeHelper::MSecondToString(65042), "1:05.042"},
        {TimeHelper::MSecondToString(59999), "59.999"},
        {TimeHelper::ToDDHHMMSS(90061), "1d01h01m"},
        {TimeHelper::ToDDHHMMSS(3725), "01h02m05s"},
        {TimeHelper::ToMMSS(std::array{3, 7}), "03:07"},
        {TimeHelper::ToMMSS({}), ""},
        {TimeHelper::ToDateTimeString(0), "Thursday, January 1, 1970"},
        {TimeHelper::ToDateTimeString(std::int64_t(86400000) * 366), "Saturday, January 2, 1971"},
        {TimeHelper::ToLongTimeString(0), "Thursday, January 1, 1970 8:00:00 AM"},
        {TimeHelper::ToLongTimeString(5 * 3600 + 61), "Thursday, January 1, 1970 1:01:01 PM"},
        {TimeHelper::ToLongTimeString(-8 * 3600), "Thursday, January 1, 1970 12:00:00 AM"},
        {TimeHelper::ToSDKNotificationformat(LocalClock::FromCivil(2024, 3, 5, 7, 4, 59)),
         "2024-03-05 07:04"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);

    auto& first = TimeHelper::ToDDHHMMSSByArray(90061);
    EXPECT_EQ(first, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    TimeHelper::ToDDHHMMSSByArray(59);
    EXPECT_EQ(first[3], 59) << "one shared array";

    auto t = LocalClock::FromCivil(2031, 7, 9, 13, 14, 15, 678);
    EXPECT_EQ(TimeHelper::ToDateTime(TimeHelper::ToTimestampLong(t)), t);
    EXPECT_EQ(TimeHelper::ToTimestamp(TimeHelper::OriginTime() + seconds(-5)), -5);

    auto fixed = LocalClock::FromCivil(2024, 12, 31, 23, 50, 0);
    LocalClock::SetSource([&] { return fixed; });
    EXPECT_EQ(TimeHelper::ToSDKNotificationData(1, -1, 30, -1), "2025-01-02 00:20");
    EXPECT_EQ(TimeHelper::ToSDKNotificationFixedData(1, 9, 5, 0), "2025-01-01 09:05");
    EXPECT_EQ(TimeHelper::ToSDKNotificationFixedData(-3, 9, 5, 0), "2024-12-31 09:05");
    LocalClock::SetSource({});
}

TEST_F(TimeModuleTest, CountDownTicksThenCompletesOnce) {
    std::vector<int> ticks, done;
    int id = module.SetCountDown(
        3, [&](int i) { done.push_back(i); }, [&](int, int left) { ticks.push_back(left); });
    for (int i = 0; i < 8; ++i) frame(0.5);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(done, std::vector<int>{id});
    EXPECT_EQ(module.WallTimerCount(), 0u);
    EXPECT_EQ(module.SetCountDown(1, {}), -1);
    EXPECT_EQ(module.SetEverySecond({}), -1);
}

TEST_F(TimeModuleTest, WallClockIgnoresFocusAndFiresOnceAfterAGap) {
    int every = 0, done = 0;
    module.SetEverySecond(
        [&](int, int remain) {
            EXPECT_EQ(remain, 0);
            ++every;
        },
        5);
    module.SetCountDown(600, [&](int) { ++done; });
    frame(0.1, 1000);  // the first pass sees the whole time since the origin
    EXPECT_EQ(every, 1);
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::GameFocus, gf::Args::Of(false));
    frame(0.1, 3600 * 1000);  // an hour in the background
    EXPECT_EQ(done, 1);
    EXPECT_EQ(every, 2) << "once, not once per missed period";
    for (int i = 0; i < 4; ++i) frame(0.1, 1000);
    EXPECT_EQ(every, 2);
    frame(0.1, 1000);
    EXPECT_EQ(every, 3);

    int minutes = 0;
    module.SetEveryMinute([&](int, int) { ++minutes; });
    frame(0.1, 59000);
    EXPECT_EQ(minutes, 0);
    frame(0.1, 1000);
    EXPECT_EQ(minutes, 1);

    EXPECT_EQ(module.SetDeadLineStr("abc", [](int) {}), -1);
    int next = module.SetDeadLineStr("12.5", [&](int) { ++done; });
    EXPECT_GT(next, 0);
    frame(0.1);
    EXPECT_EQ(done, 2) << "a deadline in the past completes at the next update";
}

TEST_F(TimeModuleTest, IdsAreSharedAcrossFamilies) {
    EXPECT_EQ(module.SetCountDown(5, [](int) {}), 1);
    EXPECT_EQ(module.AddFrameTimer(1, false, [] {}), 2);
    EXPECT_EQ(module.AddLoopTimer(30, [](int) {}), 3);
    EXPECT_EQ(module.SetEveryMilliSecond([](int, int) {}), 4);
    module.Shutdown();
    module.Init(gf::Args{});
    EXPECT_EQ(module.AddFrameEverySecondTimer(true, [] {}), 1);
}

TEST_F(TimeModuleTest, OneShotFrameTimerOnUnscaledTime) {
    std::vector<float> progress;
    int finished = 0;
    module.AddFrameTimer(
        2, false, [&] { ++finished; }, [&](float p) { progress.push_back(p); });
    player.time().timeScale = 0;  // unscaled timers ignore the scale
    for (int i = 0; i < 4; ++i) frame(0.5);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(module.FrameTimerCount(), 1u) << "completed, purged at the next update";
    frame(0.5);
    EXPECT_EQ(module.FrameTimerCount(), 0u);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimeModuleTest, CompanionTicksEverySecondUntilTheTimerEnds) {
    int seconds = 0, finished = 0;
    module.AddFrameTimer(
        3.5f, true, [&] { ++finished; }, {}, [&] { ++seconds; });
    for (int i = 0; i < 12; ++i) frame(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seconds, 3);
}

TEST_F(TimeModuleTest, LongFramesScaleAndFocus) {
    std::vector<float> unscaled, scaled;
    int repeats = 0;
    module.AddFrameTimer(100, false, {}, [&](float p) { unscaled.push_back(p); });
    module.AddFrameTimer(100, true, {}, [&](float p) { scaled.push_back(p); });
    module.AddFrameEverySecondTimer(true, [&] { ++repeats; });
    frame(2.5);  // a two-and-a-half-second frame
    EXPECT_TRUE(unscaled.empty()) << "unscaled frames over a second are ignored";
    EXPECT_EQ(scaled, std::vector<float>{2.5f});
    EXPECT_EQ(repeats, 1) << "a repeating timer fires at most once per frame";
    frame(0.1);
    EXPECT_EQ(repeats, 2) << "and catches up on the next";

    player.time().timeScale = 0;
    frame(0.5);
    EXPECT_EQ(scaled.back(), 2.6f) << "scaled timers stand still at time scale 0";
    EXPECT_EQ(unscaled.back(), 0.6f);

    player.time().timeScale = 1;
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::GameFocus, gf::Args::Of(false));
    int loops = 0;
    int loop = module.AddLoopTimer(1, [&](int) { ++loops; });
    for (int i = 0; i < 6; ++i) frame(0.5);
    EXPECT_EQ(unscaled.back(), 0.6f) << "no focus, no progress";
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(module.GetLoopTimerValue(loop), 0);
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::GameFocus, gf::Args::Of(true));
    frame(0.5);
    EXPECT_EQ(unscaled.back(), 1.1f);
    EXPECT_EQ(module.GetLoopTimerValue(loop), 0);
    frame(0.5);
    EXPECT_EQ(loops, 1);
}

TEST_F(TimeModuleTest, LoopTimerStepsAndHandsOverOnGamePause) {
    std::vector<int> reports;
    int id = module.AddLoopTimer(30, true, [&](int s) { reports.push_back(s); });
    for (int i = 0; i < 59; ++i) frame(0.5);
    EXPECT_TRUE(reports.empty());
    frame(0.5);
    EXPECT_EQ(reports, std::vector<int>{30}) << "in the 60th update";
    for (int i = 0; i < 24; ++i) frame(0.5);
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::NewGamePause,
                                   gf::Args::Of(true, gf::PauseSource::AppPause));
    EXPECT_EQ(reports, (std::vector<int>{30, 12}));
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::NewGamePause,
                                   gf::Args::Of(false, gf::PauseSource::AppPause));
    for (int i = 0; i < 59; ++i) frame(0.5);
    EXPECT_EQ(reports.size(), 2u) << "the next full step counts from 0";
    frame(0.5);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(module.GetLoopTimerValue(id), 72);

    module.ResetLoopTimer(id, false);
    EXPECT_EQ(module.GetLoopTimerValue(id), 72);
    module.ResetLoopTimer(id);
    EXPECT_EQ(module.GetLoopTimerValue(id), 0);

    int paused = -1;
    frame(0.5);
    module.PauseLoopTimer(id, [&](int cur) { paused = cur; });
    EXPECT_EQ(paused, 0);
    frame(0.5);
    EXPECT_EQ(module.GetLoopTimerValue(id), 0);
    module.PlayLoopTimer(id);
    frame(0.5);
    EXPECT_EQ(module.GetLoopTimerValue(id), 1) << "0.5 s before the pause, 0.5 s after";

    std::vector<float> floats;
    module.AddLoopTimer(0.75f, false, false, true, [&](float s) { floats.push_back(s); });
    frame(0.5);
    frame(0.5);
    EXPECT_EQ(floats, std::vector<float>{0.75f});

    // A scaled timer handed an endless frame: its total has no int form.
    int huge = module.AddLoopTimer(
        1000000, [](int) {}, true, true);
    frame(0.5);
    module.OnUpdate(std::numeric_limits<float>::infinity(), 0.1f);
    EXPECT_EQ(module.GetLoopTimerValue(huge), std::numeric_limits<int>::min());
}

TEST_F(TimeModuleTest, PendingTimersAndRemovals) {
    class Capture {
    public:
        Capture() {
            id_ = eng::log::listen([this](const eng::LogEntry& e) {
                if (e.level == eng::LogLevel::Warning) warnings.push_back(e.message);
            });
        }
        ~Capture() { eng::log::unlisten(id_); }
        std::vector<std::string> warnings;

    private:
        std::uint64_t id_;
    } log;

    int loop = module.AddLoopTimer(1, [](int) {});
    EXPECT_EQ(module.GetLoopTimerValue(loop), 0);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("GetLoopTimerValue，未找到对应ID[1]的数据类"),
              std::string::npos);

    // Added and removed before the next update: neither starts, no warning follows.
    int fired = 0;
    int frameId = module.AddFrameTimer(0.1f, false, [&] { ++fired; });
    module.RemoveFrameTimer(frameId);
    int loop2 = module.AddLoopTimer(1, [&](int) { ++fired; });
    module.RemoveLoopTimer(loop2);
    for (int i = 0; i < 4; ++i) frame(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(module.LoopTimerCount(), 1u);
    EXPECT_EQ(log.warnings.size(), 1u);

    module.RemoveLoopTimer(999);
    frame(0.5);
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[1].find("RemoveLoopTimer，未找到对应ID[999]的数据类"),
              std::string::npos);

    int removedAt = -1;
    frame(0.5);
    module.RemoveLoopTimer(loop, [&](int cur) { removedAt = cur; });
    EXPECT_EQ(removedAt, 0);
    frame(0.5);
    EXPECT_EQ(module.LoopTimerCount(), 0u);

    // A timer added inside a callback starts at the next update.
    std::vector<float> inner;
    module.AddFrameTimer(0.5f, false, [&] {
        module.AddFrameTimer(10, false, {}, [&](float p) { inner.push_back(p); });
    });
    frame(0.5);
    EXPECT_TRUE(inner.empty());
    frame(0.5);
    EXPECT_EQ(inner, std::vector<float>{0.5f});
    module.RemoveFrameTimer(12345);  // unknown: silent
    frame(0.5);
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(TimeModuleTest, DelayWaitsScaledTime) {
    int called = 0;
    TimeHelper::Delay(1.0f, [&] { ++called; });
    player.time().timeScale = 0.5f;
    for (int i = 0; i < 3; ++i) frame(0.5);
    EXPECT_EQ(called, 0);
    frame(0.5);
    EXPECT_EQ(called, 1);
    for (int i = 0; i < 4; ++i) frame(0.5);
    EXPECT_EQ(called, 1);
}

}  // namespace
