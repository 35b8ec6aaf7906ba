// When the clear popup may open: at once when nothing holds it back, after the last of the
// holding popups (settings, collection, extra cards, stuck tools) closes, never during its
// cool-down, and never from a queue that a new level or "ClearCD" emptied.
#include "framework/kernel/core/msg_dispatcher.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using MainMenu::clearRemindUI;
using T = POPUIType;

// One action and the state expected after it. Only the field that fits the kind is read: type for
// the two holder kinds, event for Event, seconds for Wait; the helpers below fill the rest with
// placeholders.
struct Step {
    enum Kind { HolderOpens, HolderCloses, Ask, CloseClear, Event, Wait } kind;
    T type = T::settingUI;
    const char* event = "";
    float seconds = 0;
    bool clearOpen = false;  // the clear popup is open (or opening) after the step
};

Step Opens(T t, bool open = false) {
    return {Step::HolderOpens, t, "", 0, open};
}
Step Closes(T t, bool open) {
    return {Step::HolderCloses, t, "", 0, open};
}
Step Ask(bool open) {
    return {Step::Ask, T::settingUI, "", 0, open};
}
Step CloseClear() {
    return {Step::CloseClear, T::settingUI, "", 0, false};
}
// Only the pointer is kept, so event must outlive the step; the cases pass string literals.
Step Send(const char* event, bool open = false) {
    return {Step::Event, T::settingUI, event, 0, open};
}
Step Wait(float s, bool open = false) {
    return {Step::Wait, T::settingUI, "", s, open};
}

class PopupQueue : public PopupTest {
protected:
    // True as soon as the UI module knows the window, even while it still loads, so a step can be
    // checked right after the request without running frames.
    bool ClearAsked() { return UI().GetUI<clearRemindUI>() != nullptr; }
    void Run(const Step& s) {
        DeleteCarControl& clear = DeleteCarControl::I();
        switch (s.kind) {
            case Step::HolderOpens:
                // No holder window is shown here: its type goes straight into the queue, and
                // HolderCloses makes the matching call by hand. That lets a case combine holders
                // in any order.
                clear.uiQuen.push_back(s.type);
                break;
            case Step::HolderCloses:
                clear.CheckHasClearUI(s.type);
                break;
            case Step::Ask:
                gf::MsgDispatcher::SendMessage("CanPopRemoveCardUI");
                break;
            case Step::CloseClear:
                // An Ask returns before the window is bound, so wait for it here; the close then
                // acts on a popup that really opened. RunClose lets it vanish before ClearAsked
                // looks.
                WaitOpen<clearRemindUI>();
                UI().Close<clearRemindUI>();
                RunClose();
                break;
            case Step::Event:
                gf::MsgDispatcher::SendMessage(s.event);
                break;
            case Step::Wait:
                // At 60 frames a second, Wait(1.5f) runs 90 frames; a fraction of a frame is cut
                // off.
                run.Frames(int(s.seconds * 60));
                break;
        }
    }
};

TEST_F(PopupQueue, SequencesWithHoldersCoolDownAndResets) {
    // Three seconds are 180 frames. In the game time case the second ask comes about 124 frames
    // after the close (4 from RunClose, 120 waited) and is refused; the third, 90 frames later at
    // about 214, opens the popup.
    Settings().clearCd = 3;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"nothing holds it back", {Ask(true)}},
        {"one holder", {Opens(T::settingUI), Ask(false), Closes(T::settingUI, true)}},
        {"the last of two holders",
         {Opens(T::settingUI), Opens(T::IllustrateUI), Ask(false), Closes(T::settingUI, false),
          Closes(T::IllustrateUI, true)}},
        {"a holder that closes without a waiting clear popup",
         {Opens(T::propRemindUI), Closes(T::propRemindUI, false), Ask(true)}},
        {"cool-down, then ClearCD",
         {Ask(true), CloseClear(), Ask(false), Send("ClearCD"), Ask(true)}},
        {"the cool-down ends in game time",
         {Ask(true), CloseClear(), Wait(2), Ask(false), Wait(1.5f), Ask(true)}},
        {"a new level empties the queue",
         {Opens(T::propRemindUI), Ask(false), Send("StartNewLevel"), Closes(T::propRemindUI, false),
          Ask(true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cdLogs = run.Count("清除界面正在CD中，无法打开");
        int asks = 0, refused = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Read before the step runs, so it is the state the request meets. A request held back
            // by a holder outside the cool-down is not counted and must not write the cool-down
            // line.
            bool cooling = DeleteCarControl::I().isInCd;
            Run(s);
            if (s.kind == Step::Ask) {
                ++asks;
                refused += cooling ? 1 : 0;
            }
            EXPECT_EQ(ClearAsked(), s.clearOpen) << "step " << i;
        }
        EXPECT_EQ(run.Count("清除界面正在CD中，无法打开") - cdLogs, refused);
        // Tidy for the next case: the popup closes, the cool-down and the queue go.
        if (ClearAsked()) Run(CloseClear());
        // Sent after the close, because closing the popup starts the cool-down that this ends.
        gf::MsgDispatcher::SendMessage("ClearCD");
        EXPECT_TRUE(DeleteCarControl::I().uiQuen.empty());
    }
    // Totals over all cases: settingUI closes twice, but in the two-holder case IllustrateUI still
    // holds, so only the one-holder case logs it.
    EXPECT_EQ(run.Count("消除界面：关闭settingUI时弹出消除界面"), 1);
    EXPECT_EQ(run.Count("消除界面：关闭IllustrateUI时弹出消除界面"), 1);
}

TEST_F(PopupQueue, TheExtraCardsPopupHoldsTheClearPopupUntilItCloses) {
    auto food = Open<MainMenu::foodRemindUI>();
    ASSERT_NE(food, nullptr);
    // The real window queues its own type on opening, which the Opens step above only imitates.
    EXPECT_EQ(DeleteCarControl::I().uiQuen, std::vector<T>{T::foodRemindUI});
    gf::MsgDispatcher::SendMessage("CanPopRemoveCardUI");
    EXPECT_FALSE(ClearAsked());
    Tap(food->reject);
    RunClose();
    EXPECT_FALSE(IsOpen<MainMenu::foodRemindUI>());
    auto clear = WaitOpen<clearRemindUI>();
    ASSERT_NE(clear, nullptr);
    // Opened by the game: the decline button waits.
    EXPECT_FALSE(clear->isPlayerRequest);
    // WaitOpen returns shortly after the window is bound, well before the button's delay has run
    // out.
    EXPECT_FALSE(clear->rejectGate.IsUsable());
    EXPECT_TRUE(DeleteCarControl::I().uiQuen.empty());
    EXPECT_EQ(run.Count("消除界面：关闭foodRemindUI时弹出消除界面"), 1);
}

}  // namespace
}  // namespace game::test
