// The flash hint and the idle hint on the shipped level's board.
#include <gtest/gtest.h>

#include "framework/media/time/time_module.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Runs the two hint timers on a real started level. Fill lays out the cards, frames advance the
// game time, and a hint is read from the top cards as a lit effect node or a shown finger. The
// waits are taken from the settings, so the tests follow a changed value. Box numbers in the tests
// are positions in the list of open boxes, not board indexes.
class HintsTest : public BoardFixture {
protected:
    HintsTest() : BoardFixture("hints-", 4) {}
    void SetUp() override {
        ASSERT_TRUE(StartLevel()) << player.Why();
        TakeBoard();
        // The tests use positions 0 to 2. A failed assertion here keeps the test body from running
        // with too few boxes.
        ASSERT_GE(open.size(), 3u);
    }
    bool Lit(int n) {
        Box& b = box(open[std::size_t(n)]);
        // An empty box or a card without an effect node counts as unlit, so callers need no checks
        // of their own.
        Card* top = b.cards.empty() ? nullptr : b.cards.back().get();
        return top && top->effectNode && top->effectNode->activeSelf();
    }
    // Seconds of game time, frame by frame.
    void Seconds(float s) {
        double end = run.player->time().time + s;
        while (run.player->time().time < end) player.Frame();
    }
};

TEST_F(HintsTest, FlashLightsReadyBoxesForThreeSecondsEveryWait) {
    // The third box also holds ten cards, but its run is nine threes over a 5, so it must stay
    // dark.
    Fill({std::vector<int>(10, 3), std::vector<int>(9, 4), {5, 3, 3, 3, 3, 3, 3, 3, 3, 3}});
    FlashGuidControl& flash = FlashGuidControl::I();
    gf::TimeModule& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
    flash.StartTimer();
    std::size_t withOne = time.FrameTimerCount();
    int id = flash.remindTimerId;
    flash.StartTimer();  // one wait, not two
    EXPECT_EQ(time.FrameTimerCount(), withOne);
    // A changed id with an unchanged timer count shows that the second start replaced the first
    // timer.
    EXPECT_NE(flash.remindTimerId, id);
    const float wait = float(gf::ConfigMgr::Instance().settingConfig->remindComitCard);
    // The steps add up: dark at wait - 0.2, lit at wait + 0.2 and wait + 2.8, dark at wait + 3.2.
    // The new wait starts at about wait + 3, so the last check falls some 0.2 s after it ends.
    struct Step {
        float seconds;
        bool ten, nine, tenOverOther;
    } timeline[] = {
        {wait - 0.2f, false, false, false},
        {0.4f, true, false, false},  // lit: only the box of ten and nothing else
        {2.6f, true, false, false},
        {0.4f, false, false, false},  // three seconds later, off, and the wait restarts
        {wait, true, false, false},
    };
    for (const Step& s : timeline) {
        Seconds(s.seconds);
        EXPECT_EQ(Lit(0), s.ten) << s.seconds;
        EXPECT_EQ(Lit(1), s.nine) << s.seconds;
        EXPECT_EQ(Lit(2), s.tenOverOther) << s.seconds;
    }
}

TEST_F(HintsTest, FlashWaitStopsAtTimeScaleZero) {
    Fill({std::vector<int>(10, 3)});
    FlashGuidControl::I().StartTimer();
    run.player->time().timeScale = 0;
    const float wait = float(gf::ConfigMgr::Instance().settingConfig->remindComitCard);
    // Counted in frames, one second beyond the wait at 60 a second, because game time stands still
    // here.
    for (int i = 0; i < int((wait + 1) * 60); ++i) player.Frame();
    EXPECT_FALSE(Lit(0));
    run.player->time().timeScale = 1;
    Seconds(wait + 0.2f);
    EXPECT_TRUE(Lit(0));
}

}  // namespace
}  // namespace game::test

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// The idle hint needs the level-play window open.
class IdleHintTest : public BoardFixture {
protected:
    IdleHintTest() : BoardFixture("idle-", 6) {}
    void SetUp() override {
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        TakeBoard();
        ASSERT_GE(open.size(), 3u);
    }
    Box& openBox(int n) { return box(open[std::size_t(n)]); }
    // Restarts the pause as a move does, then idles past it.
    void Idle() {
        // The reset drops the previous pause and its hint, so every case waits its full time from
        // here.
        WeakGuideControl::I().ResetTimer();
        WeakGuideControl::I().StarTimer();
        float wait = float(gf::ConfigMgr::Instance().settingConfig->guideRemindCardMoveTimer);
        double end = run.player->time().time + wait + 0.3;
        // The frame limit ends the loop even if game time does not advance.
        for (int i = 0; i < 5000 && run.player->time().time < end; ++i) player.Frame();
    }
    static bool Finger(Card* c) { return c && c->finger && c->finger->activeSelf(); }
    // The box must hold a card; back() on an empty list is undefined.
    Card* Top(int n) { return openBox(n).cards.back().get(); }
};

TEST_F(IdleHintTest, ReadyBoxFirstElseEqualTopsAndTheFingerFollowsTheLift) {
    WeakGuideControl& weak = WeakGuideControl::I();
    // Nine of a kind with three different tops gives no hint. Ten of a kind points at that box
    // alone. Tops 2, 4, 2 give the pair at positions 0 and 2, first and last in board order.
    struct Case {
        std::vector<std::vector<int>> lists;
        int commit, first, last;  // open-box positions, -1 none
    } cases[] = {
        {{std::vector<int>(9, 3), {5}, {4}}, -1, -1, -1},
        {{{5}, std::vector<int>(10, 3), {4}}, 1, -1, -1},
        {{{1, 2}, {4}, {5, 2}}, -1, 0, 2},
    };
    for (const Case& c : cases) {
        Fill(c.lists);
        Idle();
        EXPECT_EQ(weak.ComitCard.get(), c.commit < 0 ? nullptr : Top(c.commit));
        EXPECT_EQ(weak.FirstCard.get(), c.first < 0 ? nullptr : Top(c.first));
        EXPECT_EQ(weak.LastCard.get(), c.last < 0 ? nullptr : Top(c.last));
        if (c.commit >= 0) {
            EXPECT_TRUE(Finger(Top(c.commit)));
        }
        if (c.first >= 0) {
            EXPECT_TRUE(Finger(Top(c.first)));
            EXPECT_FALSE(Finger(Top(c.last)));
            // Both cards are fetched before the click, so the checks concern these same cards
            // whatever the click does to the boxes.
            Card* first = Top(c.first);
            Card* last = Top(c.last);
            board->ClickBox(open[std::size_t(c.first)]);
            EXPECT_FALSE(Finger(first));
            EXPECT_TRUE(Finger(last));
        }
        // Stops the hint, lets the flights end and puts the lifted card back, so the next Fill
        // starts from a resting board.
        weak.ResetTimer();
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        board->DownCurUpCard();
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
    }
}

TEST_F(IdleHintTest, NothingPastTheOrderLimitOrWhileTimeStands) {
    WeakGuideControl& weak = WeakGuideControl::I();
    Fill({{5}, std::vector<int>(10, 3)});
    run.player->time().timeScale = 0;
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    for (int i = 0; i < 15 * 60; ++i) player.Frame();
    EXPECT_EQ(weak.ComitCard.get(), nullptr);
    run.player->time().timeScale = 1;
    LevelControl& level = LevelControl::I();
    int limit = gf::ConfigMgr::Instance().settingConfig->guideRemindCardMoveLevel;
    // The limit itself still gets the hint; the first order past it does not.
    level.Data().firstLevelFirstOder = limit + 1;
    Idle();
    EXPECT_EQ(weak.ComitCard.get(), nullptr);
    level.Data().firstLevelFirstOder = limit;
    Idle();
    EXPECT_EQ(weak.ComitCard.get(), Top(1));
}

}  // namespace
}  // namespace game::test
