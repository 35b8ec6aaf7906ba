#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/time/normal_time_helper.h"

namespace gf {
namespace {

struct TimeHost : ::testing::Test {
    eng::Player player{{.headless = true, .logToFile = false}};
    TimeModule& time = GameFrameEntry::GetModule<TimeModule>();
    TimeHost() {
        eng::log::setConsole(false);
        if (!time.IsInit) GameFrameEntry::Initialize(time);
    }
    ~TimeHost() override {
        GameFrameEntry::Shutdown();
        NormalTimeHelper::SetServerTimeSource({});
        GlobalData::SetHooks({});
    }
};

TEST_F(TimeHost, StartsOneTimerAtATime) {
    EXPECT_EQ(NormalTimeHelper::GetOneDaySec(1, 2, 3), 3723);
    EXPECT_EQ(NormalTimeHelper::GetOneDaySec(LocalClock::FromCivil(2024, 3, 5, 1, 2, 3)), 3723);
    auto done = [](int) {};
    auto every = [](int, int) {};
    // 0.9 truncates to 0: no countdown.
    NormalTimeHelper short_(TimeType::SecTimeCount, 0.9f);
    short_.AddTimeCount(done, every, {});
    EXPECT_EQ(short_.timeId(), -1);
    NormalTimeHelper count(TimeType::SecTimeCount, 3);
    count.AddTimeCount(done, every, {});
    int first = count.timeId();
    EXPECT_NE(first, -1);
    count.AddTimeCount(done, every, {});  // ignored while running
    EXPECT_EQ(count.timeId(), first);
    count.RemoveTimeCount();
    EXPECT_EQ(count.timeId(), -1);
    count.SetTimeV(5);
    count.AddTimeCount(done, every, {});
    EXPECT_NE(count.timeId(), -1);
    EXPECT_NE(count.timeId(), first);
    // A countdown without a completion handler counts as not running.
    NormalTimeHelper bare(TimeType::MillTimeCount, 500);
    bare.AddTimeCount({}, {}, {});
    EXPECT_EQ(bare.timeId(), -1);
    // The frame timer runs its action at the end.
    bool fired = false;
    NormalTimeHelper frame(TimeType::SecTimeCount_Frame, 0.5f);
    frame.AddTimeCount({}, {}, [&] { fired = true; });
    EXPECT_NE(frame.timeId(), -1);
    for (int i = 0; i < 60; ++i) {
        player.frame();
        time.OnUpdate(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
    EXPECT_TRUE(fired);
    NormalTimeHelper each(TimeType::EverySec);
    each.AddTimeCount({}, every, {});
    EXPECT_NE(each.timeId(), -1);
    each.RemoveTimeCount();
}

TEST_F(TimeHost, RemovingAfterTheModuleIsGoneMakesNoNewModule) {
    NormalTimeHelper frame(TimeType::SecTimeCount_Frame, 0.3f);
    frame.AddTimeCount({}, {}, [] {});
    ASSERT_NE(frame.timeId(), -1);
    GameFrameEntry::Shutdown();
    frame.RemoveTimeCount();
    EXPECT_EQ(frame.timeId(), -1);
    EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), nullptr);
}

TEST_F(TimeHost, CurrentTimeByBuild) {
    // Development build: the device clock.
    GlobalData::SetHooks({.isDebugVer = [] { return true; }});
    std::int64_t local = NormalTimeHelper::GetCurTimeSpan();
    EXPECT_GT(local, 1'600'000'000'000);
    // Release build: the server time, 0 without one or when negative.
    GlobalData::SetHooks({.isDebugVer = [] { return false; }});
    EXPECT_EQ(NormalTimeHelper::GetCurTimeSpan(), 0);
    NormalTimeHelper::SetServerTimeSource([] { return std::int64_t{-5}; });
    EXPECT_EQ(NormalTimeHelper::GetCurTimeSpan(), 0);
    NormalTimeHelper::SetServerTimeSource([] { return std::int64_t{1'700'000'000'000}; });
    EXPECT_EQ(NormalTimeHelper::GetCurTimeSpan(), 1'700'000'000'000);
}

}  // namespace
}  // namespace gf
