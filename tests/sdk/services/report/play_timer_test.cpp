/*
 * Drives sdk::Timer and checks the (step, total) pairs it hands to its callback, which TimerProbe
 * collects. Advance feeds frame lengths in directly, while the player case goes through Update,
 * which takes the frame time from the engine. A pair comes out when 30 counted seconds are full,
 * or when Pause or Stop closes an unfinished step. Both numbers are whole seconds with the
 * fraction cut off.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "sdk/services/report/play_timer.h"
#include "tests/engine/core/fixture.h"
#include "tests/framework/data/log_capture.h"

namespace {

using Steps = std::vector<std::pair<int, int>>;

struct TimerProbe {
    Steps steps;
    // The callback holds this, so a probe has to stay where it was built.
    sdk::Timer timer{[this](int step, int total) { steps.push_back({step, total}); }};
};

TEST(PlayTimer, FrameLengthTable) {
    // frames is how often frame is fed in: 59 x 0.5 s is 29.5 s, just short of a step, so nothing
    // is reported and the total reads 29.
    struct Case {
        float frame;
        int frames;
        int total;
        Steps steps;
    } cases[] = {
        {1.0f, 30, 30, {{30, 30}}},  // a frame of exactly one second counts
        {1.01f, 40, 0, {}},          // longer frames are not counted at all
        {0.5f, 59, 29, {}},
        {0.5f, 60, 30, {{30, 30}}},
        {0.5f, 120, 60, {{30, 30}, {30, 60}}},
    };
    for (const auto& c : cases) {
        TimerProbe p;
        p.timer.Start();
        for (int i = 0; i < c.frames; ++i) p.timer.Advance(c.frame);
        EXPECT_EQ(p.steps, c.steps) << c.frame << " x " << c.frames;
        EXPECT_EQ(p.timer.TotalTime(), c.total) << c.frame << " x " << c.frames;
    }
}

class PlayTimerInPlayer : public PlayerTest {};

TEST_F(PlayTimerInPlayer, ReadsTheEngineUnscaledFrameTime) {
    TimerProbe p;
    p.timer.Start();
    player.time().timeScale = 0;  // scaled time stands still; the timer counts on
    for (int i = 0; i < 60; ++i) {
        player.setNextFrameTime(0.5);
        player.frame();
        p.timer.Update();
    }
    EXPECT_EQ(p.steps, (Steps{{30, 30}}));
    player.setNextFrameTime(1.01);
    player.frame();
    p.timer.Update();
    EXPECT_EQ(p.timer.TotalTime(), 30);
}

TEST(PlayTimer, PauseStopAndContinue) {
    LogCapture log;
    TimerProbe p;
    p.timer.Start();
    for (int i = 0; i < 25; ++i) p.timer.Advance(0.5f);  // 12.5 s
    p.timer.Pause();
    EXPECT_EQ(p.steps, (Steps{{12, 12}}));
    p.timer.Advance(0.5f);  // paused: not counted
    p.timer.Pause();        // nothing left to report
    EXPECT_EQ(p.steps.size(), 1u);
    EXPECT_TRUE(log.has("上报：计时器步长为0，不触发回调"));
    p.timer.Continue();
    for (int i = 0; i < 20; ++i) p.timer.Advance(0.5f);  // the step restarted at 0; total 22.5
    p.timer.Stop();
    // Stop reports the open 10 s step before it clears the total, so the callback still sees 22
    // while TotalTime() reads 0 afterwards.
    EXPECT_EQ(p.steps, (Steps{{12, 12}, {10, 22}}));
    EXPECT_EQ(p.timer.TotalTime(), 0);
    EXPECT_FALSE(p.timer.IsStarted());
}

TEST(PlayTimer, StopOnPausedTimerReportsNothingMore) {
    TimerProbe p;
    p.timer.Start();
    for (int i = 0; i < 10; ++i) p.timer.Advance(1.f);
    p.timer.Pause();
    p.timer.Stop();
    EXPECT_EQ(p.steps, (Steps{{10, 10}}));
}

TEST(PlayTimer, NeverStartedIgnoresEverything) {
    TimerProbe p;
    p.timer.Continue();
    p.timer.Advance(0.5f);
    p.timer.Pause();
    p.timer.Stop();
    EXPECT_TRUE(p.steps.empty());
    EXPECT_FALSE(p.timer.IsStarted());
    EXPECT_EQ(p.timer.TotalTime(), 0);
}

TEST(PlayTimer, RestartDropsTheUnfinishedStep) {
    TimerProbe p;
    p.timer.Start();
    for (int i = 0; i < 10; ++i) p.timer.Advance(1.f);
    // Start on a running timer reports nothing for the 10 s already counted, so no {10, 10} pair
    // appears.
    p.timer.Start();
    for (int i = 0; i < 30; ++i) p.timer.Advance(1.f);
    EXPECT_EQ(p.steps, (Steps{{30, 30}}));
}

}  // namespace
