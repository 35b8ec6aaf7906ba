/*
 * Runs ReportManager against the simulated device and compares the calls the device received. The
 * fixture starts the SDK and remembers a position in the device's journal; a test acts, then reads
 * the calls after that position as "method(arg|arg)" lines. Call mark() before a step whose calls
 * are to be checked alone. Label events and JSON events are two kinds of report, switched by
 * useReportType. Time passes through simulated frames or direct calls to the time module, and some
 * tests read the cache files back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/time/time_module.h"
#include "sdk/services/report/cash_data.h"
#include "sdk/services/report/level_report_tracker.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/services_fixture.h"

namespace {

using sdk::CashDataUtility;
using sdk::ReportManager;
using sdk::UseReportType;
namespace rec = sdk::records;
using Lines = std::vector<std::string>;

class ReportManagerTest : public ServicesTest {};

TEST_F(ReportManagerTest, FirstStartWritesTheCacheAndSendsPlaypeopleOnce) {
    reports->StartMineGame();
    EXPECT_EQ(labelEvents(), Lines{"onEventOnlyOnce(playpeople|milktea|1)"});
    // No game ran before this one, so the start event has no game_name_last; the second run below
    // does carry it.
    EXPECT_EQ(jsonEvents(),
              (Lines{R"(onNewEventOnlyOnce(start_first|{"game_total":1,"game_name":"milktea"}))",
                     R"(onNewEvent(start|{"game_name":"milktea"}))"}));
    const auto file = CashDataUtility::GlobalCashDataPath();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Parses the file itself, since the data in memory would look right even if nothing had been
    // written.
    auto global = CashDataUtility::ParseGlobalCashData([&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(global && global->dev_id);
    EXPECT_EQ(*global->dev_id, *CashDataUtility::SDKGlobalCashData().dev_id);
    EXPECT_EQ(global->GameIsplayed, Lines{"milktea"});
    EXPECT_EQ(global->lastGameName, "milktea");
}

TEST_F(ReportManagerTest, SecondRunKeepsTheDeviceIdAndReportsItselfAsTheLastGame) {
    reports->StartMineGame();
    const std::string id = *CashDataUtility::SDKGlobalCashData().dev_id;
    {
        // A second player over the same folder plays the part of the next run: it finds the cache
        // files the first one wrote. The checks use Instance() and device2, because reports and
        // device were taken from the first player.
        eng::Player again({.headless = true, .persistentDir = dir(), .logToFile = false});
        auto& device2 = plat::Device::install(again);
        sdk::RegisterReportComponents(again.components());
        sdk::RegisterAdsComponents(again.components());
        sdk::QEVSDKManager::InitSDK();
        ReportManager::Instance()->StartMineGame();
        EXPECT_EQ(*CashDataUtility::SDKGlobalCashData().dev_id, id);
        EXPECT_EQ(CashDataUtility::SDKGlobalCashData().GameIsplayed, Lines{"milktea"});
        Lines events;
        for (const auto& c : device2.journal())
            if (c.method == "onNewEvent" && c.args[0] == "start") events.push_back(c.args[1]);
        EXPECT_EQ(events, Lines{R"({"game_name_last":"milktea","game_name":"milktea"})"});
        // Drops the listeners while the second player still exists, so that no later message
        // reaches objects that went away with it.
        gf::MsgDispatcher::ClearEvent();
    }
}

TEST_F(ReportManagerTest, ReportKindSwitchTable) {
    struct Case {
        UseReportType kind;
        std::size_t labels, json;
    } cases[] = {{UseReportType::OldReport, 1, 0},
                 {UseReportType::NewReport, 0, 2},
                 {UseReportType::ALL, 1, 2}};
    for (const auto& c : cases) {
        // The switch is static and carries over from row to row; the fixture puts it back to ALL
        // for the next test.
        ReportManager::useReportType = c.kind;
        mark();
        reports->StartGameModel("None");
        auto start = reports->GetNewReportJsonData<rec::game_start>(true, false);
        start->mode_level = 1;
        reports->NewReportGameStart(start, 1);
        // The labels column is one lower than the number of calls for the kinds that send labels,
        // so one is added here: 1 + 1 = 2 for OldReport and ALL, 0 + 0 = 0 for NewReport.
        EXPECT_EQ(labelEvents().size(), c.labels + (c.kind == UseReportType::NewReport ? 0 : 1))
            << static_cast<int>(c.kind);
        EXPECT_EQ(jsonEvents().size(), c.json) << static_cast<int>(c.kind);
    }
}

TEST_F(ReportManagerTest, LevelStartInALevelModeFansOutThenTheJsonEvent) {
    reports->StartGameModel("MainLevelModel");
    // Starting a mode by name also switches the model to Customize and gives the ads manager the
    // game and mode names joined by a comma.
    EXPECT_EQ(gf::AppSetting::mineGameModel, gf::MineGameModel::Customize);
    EXPECT_EQ(ads->GameName, "milktea,MainLevelModel");
    EXPECT_EQ(
        reportCalls(),
        (Lines{"onEventOnlyOnce(playpeople_milktea|MainLevelModel|1)",
               R"(onNewEvent(mode_start|{"mode_name":"MainLevelModel","game_name":"milktea"}))"}));
    mark();
    // The record arrives with mode_name and game_name filled in, so the test sets the level alone.
    auto start = reports->GetNewReportJsonData<rec::game_start>(true, false);
    start->mode_level = 12;
    // The level in the record wins over the second argument: both the labels and mode_Level get
    // 12, and 99 appears nowhere.
    reports->NewReportGameStart(start, 99);
    EXPECT_EQ(
        reportCalls(),
        (Lines{
            "onEvent(starttimes|milktea)", "onEvent(starttimes_milktea|MainLevelModel)",
            "onEvent(levelstarttimes_milktea|12)",
            "onEventOnlyOnce(levelFirststarttimes_milktea|12|1)",
            R"(onNewEvent(game_start|{"mode_level":12,"mode_name":"MainLevelModel","game_name":"milktea"}))"}));
    EXPECT_EQ(ReportManager::mode_Level, 12);
    mark();
    auto fail = reports->GetNewReportJsonData<rec::game_fail>(true, false);
    fail->mode_level = 12;
    reports->NewReportGameFail(fail, 12);
    // A failed level sends labels for the game and the mode, but none for the level number as a
    // start does.
    EXPECT_EQ(labelEvents(),
              (Lines{"onEvent(overtimes|milktea)", "onEvent(overtimes_milktea|MainLevelModel)"}));
}

TEST_F(ReportManagerTest, PlayTimeStepsOfGameAndMode) {
    reports->StartMineGame();
    reports->StartGameModel("LevelModel");
    mark();
    // 60 x 0.5 s fills one 30 s step of the game timer and of the mode timer. The JSON gives it in
    // seconds (30), the label call in milliseconds (30000). For the game the label comes first,
    // for the mode it comes last, and the list below fixes that order.
    frames(60, 0.5);
    EXPECT_EQ(
        reportCalls(),
        (Lines{
            "onEventDuration(playtime|milktea|30000)",
            R"(onNewEvent(gaming|{"_duration":30,"game_name":"milktea"}))",
            R"(onNewEvent(mode_gaming|{"mode_name":"LevelModel","_duration":30,"game_name":"milktea"}))",
            "onEventDuration(playtime_milktea|LevelModel|30000)"}));
    mark();
    frames(10, 0.5);
    reports->StartGameModel("PVPModel");  // the old mode's unfinished step, under its name
    const Lines s = reportCalls();
    // The new mode's own calls may follow, so this asks for at least two; the assertion also keeps
    // s[0] and s[1] in range.
    ASSERT_GE(s.size(), 2u);
    // 10 x 0.5 s is the 5 s left over after the full step. It has to be sent before the mode name
    // changes, or it would be counted for PVPModel.
    EXPECT_EQ(
        s[0],
        R"(onNewEvent(mode_gaming|{"mode_name":"LevelModel","_duration":5,"game_name":"milktea"}))");
    EXPECT_EQ(s[1], "onEventDuration(playtime_milktea|LevelModel|5000)");
}

TEST_F(ReportManagerTest, EmptyModeNameIsRefused) {
    LogCapture log;
    reports->StartGameModel("");
    EXPECT_TRUE(log.has("切换模式失败，模式名称为空字符串"));
    EXPECT_TRUE(reportCalls().empty());
    // A refused name leaves the current mode as the fixture set it.
    EXPECT_EQ(gf::AppSetting::mineGameModelName, "None");
}

TEST_F(ReportManagerTest, RecordCacheReuse) {
    // With both arguments false the manager hands out its one cached record of this type, with the
    // values of the last use still in it.
    auto a = reports->GetNewReportJsonData<rec::game_pause>(false, false);
    a->mode_level = 5;
    a->game_name = "changed";
    auto b = reports->GetNewReportJsonData<rec::game_pause>(false, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->mode_level, 5);
    // game_name is written again at each request, so the change made through a is gone, while
    // mode_level stays.
    EXPECT_EQ(b->game_name, "milktea");
    // A true second argument gives a new, empty record and leaves the cached one in place, as the
    // request two lines on shows.
    auto fresh = reports->GetNewReportJsonData<rec::game_pause>(false, true);
    EXPECT_NE(fresh, a);
    EXPECT_FALSE(fresh->mode_level);
    // A true first argument returns the same cached object with its members cleared. Whoever still
    // holds a sees that too, so a record should not be kept across requests.
    EXPECT_EQ(reports->GetNewReportJsonData<rec::game_pause>(true, false), a);
    EXPECT_FALSE(a->mode_level);
}

TEST_F(ReportManagerTest, ListenersRegisterOnceUntilTheExit) {
    reports->InitReportManager();
    // The fixture has already started the SDK once, so this is a repeated registration.
    sdk::QEVSDKManager::InitSDK();  // every later start refreshes the listeners
    auto start = reports->GetNewReportJsonData<rec::game_start>(true, false);
    start->mode_level = 1;
    reports->NewReportGameStart(start, 1);
    mark();
    // Loss of focus during a level gives one JSON event; a listener registered twice would give
    // two.
    gf::MsgDispatcher::SendMessage("GF_GameFocus", gf::Args::Of(false));
    EXPECT_EQ(jsonEvents().size(), 1u);
}

TEST_F(ReportManagerTest, NetworkInfoAtMostOncePerTenSeconds) {
    LogCapture log;
    // Makes the next frame as long as the gap from the present time to t, then reports once. The
    // clock moves by frame lengths, without real waiting.
    auto at = [&](double t) {
        player.setNextFrameTime(t - player.time().unscaledTime);
        player.frame();
        reports->ReportGameNetInfo(1, "http://x/a?b=\"c\"", "timeout", 408, "slow", 5000);
    };
    // The call at 5.0 comes too early and is logged instead of sent. It does not restart the wait:
    // if it did, 10.5 would be only 5.5 s later and would be refused as well.
    at(0.0);
    at(5.0);
    at(10.5);
    const Lines s = jsonEvents();
    ASSERT_EQ(s.size(), 2u);
    // The members follow the record's declared order, not the order of the arguments, and the
    // quotes in the address are escaped.
    EXPECT_EQ(
        s[0],
        R"(onNewEvent(login_ReportGameNetInfo|{"result":"timeout","login_errormsg":"slow",)"
        R"("login_errorcode":408,"login_time":5000,"login_nettype":1,"login_url":"http://x/a?b=\"c\"",)"
        R"("game_name":"milktea"}))");
    EXPECT_TRUE(log.has("网络上报时间间隔不满足要求"));
}

TEST_F(ReportManagerTest, LoginUserIdChangeTable) {
    // An empty id is sent as 空. Two equal ids send nothing, but two empty ones still do, so the
    // rule is not a plain comparison of pre and now.
    struct Case {
        const char *pre, *now;
        const char* json;  // nullptr: nothing sent
    } cases[] = {
        {"", "", R"({"login_uid":"空","login_lastuid":"空","game_name":"milktea"})"},
        {"u1", "u1", nullptr},
        {"u1", "u2", R"({"login_uid":"u2","login_lastuid":"u1","game_name":"milktea"})"},
        {"", "u2", R"({"login_uid":"u2","login_lastuid":"空","game_name":"milktea"})"},
    };
    for (const auto& c : cases) {
        mark();
        reports->ReportLoginUserIDChange(c.pre, c.now);
        if (!c.json)
            EXPECT_TRUE(jsonEvents().empty());
        else
            EXPECT_EQ(jsonEvents(),
                      Lines{std::string("onNewEvent(login_userid_change|") + c.json + ")"});
    }
}

TEST_F(ReportManagerTest, VideoEventBeforeAnyLevelCarriesLevelZero) {
    // The empty third argument leaves no member behind, whereas level 0 is a set value and is
    // written.
    reports->NewReportVideoShow("revive", "p1", "");
    EXPECT_EQ(
        jsonEvents(),
        Lines{
            R"(onNewEvent(video_show|{"mode_level":0,"mode_name":"None","video_name":"revive","video_param1":"p1","game_name":"milktea"}))"});
}

TEST_F(ReportManagerTest, OnceOnlyKeysAreKeptInTheCacheFile) {
    // The first question about a key answers true and stores it, so asking already uses up the one
    // report.
    EXPECT_TRUE(reports->CheckWebGLEventOnce("k1"));
    EXPECT_FALSE(reports->CheckWebGLEventOnce("k1"));
    auto d = CashDataUtility::ParseCashData([&] {
        std::ifstream in(CashDataUtility::CashDataPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->OnceReportKeys, Lines{"k1"});
}

TEST_F(ReportManagerTest, TheCoreReadsTheSdkCacheThroughTheReportManager) {
    auto* cache = sdk::QEVSDKManager::Instance().FindLink<sdk::SdkCacheLink>();
    // The manager itself is the link. The cast gives the address of its SdkCacheLink part, which
    // is what FindLink returns.
    ASSERT_EQ(cache, static_cast<sdk::SdkCacheLink*>(reports));
    // Starting the SDK does not load the cache; StartMineGame does, so earlier readers must ask
    // CacheLoaded first.
    EXPECT_FALSE(cache->CacheLoaded());
    reports->StartMineGame();
    EXPECT_TRUE(cache->CacheLoaded());
    EXPECT_EQ(cache->CachedDeviceId(), CashDataUtility::SDKGlobalCashData().dev_id);
    EXPECT_FALSE(cache->HasOnceReportKey("wx_once"));
    cache->AddOnceReportKey("wx_once");
    EXPECT_TRUE(cache->HasOnceReportKey("wx_once"));
    // No save is requested in between, so the added key must already be in the file.
    auto d = CashDataUtility::ParseCashData([&] {
        std::ifstream in(CashDataUtility::CashDataPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(d);
    // Looks for this one key, so other keys in the list do not matter.
    EXPECT_NE(std::find(d->OnceReportKeys.begin(), d->OnceReportKeys.end(), "wx_once"),
              d->OnceReportKeys.end());
}

}  // namespace

namespace {

// Covers the timers that run inside the time module, which tick() can move on without running
// player frames.
class ReportLoopTimerTest : public ReportManagerTest {
protected:
    // Runs the time module alone, as the frame loop would.
    void tick(double seconds) {
        auto& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
        // Each call stands for half a second, so tick(12.5) makes 25 calls; anything finer than
        // half a second is cut off.
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) time.OnUpdate(0.5f, 0.5f);
    }
};

TEST_F(ReportLoopTimerTest, ModeLoopTimerIsUniqueAndReportsItsRemainderWhenStopped) {
    LogCapture log;
    // Set directly, because StartGameModel would send calls of its own and spoil the empty journal
    // expected below.
    gf::AppSetting::mineGameModelName = "PVPModel";
    reports->AddGmaeModeTimer("PVPModel");
    // Both further requests are refused, each with its own log line: one for the same name, one
    // for another name while a timer runs. The first timer keeps counting.
    reports->AddGmaeModeTimer("PVPModel");
    reports->AddGmaeModeTimer("Other");
    EXPECT_TRUE(log.has("已存在当前模式[PVPModel]的计时器"));
    EXPECT_TRUE(log.has("模式计时器必须唯一，请先停掉之前的模式计时器"));
    tick(12.5);
    // A name without a timer stops nothing, so PVPModel still has its 12.5 s to report.
    reports->StopGameModeTimer("Unknown");
    EXPECT_TRUE(reportCalls().empty());
    // The 12.5 s are cut to 12 before they are turned into milliseconds, hence 12000 and not
    // 12500.
    reports->StopGameModeTimer("PVPModel");
    EXPECT_EQ(
        reportCalls(),
        (Lines{
            R"(onNewEvent(mode_gaming|{"mode_name":"PVPModel","_duration":12,"game_name":"milktea"}))",
            "onEventDuration(playtime_milktea|PVPModel|12000)"}));
    EXPECT_TRUE(log.has("Old---ReportGameModelPlayTime"));
}

TEST_F(ReportLoopTimerTest, ExitDropsTheModeLoopTimerWithoutAReport) {
    LogCapture log;
    reports->AddGmaeModeTimer("PVPModel");
    tick(5);
    gf::MsgDispatcher::SendMessage("MineGameExitLogic");
    tick(1);
    EXPECT_TRUE(reportCalls().empty());
    // A different name is accepted now, which shows that the exit freed the single place and did
    // not just silence the old timer.
    reports->AddGmaeModeTimer("LevelModel");
    EXPECT_FALSE(log.has("模式计时器必须唯一"));
}

TEST_F(ReportLoopTimerTest, StartTimesMarkTheFirstStartOfTheInstall) {
    gf::UserDataPrefs::OnInit();  // the store lives for the process
    // 0 stands for an install that has not reported a start yet. The first report uses the
    // firstOpentimes label and sets the value to 1, so the second falls back to Opentimes.
    gf::GlobalData::SetIsFirstStart(0);
    frames(3, 1.0);  // about three seconds since start
    reports->ReportGameStartTimes();
    reports->ReportGameStartTimes();
    EXPECT_EQ(labelEvents(),
              (Lines{"onEvent(OpenTime|firstOpentimes_3)", "onEvent(OpenTime|Opentimes_3)"}));
    EXPECT_EQ(gf::GlobalData::IsFirstStart(), 1);
}

}  // namespace
