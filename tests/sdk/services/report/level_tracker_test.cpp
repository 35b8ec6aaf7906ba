/*
 * Follows levels through start, play, pause, revive, fail and exit, and compares the exact list of
 * reported events. Time moves through play, in frames of half a second. The tracker adds it to the
 * level's total and also cuts it into level_gaming steps of at most 30 seconds; an open step is
 * sent ahead of the event that stops play. Calls out of order are answered with an error event,
 * and mark separates the events under test from those of the setup.
 */
#include <gtest/gtest.h>

#include "sdk/services/report/level_report_tracker.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/services_fixture.h"

namespace {

namespace rec = sdk::records;
using Lines = std::vector<std::string>;
using State = sdk::ReportManager::LevelReportTracker::LevelReportState;

// Levels in a mode without its own play-time timer; the game's timer is not started.
class LevelTrackerTest : public ServicesTest {
protected:
    LevelTrackerTest() { gf::AppSetting::mineGameModelName = "MainLevelModel"; }

    template <class T>
    std::shared_ptr<T> take(int level) {
        auto r = reports->template GetNewReportJsonData<T>(true, false);
        r->mode_level = level;
        return r;
    }
    void start(int level) { reports->NewReportGameStart(take<rec::game_start>(level), level); }
    // Runs two frames for each second. The cast drops what is left over, so 0.7 would run one
    // frame and count as half a second.
    void play(double seconds) { frames(static_cast<int>(seconds * 2), 0.5); }
    sdk::ReportManager::LevelReportTracker& tracker() { return reports->LevelTracker(); }
    // Builds the text form in which jsonEvents returns an event. game_name comes last, with a
    // comma before it only if there are other members, so no members give {"game_name":"milktea"}.
    static std::string ev(const std::string& id, const std::string& members) {
        return "onNewEvent(" + id + "|{" + members + (members.empty() ? "" : ",") +
               R"("game_name":"milktea"}))";
    }
    // The duration here is the length of one step, counted from the step before it.
    static std::string gaming(int level, int seconds) {
        return ev("level_gaming", R"("mode_level":)" + std::to_string(level) +
                                      R"(,"mode_name":"MainLevelModel","_duration":)" +
                                      std::to_string(seconds));
    }
    // The duration here is the level's total so far. After 75 seconds the steps read 30, 30 and
    // 15, while the fail carries 75.
    static std::string lv(const char* id, int level, int seconds) {
        return ev(id, R"("mode_level":)" + std::to_string(level) +
                          R"(,"mode_name":"MainLevelModel","_duration":)" +
                          std::to_string(seconds));
    }
    // Order errors travel as an ordinary event with the message in login_uid, and carry no level
    // or mode.
    static std::string error(const std::string& text) {
        return ev("login_nethttperror", R"("login_uid":")" + text + "\"");
    }
};

TEST_F(LevelTrackerTest, FailedLevelOf75SecondsReportsItsStepsBeforeTheFail) {
    start(3);
    play(75);
    reports->NewReportGameFail(take<rec::game_fail>(3), 3);
    EXPECT_EQ(jsonEvents(),
              (Lines{ev("game_start", R"("mode_level":3,"mode_name":"MainLevelModel")"),
                     gaming(3, 30), gaming(3, 30), gaming(3, 15), lv("game_fail", 3, 75)}));
    // A fail does not finish the level: it waits in LvCanRevive, from where a revive is accepted.
    EXPECT_EQ(tracker().State(), State::LvCanRevive);
}

TEST_F(LevelTrackerTest, ReviveWithoutAFailSendsOnlyTheError) {
    start(1);
    mark();
    // The level is still running, so the revive is refused and the state stays as it was.
    reports->NewReportGameRevive(take<rec::game_revive>(1));
    EXPECT_EQ(jsonEvents(), Lines{error("上报不合规：复活必须在失败上报后面")});
    EXPECT_EQ(tracker().State(), State::LvRunning);
}

TEST_F(LevelTrackerTest, ReviveAfterAFailGoesOnWithTheSameLevelTime) {
    start(2);
    play(10);
    reports->NewReportGameFail(take<rec::game_fail>(2), 2);
    play(5);  // the revive window does not count
    mark();
    reports->NewReportGameRevive(take<rec::game_revive>(2));
    play(4);
    reports->NewReportGameComplete(take<rec::game_complete>(2), 2);
    // The step starts again after the revive and reads 4, while the total goes on from 10 to 14.
    // The five seconds in between are in neither.
    EXPECT_EQ(jsonEvents(),
              (Lines{lv("game_revive", 2, 10), gaming(2, 4), lv("game_complete", 2, 14)}));
}

TEST_F(LevelTrackerTest, SecondStartReportsTheOldStepUnderTheOldLevel) {
    start(4);
    play(7);
    mark();
    // The old level was not ended, so its open step of seven seconds has to go out under level 4
    // before the number changes. The timer then begins again at 0.
    start(5);
    EXPECT_EQ(
        jsonEvents(),
        (Lines{gaming(4, 7), ev("game_start", R"("mode_level":5,"mode_name":"MainLevelModel")")}));
    EXPECT_EQ(tracker().LevelTimer().TotalTime(), 0);
}

TEST_F(LevelTrackerTest, QuitThenContinueKeepsTheLevelRunning) {
    start(6);
    play(3);
    mark();
    // A quit is reported as game_pause, so the state is what tells it from a pause.
    reports->NewReportGameQuit();
    EXPECT_EQ(tracker().State(), State::LvQuit);
    reports->NewReportGameContinue(take<rec::game_continue>(6));
    EXPECT_EQ(jsonEvents(),
              (Lines{gaming(6, 3), lv("game_pause", 6, 3), lv("game_continue", 6, 3)}));
    EXPECT_EQ(tracker().State(), State::LvRunning);
}

TEST_F(LevelTrackerTest, FrameworkPauseAndResume) {
    start(7);
    play(2);
    mark();
    // True pauses and false resumes. A repeated message leaves the level as it is and is answered
    // with an error event, once in each direction.
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(true));
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(true));  // already paused
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(false));
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(false));  // already running
    EXPECT_EQ(
        jsonEvents(),
        (Lines{gaming(7, 2), lv("game_pause", 7, 2), error("上报不合规：关卡未开始LvPause"),
               lv("game_continue", 7, 2), error("上报不合规：继续上报 状态不对[LvRunning]")}));
}

TEST_F(LevelTrackerTest, TheGamesOwnPauseShieldsTheLevelFromTheFrameworksPause) {
    LogCapture log;
    start(8);
    reports->NewReportGamePause(take<rec::game_pause>(8));
    mark();
    // The game paused the level itself, so the framework's resume is dropped with a log line and
    // no event. Otherwise it would restart a level that the game still holds.
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(false));
    EXPECT_TRUE(jsonEvents().empty());
    EXPECT_TRUE(log.has("游戏主动暂停了关卡，暂时屏蔽通用暂停功能"));
    // The game's own continue lifts the shield, and the framework pause that follows is reported
    // again.
    reports->NewReportGameContinue(take<rec::game_continue>(8));
    mark();
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(true));
    EXPECT_EQ(jsonEvents(), Lines{lv("game_pause", 8, 0)});
}

TEST_F(LevelTrackerTest, FocusLossWhileRunningReportsTheBackgroundAndKeepsCounting) {
    start(9);
    play(4);
    mark();
    gf::MsgDispatcher::SendMessage("GF_GameFocus", gf::Args::Of(false));
    // The clock runs on without focus: 4 seconds before and 2 after make 6. The loss sends no
    // step, since play has not stopped.
    play(2);
    EXPECT_EQ(jsonEvents(), Lines{lv("game_background", 9, 4)});
    EXPECT_EQ(tracker().LevelTimer().TotalTime(), 6);
}

TEST_F(LevelTrackerTest, SkipOutsideALevelSendsZeroDurationWithoutTheMode) {
    // No level was started, so there is no time or mode to add; mode_level still comes from the
    // record itself.
    reports->NewReportGameSkip(take<rec::game_skip>(1));
    EXPECT_EQ(jsonEvents(), Lines{ev("game_skip", R"("mode_level":1,"_duration":0)")});
}

TEST_F(LevelTrackerTest, ExitStopsTheLevelAndReportsItsStep) {
    start(10);
    play(12);
    mark();
    // The exit sends the open step but no fail or pause event for the level.
    gf::MsgDispatcher::SendMessage("MineGameExitLogic");
    EXPECT_EQ(jsonEvents(), Lines{gaming(10, 12)});
    EXPECT_EQ(tracker().State(), State::LvNoStart);
}

TEST_F(LevelTrackerTest, WithJsonEventsOffTheTrackerIsNotReached) {
    sdk::ReportManager::useReportType = sdk::UseReportType::OldReport;
    start(11);
    // Long enough for a 30 second step, so an empty list shows that the level was not followed at
    // all.
    play(40);
    reports->NewReportGameQuit();
    gf::MsgDispatcher::SendMessage("GF_NewGamePause", gf::Args::Of(true));
    EXPECT_TRUE(jsonEvents().empty());
    EXPECT_EQ(tracker().State(), State::LvNoStart);
}

}  // namespace
