/*
 * Drives interstitials and banners through the fixture's ads object and compares three records:
 * the calls sent to the device, the events raised, and the log lines. Device readings are patched
 * into its profile. Answers are either injected through the bridge, to try odd payloads, or left
 * to the simulated device, which replies as time runs. Requests that pause also change the
 * player's time scale, so those tests step a clock that keeps moving while game time stands still.
 */
#include <gtest/gtest.h>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "engine/ui/events.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/ads/ads_fixture.h"

namespace {

class InterstitialTest : public AdsTest {
protected:
    // Sets the run time the device reports without moving the clock, so a test can jump from 60 to
    // 120 seconds at once.
    void useTime(int seconds) {
        device->patchProfile({{"values", {{"getDurationTimeStatic", seconds}}}});
    }
    // Runs one frame after handing over the answer, so a test may check its listeners as soon as
    // this returns.
    void answer(const std::string& method, const std::string& json = {}) {
        eng::bridge::answer("QEVSDKManager", method, json);
        player.frame();
    }
};

TEST_F(InterstitialTest, NoInterstitialBeforeTheFirstUseTime) {
    LogCapture log;
    // The limit is inclusive: 60 < 120 is refused, while a run time of exactly 120 is accepted
    // below.
    ads->FirstInterstTimes = 120;
    useTime(60);
    ads->ShowInterstNew("ComOrderInsertAD", false);
    EXPECT_TRUE(
        log.has("Ads:App运行时长为[60],设置的插屏第一次显示时间为[120] 是否显示插屏[False]"));
    // A refusal comes before both the event and the native call, so neither record may hold
    // anything.
    EXPECT_TRUE(sent({"showInterstitialResult"}).empty());
    EXPECT_TRUE(events.empty());

    useTime(120);
    ads->ShowInterstNew("ComOrderInsertAD", false);
    EXPECT_EQ(events, Lines{"GF_ShowInterst"});
    // The last argument is the mtype: 0 from ShowInterstNew, 1 from ShowTimerInterst.
    EXPECT_EQ(sent({"showInterstitialResult"}),
              Lines{"showInterstitialResult(SDKTest|ComOrderInsertAD|0)"});
    EXPECT_TRUE(
        log.has("调用代理层showInterstitialResult:game[SDKTest]interName[ComOrderInsertAD]"
                "mtype[0] 结果为:[True]"));
}

TEST_F(InterstitialTest, ReadinessQuerySendsTheEventEvenWhenNothingIsReady) {
    device->patchProfile({{"values", {{"isInterstitialReadyStatic", false}}}});
    EXPECT_FALSE(ads->IsCanShowInters());
    EXPECT_FALSE(ads->IsCanShowTimerInters());
    // Both queries raise the event although both return false, so listeners can't take
    // GF_ShowInterst as proof that an interstitial was shown.
    EXPECT_EQ(events, (Lines{"GF_ShowInterst", "GF_ShowInterst"}));
    EXPECT_EQ(sent({"isInterstitialReadyStatic"}), (Lines{"isInterstitialReadyStatic(SDKTest|0)",
                                                          "isInterstitialReadyStatic(SDKTest|1)"}));
}

TEST_F(InterstitialTest, PausedTimedInterstitialStopsGameTimeAndInputForHalfASecond) {
    // The pause switches off the object that carries the event system, so one has to exist before
    // the request for the input checks to mean anything.
    eng::Object& input = *eng::Object::create("EventSystem").get();
    input.add<eng::EventSystem>();
    // Starting from 0.5 tells a fixed restore to 1 apart from a restore of the earlier scale.
    player.time().timeScale = 0.5f;
    LogCapture log;
    const double t0 = now();
    ads->ShowTimerInterst("TimedInsertAD", true);
    EXPECT_EQ(sent({"showInterstitialResult"}),
              Lines{"showInterstitialResult(SDKTest|TimedInsertAD|1)"});
    EXPECT_EQ(player.time().timeScale, 0.f);
    EXPECT_FALSE(input.activeSelf());
    // Read after the pause has begun. The half second has to be counted in real time, because with
    // a time scale of 0 a wait in game time would never end.
    const double gameTime = player.time().time;
    runTo(t0 + 0.45);
    EXPECT_EQ(player.time().time, gameTime);  // the game stands still
    EXPECT_FALSE(input.activeSelf());
    runTo(t0 + 0.55);
    EXPECT_EQ(player.time().timeScale, 1.f);  // 1, whatever it was before
    EXPECT_TRUE(input.activeSelf());
    EXPECT_TRUE(log.has("暂停游戏---开始"));
    EXPECT_TRUE(log.has("激活游戏---开始 "));
}

// Pauses are not counted or merged. The first runs from 0 to 0.5 and the second from 0.3 to 0.8,
// yet at 0.55 the scale is already 1, because the first routine restores it without regard to the
// second.
TEST_F(InterstitialTest, OverlappingPausesEachRestoreWhenTheirOwnHalfSecondEnds) {
    const double t0 = now();
    ads->ShowInterstNew("ReviveInsertAD", true);
    runTo(t0 + 0.3);
    ads->ShowInterstNew("ComOrderInsertAD", true);
    runTo(t0 + 0.55);
    EXPECT_EQ(player.time().timeScale, 1.f);  // the earlier routine ended
    EXPECT_EQ(sent({"showInterstitialResult"}).size(), 2u);
}

TEST_F(InterstitialTest, NoPauseWithoutReadinessOrWithTheSdkOff) {
    device->patchProfile({{"values", {{"isInterstitialReadyStatic", false}}}});
    // ShowInterstNew asks for readiness first, so a device that is not ready leaves the time scale
    // alone.
    ads->ShowInterstNew("ReviveInsertAD", true);
    EXPECT_EQ(player.time().timeScale, 1.f);
    // The older form pauses without asking, even with the SDK off.
    gf::AppSetting::IsIgnoreSDK = true;
    ads->ShowInterst(true);
    EXPECT_EQ(player.time().timeScale, 0.f);
    EXPECT_TRUE(sent({"showInterstitialStatic"}).empty());
    gf::AppSetting::IsIgnoreSDK = false;
    // The restore depends only on time passing: no native call was made, so no answer could have
    // ended this pause.
    runFor(0.55);
    EXPECT_EQ(player.time().timeScale, 1.f);
}

TEST_F(InterstitialTest, OpenedAndClosedAnswersReachTheListeners) {
    Lines heard;
    // Kept in a variable because the same handler must be given to RemoveInterstPlayCallBack at
    // the end of the test.
    sdk::AdsManager::InterstPlayHandler opened = [&](bool ok) {
        heard.push_back(ok ? "opened" : "not opened");
    };
    ads->AddInterstPlayCallBack(opened);
    ads->AddInterstCloseCallBack([&] { heard.push_back("closed"); });
    // Only a result of "1" counts as opened. A missing key or text that is not JSON still reaches
    // the listener, as false, instead of being dropped.
    struct Case {
        const char* payload;
        const char* heard;
    } cases[] = {{R"({"result":"1"})", "opened"},
                 {R"({"result":"0"})", "not opened"},
                 {"{}", "not opened"},
                 {"oops", "not opened"}};
    for (const auto& c : cases) {
        heard.clear();
        answer("showInterstitialResult", c.payload);
        EXPECT_EQ(heard, Lines{c.heard}) << c.payload;
    }
    heard.clear();
    answer("showInterstitialClose");
    EXPECT_EQ(heard, Lines{"closed"});
    ads->RemoveInterstPlayCallBack(opened);
    heard.clear();
    answer("showInterstitialResult", R"({"result":"1"})");
    EXPECT_TRUE(heard.empty());
}

// No answer is injected here: the device opens the interstitial within 0.2 seconds and closes it
// by 3.2 seconds, in that order.
TEST_F(InterstitialTest, TheDeviceShowsTheInterstitialAndAnswersOpenThenClose) {
    Lines heard;
    ads->AddInterstPlayCallBack([&](bool ok) { heard.push_back(ok ? "opened" : "not opened"); });
    ads->AddInterstCloseCallBack([&] { heard.push_back("closed"); });
    ads->ShowInterstNew("ComOrderInsertAD", false);
    runFor(0.2);
    EXPECT_EQ(heard, Lines{"opened"});
    runFor(3.0);
    EXPECT_EQ(heard, (Lines{"opened", "closed"}));
}

TEST_F(InterstitialTest, BannerCallsAndTheirLines) {
    LogCapture log;
    ads->ShowBanner(2, true);
    ads->HideBanner();
    ads->ShowBannerStatic(1);
    EXPECT_EQ(ads->GetBannerSizeScale(2), 1.f);
    // The two ways of showing a banner share one native name and differ in their arguments:
    // position and filter flag, or position alone.
    EXPECT_EQ(sent({"showBannerStatic", "hideBannerStatic", "getBannerSizeScale"}),
              (Lines{"showBannerStatic(2|True)", "hideBannerStatic()", "showBannerStatic(1)",
                     "getBannerSizeScale(2)"}));
    for (const char* line : {"调用安卓showBannerStatic: pos[2]filterHighMemorySDK[True]",
                             "调用安卓hideBannerStatic: ", "调用安卓showBannerStatic: pos[1]",
                             "调用安卓getBannerSizeScale:: pos[2] 返回值为：[1]"})
        EXPECT_TRUE(log.has(line)) << line;
}

}  // namespace
