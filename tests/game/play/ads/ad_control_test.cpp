// The game's ad hooks on the simulated phone: timed interstitials paced by "OnlineKey" and the
// player's moves, the rating prompt on its platform, and the level reports as the device
// receives them.
#include <gtest/gtest.h>

#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "game/play/ads/ad_control.h"
#include "game/play/level/level_control.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/services_fixture.h"

namespace game {
namespace {

// AdControl, LevelControl, ConfigMgr and AdDefine keep global state that survives a test, so the
// fixture clears it both before and after each one.
class AdControlTest : public ServicesTest {
protected:
    AdControlTest() {
        gf::SettingConfig setting;
        setting.ad_allNum = 3;
        // RatingPromptAtTheFifthOrderOnIosOnly relies on this value: the prompt is expected when
        // the fifth order completes.
        setting.appraiseNum = 5;
        gf::ConfigMgr::Instance().settingConfig = setting;
        gf::GameFrameMono::Init();  // the framework's pause state
        player.frame();
        Reset();
    }
    // Stops the control listening before its data is cleared. The pause is lifted only if one is
    // still active, so a test that ends while paused does not leave the next one frozen.
    ~AdControlTest() override {
        AdControl::I().OnDispose();
        AdControl::I().Data() = {};
        AdDefine::Clear();
        gf::ConfigMgr::Instance().settingConfig.reset();
        gf::AppSetting::EPlatformType = gf::EReleasePlatform::None;
        if (gf::GameFrameEntry::IsPauseGame()) gf::GameFrameEntry::PauseGame(false, true);
    }
    // The two step counters belong to LevelControl, so clearing AdControl's data alone would let
    // moves from one case count towards the next.
    void Reset() {
        AdControl::I().OnDispose();
        AdControl::I().Data() = {};
        AdDefine::Clear();
        LevelControl::I().curStep = 0;
        LevelControl::I().curDelayStep = 0;
    }
    // Starts the control with that online parameter ("" as the phone's unknown parameter).
    void Start(const std::string& onlineKey) {
        // The order matters: old state is cleared first, then the parameter is placed on the
        // device, and OnInit comes last because the key is parsed during startup.
        Reset();
        device->patchProfile({{"onlineParams", {{"OnlineKey", onlineKey}}}});
        AdControl::I().OnInit();
    }
    // One player move during order `order`, as the board counts it.
    static void Move(int order) {
        // The tier picks the interval between ads. Tier 2 passes the first step setting and tier 3
        // the second, while tier 1 adds no step at all, so its moves never bring an ad closer.
        auto& ad = AdControl::I();
        const int tier = ad.TimedAdTier(order);
        if (tier == 2) ad.AddStep(ad.TimedAdStep1());
        if (tier == 3) ad.AddStep(ad.TimedAdStep2());
    }
    // Ads are counted by the log line written when one is shown, so the total covers the time
    // since the log was last cleared.
    int TimedAds() {
        int n = 0;
        for (auto& l : log.lines()) n += l.find("显示定时插屏") != std::string::npos;
        return n;
    }
    // Counts matching lines, not occurrences; a line that contains the text twice still adds one.
    int Lines(const std::string& text) {
        int n = 0;
        for (auto& l : log.lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    // A member is built before the constructor body runs, so the capture also holds setup output.
    // Tests that count lines clear it after Start.
    LogCapture log;
};

TEST_F(AdControlTest, TimedInterstitialsFollowTheOnlineKeyTheOrderAndTheMoves) {
    struct Case {
        const char* onlineKey;
        int order, moves;
        bool afterReward;
        int ads;
    } cases[] = {
        {"", 4, 90, false, 0},  // no parameter: the default, switched off
        {"0_30_1_3_6_30_20", 4, 90, false, 0},
        {"1_30_1_3_6_30_20", 4, 29, false, 0},
        {"1_30_1_3_6_30_20", 4, 30, false, 1},
        {"1_30_1_3_6_30_20", 4, 60, false, 2},
        {"1_30_1_3_6_30_20", 2, 100, false, 0},    // tier 1: never
        {"1_30_1_3_6_30_20", 7, 20, false, 1},     // tier 3: every 20 moves
        {" 1 _ 30_1_3_6_30_20", 7, 40, false, 2},  // fields are trimmed
        {"1_30_1_3_6_30_20", 7, 29, true, 0},      // a reward holds the ads off 30 moves
        {"1_30_1_3_6_30_20", 7, 30, true, 1},
        {"1_10_1_1_2_5_5", 1, 5, false, 1},
        // Not seven integers: the default, switched off.
        {"1_30_1_3_6_30", 4, 90, false, 0},
        {"1_30_1_3_6_30_20_1", 4, 90, false, 0},
        {"1_30_x_3_6_30_20", 4, 90, false, 0},
        {"1__1_3_6_30_20", 4, 90, false, 0},
    };
    // Take 1_30_1_3_6_30_20 at order 4, which lies between the levels 3 and 6 and so is tier 2
    // with a step of 30: 29 moves give no ad, 30 give one and 60 give two. Order 7 is past 6 and
    // uses the step of 20. An order equal to the first level is already beyond tier 1, as the row
    // with order 1 shows.
    for (const auto& c : cases) {
        Start(c.onlineKey);
        log.clear();
        // The hold lasts 30 moves, the key's second field. At order 7 an ad would otherwise come
        // at move 20; here move 29 still has none and move 30 shows one at once, without another
        // 20 moves of waiting.
        if (c.afterReward) AdControl::I().DelayTimedAdAfterReward(c.order);
        for (int i = 0; i < c.moves; ++i) Move(c.order);
        EXPECT_EQ(TimedAds(), c.ads) << c.onlineKey << " order " << c.order << " moves " << c.moves;
    }
}

TEST_F(AdControlTest, MalformedOnlineKeysFallBackToTheDefaultWithAWarning) {
    // The keys cover too few fields, fields that are not numbers, an empty eighth field after a
    // trailing underscore, and nothing but empty fields.
    for (const char* key : {"1_30_1_3_6_30", "a_b_c_d_e_f_g", "1_30_1_3_6_30_20_", "_"}) {
        Start(key);
        // The warning quotes the key, so each round finds its own line without clearing the log in
        // between.
        EXPECT_TRUE(log.has(std::string("在线参数OnlineKey[") + key + "]不是7个整数")) << key;
        EXPECT_EQ(AdControl::I().TimedAdSwitch(), 0) << key;
        EXPECT_EQ(AdControl::I().TimedAdStep2(), 20) << key;
    }
    // Seven different numbers, so two fields read in the wrong order would show up in the
    // comparison.
    Start("1_31_2_4_7_33_22");
    auto& ad = AdControl::I();
    EXPECT_EQ((std::vector<int>{ad.TimedAdSwitch(), ad.TimedNoAdSteps(), ad.TimedNoAdFoodNum(),
                                ad.TimedAdLevel1(), ad.TimedAdLevel2(), ad.TimedAdStep1(),
                                ad.TimedAdStep2()}),
              (std::vector<int>{1, 31, 2, 4, 7, 33, 22}));
    // There are two separate fallbacks. A malformed key switches timed ads off with 0, while the
    // cleared settings read here report the switch as 1.
    AdDefine::Clear();  // never started: the properties' own fallbacks
    EXPECT_EQ(ad.TimedAdSwitch(), 1);
    EXPECT_EQ(ad.TimedAdLevel2(), 6);
}

TEST_F(AdControlTest, RatingPromptAtTheFifthOrderOnIosOnly) {
    struct Case {
        gf::EReleasePlatform platform;
        int prompts;
    } cases[] = {{gf::EReleasePlatform::RPIOS, 1}, {gf::EReleasePlatform::RPGoogle, 0}};
    for (const auto& c : cases) {
        // Set before Start so that the control is initialised on the platform under test. The
        // key's leading 0 keeps timed ads out of this test.
        gf::AppSetting::EPlatformType = c.platform;
        Start("0_30_1_3_6_30_20");
        log.clear();
        for (int order = 1; order <= 8; ++order) {
            // The second argument says whether the order finished the level, which is true only
            // for order 8. That resets the current count to 0 while the overall count stays at 8.
            gf::MsgDispatcher::SendMessage("ComOneOrder", gf::Args::Of(1001, order == 8));
            if (order == 4) {
                EXPECT_EQ(Lines("出现评价"), 0);
            }
            if (order == 5) {
                EXPECT_EQ(Lines("出现评价"), c.prompts);
            }
        }
        EXPECT_EQ(Lines("出现评价"), c.prompts) << int(c.platform);
        EXPECT_EQ(AdControl::I().AllNum(), 8);
        EXPECT_EQ(AdControl::I().CurComplteOrderNum(), 0) << "a completed level resets it";
    }
}

TEST_F(AdControlTest, OrderCountsStopGrowingAndRestartsResetTheCurrentOne) {
    Start("");
    // One below the cap, and set after Start because Start clears the data. The first order brings
    // the total to 10,000,000 and the second leaves it there, while the current count still rises
    // to 2.
    AdControl::I().Data().allCompleteOrderNum = 9'999'999;
    gf::MsgDispatcher::SendMessage("ComOneOrder", gf::Args::Of(1001, false));
    gf::MsgDispatcher::SendMessage("ComOneOrder", gf::Args::Of(1001, false));
    EXPECT_EQ(AdControl::I().AllNum(), 10'000'000);
    EXPECT_EQ(AdControl::I().CurComplteOrderNum(), 2);
    AdControl::I().ResetCurOrderNum();
    EXPECT_EQ(AdControl::I().CurComplteOrderNum(), 0);
    AdControl::I().OnDispose();
    gf::MsgDispatcher::SendMessage("ComOneOrder", gf::Args::Of(1001, false));
    EXPECT_EQ(AdControl::I().AllNum(), 10'000'000) << "no longer listening";
}

TEST_F(AdControlTest, LevelReportsReachTheDeviceInWireForm) {
    Start("");
    reports->StartMineGame();
    reports->StartGameModel(AdControl::MainLevelModel);
    // Taken after the game and its mode have been started, so their own reports are left out. The
    // mode must be started first, because the reports checked below carry its name.
    const std::size_t first = device->reports().size();
    auto& ad = AdControl::I();
    ad.ReportStartLeve(3);
    ad.ReportLevelContinue(3);  // not paused: nothing
    ad.ReportLevelPause(3);
    EXPECT_TRUE(gf::GameFrameEntry::IsPauseGame());
    // Pausing also stops scaled time, and continuing sets the scale back to 1.
    EXPECT_EQ(player.time().timeScale, 0);
    ad.ReportLevelContinue(3);
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
    EXPECT_EQ(player.time().timeScale, 1);
    ad.ReportGameQuit(3);  // not paused: nothing
    ad.ReportMilkOrBrand(RewardType::Brand, 12);
    std::vector<std::string> got;
    const auto& r = device->reports();
    // Keeps each event as its name, a space and its JSON text. Six report calls are made, but the
    // continue and the quit issued while not paused send nothing, which leaves four.
    for (std::size_t i = first; i < r.size(); ++i)
        if (r[i].method == "onNewEvent") got.push_back(r[i].args[0] + " " + r[i].args[1]);
    // An assertion, because the lines below index into the list and a shorter one would be read
    // out of bounds.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].rfind("game_start {", 0), 0u) << got[0];
    EXPECT_NE(got[0].find(R"("mode_level":3)"), std::string::npos) << got[0];
    EXPECT_EQ(got[1].rfind("game_pause {", 0), 0u) << got[1];
    EXPECT_EQ(got[2].rfind("game_continue {", 0), 0u) << got[2];
    EXPECT_NE(got[3].find(R"("activity_name":"collectcharacter")"), std::string::npos) << got[3];
    // The value 12 travels as a quoted string here, whereas mode_level above is a bare number.
    EXPECT_NE(got[3].find(R"("activity_mode1":"12")"), std::string::npos) << got[3];
    // Every report of a game mode names the mode it was played in.
    for (const auto& line : got)
        EXPECT_NE(line.find(R"("mode_name":"MainLevelModel")"), std::string::npos) << line;
    EXPECT_TRUE(log.has("上报关卡开始：, 3"));
}

}  // namespace
}  // namespace game
