// The scene-object video button: its own play cool-down, the bus's readiness status, and a
// tap on release over the object.
#include <gtest/gtest.h>

#include "framework/kernel/core/msg_dispatcher.h"
#include "tests/sdk/services/ads/video_btn_fixture.h"

namespace {

using sdk::BtnState;
using Lines = std::vector<std::string>;

using ModelVideoBtnTest = VideoBtnTest;

// The model button has a play cool-down separate from the one the UI buttons share, so a tap on
// one kind must not block the other.
TEST_F(ModelVideoBtnTest, TapOnReleasePlaysTheVideoWithItsOwnPlayCoolDown) {
    auto& model = Make<sdk::ModelVideoBtn>(1, "model");
    auto& ui = Make(4, "ui");
    Listen(model);
    ASSERT_EQ(model.ButtonState(), BtnState::Active);
    // Set after the button has been made, so that the reports checked below start with the tap.
    mark();
    model.onTapRelease();
    EXPECT_TRUE(log.has("点击OnMouseDown"));
    EXPECT_TRUE(sdk::ModelVideoBtn::IsPlayCoolDown());
    EXPECT_FALSE(sdk::UIVideoBtn::IsPlayCoolDown());
    runFor(0.5);
    // Half a second after the first tap this one is refused: it leaves the log line but adds no
    // second click to btnEvents.
    model.onTapRelease();
    EXPECT_TRUE(log.has("目前正处于视频播放CD中:"));
    runFor(4);
    EXPECT_EQ(btnEvents, (Lines{"click(true)", "play(true)"}));
    EXPECT_EQ(jsonIds(), (Lines{"video_click", "video_play", "video_success"}));
    Tap(ui);  // the UI buttons' play cool-down is not the model buttons'
    EXPECT_TRUE(sdk::UIVideoBtn::IsPlayCoolDown());

    // With the flag off, a release is ignored before its log line is written. The log is cleared
    // first because the line from the earlier tap would still match.
    model.UseThisMousDwon = false;
    log.clear();
    model.onTapRelease();
    EXPECT_FALSE(log.has("点击OnMouseDown"));
}

TEST_F(ModelVideoBtnTest, FollowsTheReadinessStatusOfTheBus) {
    auto& model = Make<sdk::ModelVideoBtn>(1, "model");
    // The rows run in order on one button and build on each other. "x" is expected to leave the
    // state set by "1", so moving it changes what it should expect.
    struct Case {
        const char* status;
        BtnState state;
        bool shown;
    } cases[] = {
        {"1", BtnState::ActiveNotClick, true},
        {"x", BtnState::ActiveNotClick, true},  // unknown: nothing
        {"2", BtnState::Active, true},
        {"0", BtnState::Hide, false},
    };
    for (const auto& c : cases) {
        gf::MsgDispatcher::SendMessage("VideoButtonStatus", gf::Args::Of(std::string(c.status)));
        EXPECT_EQ(model.ButtonState(), c.state) << c.status;
        EXPECT_EQ(model.object().activeSelf(), c.shown) << c.status;
    }
    // The last message has no expectation of its own. It checks that sending a status after the
    // button is destroyed does not reach the dead object and crash.
    eng::destroy(&model.object());
    player.frame();
    gf::MsgDispatcher::SendMessage("VideoButtonStatus", gf::Args::Of(std::string("2")));
}

TEST_F(ModelVideoBtnTest, NotClickableTapStartsNoVideo) {
    auto& model = Make<sdk::ModelVideoBtn>(1, "model");
    Listen(model);
    model.SetButtonState(BtnState::ActiveNotClick);
    mark();
    model.ClickVideoBtn();
    // Half a second falls within the click cool-down, so the second call is refused and btnEvents
    // keeps a single click(false).
    runFor(0.5);
    model.ClickVideoBtn();
    EXPECT_TRUE(log.has("目前正处于视频点击CD中"));
    runFor(4);
    EXPECT_EQ(btnEvents, Lines{"click(false)"});
    EXPECT_TRUE(sent({"showVideoStatic"}).empty());
}

}  // namespace
