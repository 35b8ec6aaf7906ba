/*
 * Checks the SDK root's feature switches and the buttons bound to them, with a scripted ads
 * component in place of the real one. A switch read through IsOpen keeps its first answer until a
 * refresh is asked for, so the tests change the script and then look at both the cached and the
 * refreshed value. Binding a button consults its switch and the click action registered so far,
 * which makes the order of start, first frame and binding matter. Toasts and native calls are
 * observed through the fixture's log.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/video_button.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

// A stand-in for the services' ads manager with scripted answers.
class ScriptedAds : public eng::Component, public AdsRootLink {
    ENG_COMPONENT(AdsManager)
public:
    bool canShow = true, ready = false;
    int canShowAsked = 0;
    // The comma operator counts the question first and then returns canShow, so a test can tell a
    // cached answer from a fresh one.
    bool IsCanShowVideo() override { return ++canShowAsked, canShow; }
    bool isVideoReady() override { return ready; }
    int GetDrawVideoButtonStatusStatic() override { return 0; }
    void ShowDrawVideoStatic() override {}
    void NotifyScreenSizeChanged() override {}
    void SetIsOpenAdsRepory(bool) override {}
    void VideoBtnResetLoaded() override {}
};

class VideoButton : public eng::Component, public IQEVVideoBtn {
    ENG_COMPONENT(VideoButton)
public:
    std::vector<BtnState> states;
    void SetButtonState(BtnState s) override { states.push_back(s); }
    void VideoBtnShow(bool) override {}
};

class SwitchesTest : public test::SdkTest {
protected:
    // Registering the type here, before a test starts the SDK, is what lets the root's object
    // carry it; Ads() finds it there and must not be called before the start.
    SwitchesTest() { player_.components().add<ScriptedAds>(); }
    ScriptedAds& Ads() { return *QEVSDKManager::Instance().SdkGameObject()->get<ScriptedAds>(); }
};

TEST_F(SwitchesTest, StateIsCachedUntilRefresh) {
    StartSdk();
    EXPECT_TRUE(IsOpen(SDKOpenFunction::AdsVideo));
    Ads().canShow = false;
    EXPECT_TRUE(IsOpen(SDKOpenFunction::AdsVideo));
    // Two reads, one question: the second IsOpen still says true although canShow is already
    // false. The extra true argument below forces the question again and the answer flips.
    EXPECT_EQ(Ads().canShowAsked, 1);
    EXPECT_FALSE(IsOpen(SDKOpenFunction::AdsVideo, true));
    EXPECT_FALSE(QEVSDKManager::Instance().GetState(static_cast<SDKOpenFunction>(30)));
    EXPECT_FALSE(QEVSDKManager::Instance().GetState(static_cast<SDKOpenFunction>(19)));
    // Without a device every native answer is the default: review mode 0 opens DesignMode.
    EXPECT_TRUE(IsOpen(SDKOpenFunction::DesignMode));
}

TEST_F(SwitchesTest, ButtonsBoundBeforeTheActionsGetNoClickAction) {
    // InitSDK without running a frame leaves a gap in which buttons can be bound while no click
    // action exists yet.
    QEVSDKManager::InitSDK();
    auto& root = QEVSDKManager::Instance();
    auto early = eng::Object::create("early");
    auto& earlyButton = early->add<eng::Button>();
    root.BindFunctionBtn(SDKOpenFunction::AdsVideo, {&earlyButton});
    EXPECT_FALSE(root.HasFunctionAction(SDKOpenFunction::AdsVideo));
    Frames(1);  // the actions are registered at the end of the first frame
    EXPECT_TRUE(root.HasFunctionAction(SDKOpenFunction::ShowPolicy));
    EXPECT_FALSE(root.HasFunctionAction(SDKOpenFunction::InstallVersion));
    auto late = eng::Object::create("late");
    auto& lateButton = late->add<eng::Button>();
    root.BindFunctionBtn(SDKOpenFunction::AdsVideo, {&lateButton});
    // The later registration is not applied to buttons bound earlier, so the early one stays
    // without a listener.
    EXPECT_EQ(earlyButton.onClick.listenerCount(), 0);
    EXPECT_EQ(lateButton.onClick.listenerCount(), 1);
    EXPECT_TRUE(late->activeSelf());
    // Bound twice: the action runs twice per click.
    BindFunctionBtn(SDKOpenFunction::AdsVideo, &lateButton);
    log_.Clear();
    lateButton.onClick.invoke();
    EXPECT_EQ(log_.Count("调用安卓showToast: msg[Sdk_NoAdsTips]"), 2);
    auto hidden = eng::Object::create("hidden");
    root.BindFunctionBtn(SDKOpenFunction::ShowShare, {&hidden->add<eng::Button>()});
    EXPECT_FALSE(hidden->activeSelf());  // no device: the share switch is off
}

TEST_F(SwitchesTest, VideoButtonStatesAndDestroyedButtonsArePruned) {
    auto& root = StartSdk();
    auto a = eng::Object::create("a");
    auto b = eng::Object::create("b");
    auto& va = a->add<VideoButton>();
    root.BindFunctionBtn(SDKOpenFunction::AdsVideo, {&va, &b->add<VideoButton>()});
    // The button of b goes away while still bound, so the next state change has to get past a dead
    // entry and still reach va.
    eng::destroy(b.get());
    root.ChangeVideoBtnState(true);
    EXPECT_EQ(va.states, std::vector<BtnState>{BtnState::Active});
    EXPECT_TRUE(IsOpen(SDKOpenFunction::VideoIsReady));
    root.ChangeVideoBtnState(false);
    EXPECT_EQ(va.states, (std::vector<BtnState>{BtnState::Active, BtnState::ActiveNotClick}));

    // With the video switch off nothing changes, not even the readiness switch.
    Ads().canShow = false;
    // The refresh is needed because the cached switch would otherwise stay open and let the state
    // change through.
    IsOpen(SDKOpenFunction::AdsVideo, true);
    root.ChangeVideoBtnState(true);
    EXPECT_EQ(va.states.size(), 2u);
    EXPECT_FALSE(IsOpen(SDKOpenFunction::VideoIsReady));
}

TEST_F(SwitchesTest, NoAdsToastOnlyWithoutAReadyVideo) {
    auto& root = StartSdk();
    root.AdsVideoFunction();
    // The language text of the key: the key itself while no language table is loaded.
    EXPECT_TRUE(log_.Has("调用安卓showToast: msg[Sdk_NoAdsTips]"));
    log_.Clear();
    // Setting the switch directly stands for a loaded video, without involving the ads script.
    root.SetSDKFunctionState(SDKOpenFunction::VideoIsReady, true);
    root.AdsVideoFunction();
    EXPECT_FALSE(log_.Has("showToast"));
    root.SetSDKFunctionState(SDKOpenFunction::VideoIsReady, false);
    QEVSDKManager::CloseAdsTips = true;
    root.AdsVideoFunction();
    EXPECT_FALSE(log_.Has("showToast"));
    // The flag is static and outlives this test, so it is put back for the tests that follow.
    QEVSDKManager::CloseAdsTips = false;
}

TEST_F(SwitchesTest, GameIdRange) {
    StartSdk();
    auto* info = AppInfoManager::Instance();
    for (int id : {3000, 5000, 2999, 5001}) {
        log_.Clear();
        info->SetGameId(id);
        // Both bounds belong to the range: 3000 and 5000 pass, 2999 and 5001 raise the toast. A
        // bad id is still sent to the native side and stored, as the two checks after the toast
        // show.
        bool bad = id < 3000 || id > 5000;
        std::string text = "GameID=[" + std::to_string(id) + "]错误";
        EXPECT_EQ(log_.Has("调用安卓showToast: msg[" + text + "]"), bad) << id;
        EXPECT_TRUE(log_.Has("调用安卓setGameId: gameId[" + std::to_string(id) + "]")) << id;
        EXPECT_EQ(gf::AppSetting::GameId, id);
    }
}

}  // namespace
}  // namespace sdk
