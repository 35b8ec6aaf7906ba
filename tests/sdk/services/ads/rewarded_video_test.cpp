/*
 * Follows a rewarded video from request to outcome. An accepted request takes a four-second lock,
 * waits 0.2 seconds of real time, raises GF_ShowAdsVideo and calls the native side. The answer
 * then goes to the one stored callback and is raised as an event. Version packages, the skip-video
 * switch and a disabled SDK each cut this path short at a different point, and the readiness tests
 * check what opens or closes the video function.
 */
#include <gtest/gtest.h>

#include "engine/bridge/bridge.h"
#include "framework/kernel/global/global_data.h"
#include "platform/device/ad_screen.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/ads/ads_fixture.h"

namespace {

using sdk::VideFlag;

class RewardedVideoTest : public AdsTest {
protected:
    // These switches are static and outlive the test object. Resetting them here rather than in
    // the test bodies also covers a test that stops early.
    ~RewardedVideoTest() override {
        gf::AppSetting::IsVersionPackage = false;
        gf::GlobalData::SetJumpVideo(false);
        gf::GlobalData::IsLookVideo = false;
    }
    // Hands the payload to the bridge as an answer and runs a frame, so callbacks and events can
    // be checked on return.
    void answer(const std::string& method, const std::string& json) {
        eng::bridge::answer("QEVSDKManager", method, json);
        player.frame();
    }
};

// The lock end is inclusive. Accepted at t0, it runs to t0 + 4: the request at 3.9 is refused, and
// the one at exactly 4.0 is accepted and moves the end to t0 + 8. A refused request does not
// extend the lock.
TEST_F(RewardedVideoTest, LockRefusesRequestsWithinFourSecondsOfTheLastAcceptedOne) {
    const double t0 = now();
    ads->ShowVide(VideFlag::Flag2, outcome("a"));  // at 0: accepted
    ads->ShowVide(VideFlag::Flag2, outcome("b"));  // same frame: refused, takes over the outcome
    EXPECT_EQ(ads->ShowVideoInterval, t0 + 4.0);
    // An outcome reads name, video flag, success. Flag2 travels as 1, so "b:1:true" is a
    // successful video delivered to b.
    runTo(t0 + 3.9);
    // The first video's outcome reached the second caller.
    EXPECT_EQ(outcomes, Lines{"b:1:true"});
    ads->ShowVide(VideFlag::Flag1, outcome("c"));  // at 3.9: refused
    runTo(t0 + 4.0);
    ads->ShowVide(VideFlag::Flag3, outcome("d"));  // at 4.0: accepted
    runFor(0.5);
    EXPECT_EQ(sent({"showVideoStatic"}), (Lines{"showVideoStatic(1)", "showVideoStatic(2)"}));
    EXPECT_EQ(count("GF_ShowAdsVideo"), 2u);
    // Added in two steps, like the lock itself: EXPECT_EQ compares doubles exactly, and t0 + 8.0
    // could round differently.
    EXPECT_EQ(ads->ShowVideoInterval, (t0 + 4.0) + 4.0);
}

TEST_F(RewardedVideoTest, AcceptedRequestWaitsAFifthOfASecondOfRealTime) {
    player.time().timeScale = 0;  // the wait counts real time
    const double t0 = now();
    ads->ShowVide(VideFlag::Flag1, outcome("a"));
    // The checks at 0.15 and 0.25 sit on either side of the 0.2 second wait, with some room for
    // the frame length.
    runTo(t0 + 0.15);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sent({"showVideoStatic"}).empty());
    runTo(t0 + 0.25);
    EXPECT_EQ(events, Lines{"GF_ShowAdsVideo"});
    EXPECT_EQ(sent({"showVideoStatic"}), Lines{"showVideoStatic(0)"});
    EXPECT_TRUE(gf::GlobalData::IsLookVideo);
    player.time().timeScale = 1;
}

TEST_F(RewardedVideoTest, AfterVideoPayloadsReachTheStoredCallbackAndTheEvent) {
    // Here "0" means success, the reverse of the interstitial answer, where "1" means opened. A
    // missing or empty result is a failure, and text that does not parse gives an empty flag as
    // well as a failure.
    struct Case {
        const char* payload;
        const char* outcome;
        const char* event;
    } cases[] = {
        {R"({"videoFlag":"1","result":"0"})", "r:1:true", "GF_AdsPlayCallBack(true)"},
        {R"({"videoFlag":"1","result":"1"})", "r:1:false", "GF_AdsPlayCallBack(false)"},
        {R"({"videoFlag":"2"})", "r:2:false", "GF_AdsPlayCallBack(false)"},
        {R"({"videoFlag":"0","result":""})", "r:0:false", "GF_AdsPlayCallBack(false)"},
        {"not json", "r::false", "GF_AdsPlayCallBack(false)"},
    };
    LogCapture log;
    ads->ShowVide(VideFlag::Flag2, outcome("r"));
    // Gets past the 0.2 second wait, so the request's own GF_ShowAdsVideo is already out and can't
    // mix with the events checked per row.
    runFor(0.25);
    // Every answer goes to the same stored callback: it is never cleared.
    for (const auto& c : cases) {
        events.clear();
        outcomes.clear();
        // Each answer clears the flag, so it is raised again for every row.
        gf::GlobalData::IsLookVideo = true;
        answer("afterVideo", c.payload);
        EXPECT_EQ(outcomes, Lines{c.outcome}) << c.payload;
        EXPECT_EQ(events, Lines{c.event}) << c.payload;
        EXPECT_FALSE(gf::GlobalData::IsLookVideo);
    }
    EXPECT_TRUE(log.has("Ads:解析视频回调：videoFlag[1] result[0] "));
}

TEST_F(RewardedVideoTest, PackagesWithoutANativeVideo) {
    struct Case {
        const char* what;
        bool versionPackage, jumpVideo;
        // Both rows succeed without a native video but differ in the lock: a version package
        // accepts a second request after 0.25 seconds, while the skip-video switch holds it for
        // the full 4.
        double secondAcceptedAfter;  // when a second request is accepted
    } cases[] = {
        {"version package: success at once, lock released", true, false, 0.25},
        {"debug skip-video switch: success at once, lock stays", false, true, 4.0},
    };
    for (const auto& c : cases) {
        gf::AppSetting::IsVersionPackage = c.versionPackage;
        gf::GlobalData::SetJumpVideo(c.jumpVideo);
        runFor(4.0);  // past any earlier lock
        events.clear();
        outcomes.clear();
        mark();
        const double t0 = now();
        ads->ShowVide(VideFlag::Flag1, outcome("p"));
        // The 0.2 second wait still applies; only the native call is left out.
        runTo(t0 + 0.25);
        EXPECT_EQ(outcomes, Lines{"p:0:true"}) << c.what;
        EXPECT_EQ(events, Lines{"GF_ShowAdsVideo"}) << c.what;
        EXPECT_TRUE(sent({"showVideoStatic"}).empty()) << c.what;
        runTo(t0 + c.secondAcceptedAfter);
        ads->ShowVide(VideFlag::Flag1, outcome("q"));
        runFor(0.25);
        // One event from p and one from q. A refused q would leave the count at 1.
        EXPECT_EQ(count("GF_ShowAdsVideo"), 2u) << c.what;
    }
}

// A status of "2" opens the function and "1" closes it, and the event passes the status on
// unchanged.
TEST_F(RewardedVideoTest, ReadinessAnswerSwitchesTheVideoFunction) {
    answer("setVideoButtonStatus", R"({"status":"2"})");
    EXPECT_TRUE(sdk::IsOpen(sdk::SDKOpenFunction::VideoIsReady));
    answer("setVideoButtonStatus", R"({"status":"1"})");
    EXPECT_FALSE(sdk::IsOpen(sdk::SDKOpenFunction::VideoIsReady));
    EXPECT_EQ(events, (Lines{"VideoButtonStatus(2)", "VideoButtonStatus(1)"}));

    LogCapture log;
    gf::AppSetting::IsVersionPackage = true;
    events.clear();
    answer("setVideoButtonStatus", R"({"status":"2"})");
    EXPECT_TRUE(events.empty());
    // The function is still closed from the earlier "1". In a version package the answer is logged
    // and then dropped, so "2" neither opens it nor raises an event.
    EXPECT_FALSE(sdk::IsOpen(sdk::SDKOpenFunction::VideoIsReady));
    EXPECT_TRUE(log.has("Ads:收到插件视频按钮状态：status[2]"));
    EXPECT_FALSE(log.has("发送按钮状态到业务层"));
}

TEST_F(RewardedVideoTest, ReadinessAsksTheNativeSideOnlyWhileTheDesignSwitchIsOpen) {
    EXPECT_TRUE(ads->isVideoReady());
    device->patchProfile({{"values", {{"isVideoReadyStatic", false}}}});
    EXPECT_FALSE(ads->isVideoReady());
    // The device now says ready, but a design mode of 1 closes the switch, and that decides the
    // result.
    device->patchProfile({{"values", {{"isVideoReadyStatic", true}, {"getDesignModeStatic", 1}}}});
    EXPECT_FALSE(sdk::IsOpen(sdk::SDKOpenFunction::DesignMode, true));
    EXPECT_FALSE(ads->isVideoReady());
    gf::AppSetting::IsVersionPackage = true;
    // A version package reports ready even with the design switch closed, so this check has to
    // come before the switch.
    EXPECT_TRUE(ads->isVideoReady());
    EXPECT_TRUE(ads->IsCanShowVideo());
}

TEST_F(RewardedVideoTest, WithTheSdkOffNothingIsShownAndTheLockStillEnds) {
    gf::AppSetting::IsIgnoreSDK = true;
    const double t0 = now();
    ads->ShowVide(VideFlag::Flag1, outcome("a"));
    runTo(t0 + 3.9);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(gf::GlobalData::IsLookVideo);  // no answer ever comes
    EXPECT_TRUE(sent({"showVideoStatic"}).empty());
    // The lock ends by the clock, not by an answer, so the second request is accepted although the
    // first never finished.
    runTo(t0 + 4.0);
    ads->ShowVide(VideFlag::Flag1, outcome("b"));
    runFor(0.25);
    EXPECT_EQ(count("GF_ShowAdsVideo"), 2u);
    gf::AppSetting::IsIgnoreSDK = false;
}

TEST_F(RewardedVideoTest, BridgeLinesOfTheVideoCalls) {
    LogCapture log;
    ads->ShowVide(VideFlag::Flag2, outcome("a"));
    runFor(0.25);
    ads->RequestVideoStatic(1);
    ads->IsCustomVideoReadyStatic(2);
    ads->GetVideoStatus();
    // One call can leave two lines, one from the proxy layer and one from the Android layer, and
    // the texts must match to the character, including the double space after showVideoStatic.
    for (const char* line :
         {"调用安卓showVideoStatic:  flag[1]", "调用安卓requestVideoStatic: flag[1]",
          "调用代理层requestVideoStatic:flag[1]",
          "调用安卓isCustomVideoReadyStatic:: flag[2] 返回值为：[True]",
          "调用代理层isCustomVideoReadyStatic:flag[2] 结果为:[True]",
          "调用安卓getVideoStatus::  返回值为：[2]"})
        EXPECT_TRUE(log.has(line)) << line;
}

}  // namespace
