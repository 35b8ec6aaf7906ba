// The clear popup's decline button on a timeline: opened by the player it works at once and
// shows no interstitial; opened by the game it only counts refusals until it has faded in, and a
// popup that goes away first leaves no timer or fade behind.
#include "framework/media/time/time_module.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/windows/clear_remind_ui.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using MainMenu::clearRemindUI;

class PopupClear : public PopupTest {};

TEST_F(PopupClear, RejectGateOnATimeline) {
    ASSERT_DOUBLE_EQ(Settings().rejectTextShowTime, 2.0);
    struct Tap_ {
        int frame;  // after the popup opened, 60 per second
        bool closes;
    };
    struct Case {
        const char* name;
        bool player;
        std::vector<Tap_> taps;
        int interstitials;
    };
    const Case cases[] = {
        {"player", true, {{0, true}}, 0},
        {"game", false, {{0, false}, {114, false}, {156, true}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->StopClearUICoro();
        int before = run.Count("显示结算插屏");
        auto popup = c.player ? Open<clearRemindUI>(gf::Args::Of(true)) : Open<clearRemindUI>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isPlayerRequest, c.player);
        // The game is paused under the popup; the gate runs on unscaled time all the same.
        EXPECT_TRUE(gf::GameFrameEntry::IsPauseGame());
        int frame = 0;
        int countdownStarts = 0;
        for (const Tap_& t : c.taps) {
            run.Frames(t.frame - frame);
            frame = t.frame;
            bool wasTiming = board->isTiming;
            int left = board->clearUICountdown;
            Tap(popup->rejectBtn);
            if (!wasTiming && board->isTiming) ++countdownStarts;
            // A running countdown is not restarted by a later refusal.
            if (wasTiming) {
                EXPECT_EQ(board->clearUICountdown, left);
            }
            run.Frames(1);
            ++frame;
            EXPECT_EQ(IsOpen<clearRemindUI>(), !t.closes) << "tap at frame " << t.frame;
        }
        EXPECT_EQ(countdownStarts, 1);
        EXPECT_EQ(run.Count("显示结算插屏") - before, c.interstitials);
        RunClose();
        EXPECT_FALSE(IsOpen<clearRemindUI>());
        EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
        // Used or not, the closed popup starts the cool-down.
        EXPECT_TRUE(DeleteCarControl::I().isInCd);
        DeleteCarControl::I().ClearCoolDown();
    }
}

TEST_F(PopupClear, APopupClosedBeforeItsButtonShowedLeavesNoTimerBehind) {
    auto& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
    // The play hints keep timers of their own; still them so the count is the popup's.
    WeakGuideControl::I().StopTimer();
    FlashGuidControl::I().StopTimer();
    std::size_t timers = time.FrameTimerCount();
    auto popup = Open<clearRemindUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->rejectGate.TimerId(), -1);
    eng::Ref<eng::CanvasGroup> group(popup->rejectGroup);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    run.Frames(60);
    UI().Close<clearRemindUI>();
    RunClose();
    EXPECT_EQ(popup->rejectGate.TimerId(), -1);
    EXPECT_FALSE(popup->rejectGate.IsFading());
    run.Frames(120);  // past the moment the button would have faded in
    // Only the cool-down the closed popup started is left.
    EXPECT_EQ(time.FrameTimerCount(), timers + 1);
    EXPECT_NE(DeleteCarControl::I().cdTimerId, -1);
    // Nothing fired on the closed window.
    for (const auto& e : run.entries)
        EXPECT_LT(int(e.level), int(eng::LogLevel::Error)) << e.message;
    // A popup closed at the moment its fade has begun stops the fade.
    DeleteCarControl::I().ClearCoolDown();
    popup = Open<clearRemindUI>();
    ASSERT_NE(popup, nullptr);
    run.Frames(122);
    EXPECT_TRUE(popup->rejectGate.IsFading());
    UI().Close<clearRemindUI>();
    RunClose();
    EXPECT_FALSE(popup->rejectGate.IsFading());
}

TEST_F(PopupClear, CoversTheBoardWhileOpen) {
    int covered = board->openTopUINum;
    auto popup = Open<clearRemindUI>(gf::Args::Of(true));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(board->openTopUINum, covered + 1);
    EXPECT_EQ(run.Count("上报关卡暂停："), 1);
    Tap(popup->rejectBtn);
    RunClose();
    EXPECT_EQ(board->openTopUINum, covered);
    EXPECT_EQ(run.Count("上报关卡继续："), 1);
    // A popup closed while its window still loads never covered the board, so it does not
    // uncover it either.
    DeleteCarControl::I().ClearCoolDown();
    UI().Show<clearRemindUI>();
    UI().Close<clearRemindUI>();
    run.Frames(10);
    EXPECT_EQ(board->openTopUINum, covered);
}

}  // namespace
}  // namespace game::test
