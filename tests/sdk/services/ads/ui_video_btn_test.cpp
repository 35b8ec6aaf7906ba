// Rewarded-video buttons on the simulated device: taps replayed through the event system, the
// cool-downs, the click event that may stop a video, the outcome and its reports.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/core.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/services/ads/qev_video_btn.h"
#include "tests/sdk/services/ads/video_btn_fixture.h"

namespace {

using sdk::BtnState;
using Lines = std::vector<std::string>;

class UIVideoBtnTest : public VideoBtnTest {
protected:
    // The seconds a cool-down line reports (the number behind the text), or -1.
    double SecondsIn(const std::string& text) {
        for (auto& l : log.lines()) {
            auto at = l.find(text);
            if (at != std::string::npos) return std::atof(l.c_str() + at + text.size());
        }
        return -1;
    }
    // Counts matching lines, so a text that occurs twice in one line counts once.
    int LineCount(const std::string& text) {
        int n = 0;
        for (auto& l : log.lines()) n += l.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(UIVideoBtnTest, ActiveTapPlaysTheVideoAndReportsItsSuccess) {
    auto& button = Make(1);
    Listen(button);
    int ordinary = 0;
    // The button's ordinary click listeners are counted separately from the click and play events
    // that Listen records.
    button.onClick.addListener([&] { ++ordinary; });
    ASSERT_EQ(button.ButtonState(), BtnState::Active);
    mark();
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(btnEvents, Lines{"click(true)"});
    EXPECT_EQ(ordinary, 1);
    EXPECT_TRUE(sdk::UIVideoBtn::IsPlayCoolDown());
    runFor(4);
    EXPECT_EQ(btnEvents, (Lines{"click(true)", "play(true)"}));
    EXPECT_EQ(sent({"showVideoStatic"}), Lines{"showVideoStatic(1)"});
    // The click is reported at the tap, the play when the video starts and the success only after
    // the answer, hence the four-second run.
    EXPECT_EQ(jsonIds(), (Lines{"video_click", "video_play", "video_success"}));
    EXPECT_EQ(labelEvents(),
              (Lines{"onEvent(videoalive|milktea|1)", "onEvent(videoalive_milktea|revive|1)"}));
    EXPECT_EQ(sent({"trackVideoStatic"}),
              (Lines{"trackVideoStatic(3)", "trackVideoStatic(1)", "trackVideoStatic(2)"}));
}

TEST_F(UIVideoBtnTest, PlayCoolDownIsSharedByEveryButtonForFiveSeconds) {
    auto& first = Make(1, "first");
    auto& other = Make(4, "other");
    // Only the second button is listened to, so the accepted tap on the first does not show up in
    // btnEvents.
    Listen(other);
    const double t0 = now();
    Tap(first);
    runTo(t0 + 0.5);
    Tap(first);
    EXPECT_NEAR(SecondsIn("目前正处于视频播放CD中:"), 4.5, 0.06);
    // Without this, SecondsIn would find the earlier line again and return 4.5.
    log.clear();
    runTo(t0 + 4.9);
    Tap(other);
    EXPECT_NEAR(SecondsIn("目前正处于视频播放CD中:"), 0.1, 0.06);
    EXPECT_TRUE(btnEvents.empty()) << "a refused tap raises no event";
    runTo(t0 + 5.1);
    Tap(other);
    EXPECT_EQ(btnEvents, Lines{"click(true)"});
    runFor(4);
    EXPECT_EQ(sent({"showVideoStatic"}), (Lines{"showVideoStatic(1)", "showVideoStatic(2)"}));
    // An unlock row with a label: its own label events.
    EXPECT_EQ(labelEvents().back(), "onEvent(videounlock_milktea|unlock|1)");
}

// A tap in this state still counts as a click: it is reported and runs the listeners, but starts
// only the click cool-down of about one second. At 0.5 seconds 0.5 remain and the tap is dropped
// whole; at 1.1 it is taken again.
TEST_F(UIVideoBtnTest, NotClickableTapReportsRunsListenersAndStartsNoVideo) {
    auto& button = Make(1);
    Listen(button);
    int ordinary = 0;
    button.onClick.addListener([&] { ++ordinary; });
    button.SetButtonState(BtnState::ActiveNotClick);
    mark();
    const double t0 = now();
    Tap(button);
    runTo(t0 + 0.5);
    Tap(button);
    EXPECT_NEAR(SecondsIn("目前正处于视频点击CD中"), 0.5, 0.06);
    EXPECT_EQ(btnEvents, Lines{"click(false)"});
    EXPECT_EQ(ordinary, 1);
    // The shared play cool-down must stay untouched, or a button that can't play would block the
    // others.
    EXPECT_FALSE(sdk::UIVideoBtn::IsPlayCoolDown());
    runTo(t0 + 1.1);
    Tap(button);  // the click cool-down is over
    EXPECT_EQ(btnEvents, (Lines{"click(false)", "click(false)"}));
    runFor(4);
    EXPECT_TRUE(sent({"showVideoStatic"}).empty());
    EXPECT_EQ(jsonIds(), (Lines{"video_click", "video_click"}));
}

TEST_F(UIVideoBtnTest, AClickListenerThatLeavesActiveStopsTheVideoOfThatTap) {
    auto& button = Make(1);
    auto& other = Make(4, "other");
    Listen(button);
    // The state is looked at again after the click event. The tap begins as Active and reports
    // click(true), then this listener changes the state, and neither the video nor the play
    // cool-down starts.
    button.AddVideoBtnEvent([&](bool) { button.SetButtonState(BtnState::ActiveNotClick); });
    mark();
    Tap(button);
    runFor(4);
    EXPECT_EQ(btnEvents, Lines{"click(true)"}) << "no outcome without a video";
    EXPECT_TRUE(sent({"showVideoStatic"}).empty());
    EXPECT_FALSE(sdk::UIVideoBtn::IsPlayCoolDown());
    Tap(other);
    EXPECT_TRUE(sdk::UIVideoBtn::IsPlayCoolDown()) << "another button may play at once";
}

TEST_F(UIVideoBtnTest, FailedVideoReportsTheFailure) {
    // A video result of "1" is a failure; success is "0".
    device->patchProfile({{"ads", {{"videoResult", "1"}}}});
    auto& button = Make(1);
    Listen(button);
    mark();
    Tap(button);
    runFor(4);
    EXPECT_EQ(btnEvents, (Lines{"click(true)", "play(false)"}));
    EXPECT_EQ(jsonIds(), (Lines{"video_click", "video_play", "video_fail"}));
    // The label events belong to a successful video only, while the JSON reports cover both
    // outcomes.
    EXPECT_TRUE(labelEvents().empty());
}

TEST_F(UIVideoBtnTest, ShowingAgainWithinHalfASecondOfGameTimeIsIgnored) {
    auto& button = Make(1);
    // Waking the button also starts the guard; a full second lets it run out before the counting
    // begins.
    runFor(1);
    mark();
    button.object().setActive(false);
    button.object().setActive(true);  // shown at t: the guard runs to t + 0.5
    button.object().setActive(false);
    button.object().setActive(true);
    // Two showings within the same guard: the first reports video_show, the second only logs the
    // refusal.
    EXPECT_EQ(LineCount("激励视频多次激活，CD未好"), 1);
    EXPECT_EQ(jsonIds(), Lines{"video_show"});
    player.time().timeScale = 0;  // the guard counts game time
    // With the time scale at 0, a second of real time takes nothing off the guard, so the next
    // showing is refused too.
    runFor(1);
    button.object().setActive(false);
    button.object().setActive(true);
    EXPECT_EQ(LineCount("激励视频多次激活，CD未好"), 2);
    player.time().timeScale = 1;
    // 0.6 seconds of game time exceed the 0.5 second guard, so the fourth showing is the second
    // one to be reported.
    runFor(0.6);
    button.object().setActive(false);
    button.object().setActive(true);
    EXPECT_EQ(jsonIds(), (Lines{"video_show", "video_show"}));
}

// A row of this kind keeps its button hidden until CheckCanShowVideo is called, which then sets
// visibility and state from the readiness at that moment.
TEST_F(UIVideoBtnTest, ConditionRowShowsOnlyWhenAVideoIsReady) {
    auto& button = Make(3);
    EXPECT_FALSE(button.object().activeSelf()) << "hidden after wake-up";
    mark();
    EXPECT_TRUE(button.CheckCanShowVideo());
    EXPECT_TRUE(button.object().activeSelf());
    EXPECT_EQ(button.ButtonState(), BtnState::Active);
    EXPECT_EQ(sent({"trackVideoStatic"}), (Lines{"trackVideoStatic(1)", "trackVideoStatic(2)"}));
    device->patchProfile({{"values", {{"isVideoReadyStatic", false}}}});
    mark();
    EXPECT_FALSE(button.CheckCanShowVideo());
    EXPECT_FALSE(button.object().activeSelf());
    EXPECT_EQ(button.ButtonState(), BtnState::ActiveNotClick);
    // A failed check sends only the 1; the 2 follows only when a video is ready.
    EXPECT_EQ(sent({"trackVideoStatic"}), Lines{"trackVideoStatic(1)"});
}

TEST_F(UIVideoBtnTest, RowsDecideWhetherTheButtonExists) {
    auto& missing = Make(99, "missing");
    // An ID without a row hides the button, and later state changes are ignored so that nothing
    // can bring it back without data.
    EXPECT_FALSE(missing.object().activeSelf());
    missing.SetButtonState(BtnState::Active);  // no row: ignored
    EXPECT_EQ(missing.ButtonState(), BtnState::Hide);

    auto& button = Make(1);
    // Setting the same ID again only logs a line. A different ID takes over the report name of its
    // row, unless SetVideoBtnData has supplied custom data.
    button.ResetVideoBtnData(1);
    EXPECT_EQ(LineCount("设置的ID与已有的ID是一样的=[1]"), 1);
    button.ResetVideoBtnData(4);
    EXPECT_EQ(button.ReportName(), "unlock");
    button.SetVideoBtnData("custom", "a", "b");
    button.ResetVideoBtnData(2);
    EXPECT_EQ(button.ReportName(), "custom") << "custom report data is kept";
    EXPECT_TRUE(button.object().activeSelf());
    button.SetButtonState(BtnState::Hide);
    EXPECT_FALSE(button.object().activeSelf());
    EXPECT_FALSE(Tap(button)) << "a hidden button takes no tap";
}

TEST_F(UIVideoBtnTest, MultipleShowRowRepeatsItsReadinessReportsAfterEveryVideo) {
    auto& button = Make(2);
    // The Ready report comes about a second after the button appears, so the mark below leaves
    // that first round out.
    runFor(1.1);
    ASSERT_EQ(button.ReportState(), sdk::BtnReportState::Ready);
    mark();
    Tap(button);
    // Stops just after the video ends, while the state is back at None and the next Ready, about a
    // second later, is still to come.
    runFor(3.4);  // the video ends at about 3.3 s
    EXPECT_EQ(button.ReportState(), sdk::BtnReportState::None);
    runFor(1.1);
    EXPECT_EQ(button.ReportState(), sdk::BtnReportState::Ready);
    // The 3 belongs to the tap; the 1 and 2 are the readiness reports repeated after the video.
    EXPECT_EQ(sent({"trackVideoStatic"}),
              (Lines{"trackVideoStatic(3)", "trackVideoStatic(1)", "trackVideoStatic(2)"}));
    // No label: only the game-wide success event.
    EXPECT_EQ(labelEvents(), Lines{"onEvent(videoreward|milktea|1)"});
}

TEST_F(UIVideoBtnTest, AnAnswerAfterTheButtonIsGoneStillReports) {
    auto& button = Make(1);
    Listen(button);
    mark();
    Tap(button);
    // Destroyed before the 0.2 second wait of the request is over. The video still runs and its
    // reports are still sent, so they can't depend on the button being alive; only the button's
    // own play event is missing.
    eng::destroy(&button.object());
    runFor(4);
    EXPECT_EQ(btnEvents, Lines{"click(true)"});
    EXPECT_EQ(jsonIds(), (Lines{"video_click", "video_play", "video_success"}));
}

TEST_F(UIVideoBtnTest, EveryInitSdkRereadsTheTable) {
    // Making a button loads the table. InitSDK must drop the loaded state, or later buttons would
    // go on using the old rows.
    Make(1);
    EXPECT_TRUE(sdk::VideoBtnManager::IsLoaded());
    sdk::QEVSDKManager::InitSDK();
    EXPECT_FALSE(sdk::VideoBtnManager::IsLoaded());
}

// Each tap goes to one list at most: onClick when Active, TSonClick when not clickable, and
// neither when hidden.
TEST_F(UIVideoBtnTest, StateRoutedButtonSendsTapsByState) {
    struct Case {
        BtnState state;
        int ordinary, other;
    } cases[] = {
        {BtnState::Active, 1, 0}, {BtnState::ActiveNotClick, 0, 1}, {BtnState::Hide, 0, 0}};
    for (const auto& c : cases) {
        auto object = eng::Object::create("routed");
        auto& button = object->add<sdk::QEVVideoBtn>();
        int ordinary = 0, other = 0;
        button.onClick.addListener([&] { ++ordinary; });
        button.TSonClick().addListener([&] { ++other; });
        button.SetButtonState(c.state);
        Tap(button);
        EXPECT_EQ(ordinary, c.ordinary) << int(c.state);
        EXPECT_EQ(other, c.other) << int(c.state);
        // Removes the button before the next row, so a later tap meets only the button made for
        // its own row.
        eng::destroy(object.get());
    }
}

}  // namespace
