// The flash hint and the idle hint on the shipped level's board.
#include <gtest/gtest.h>

#include "framework/media/time/time_module.h"
#include "game/play/flash_guid_control.h"
#include "game/play/weak_guide_control.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Deals chosen cards onto the unlocked boxes of a real level and watches frame by frame when the
// hint lights them. The setup plays on to a settled board and collects the unlocked boxes, so the
// box numbers in the tests are places in that list, not on the board. A test fills the boxes,
// starts the timer and then lets time pass. A box counts as lit when the effect on its last card,
// the top one, is active.
class HintsTest : public ::testing::Test {
protected:
    HintsTest()
        : dir("hints-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, false, 4),
          player(run) {}
    void SetUp() override {
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.StartMenu()->OnStartClick();
        ASSERT_TRUE(player.Settle()) << player.Why();
        board = GameControl::I();
        for (int i = 0; i < int(board->boxes.size()); ++i)
            if (box(i).boxInfo().IsUnlock()) open.push_back(i);
        ASSERT_GE(open.size(), 3u);
    }
    Box& box(int i) { return *board->boxes[std::size_t(i)].get(); }
    // Boxes past the end of the given lists are emptied, so that no card from the level's own deal
    // can light up. The cards arrive over several frames, hence the wait until each box holds as
    // many as it was given.
    void Fill(const std::vector<std::vector<int>>& lists) {
        for (std::size_t n = 0; n < open.size(); ++n) {
            Box& b = box(open[n]);
            b.ResetBox();
            b.CardIDs() = n < lists.size() ? lists[n] : std::vector<int>{};
            b.InitCards();
        }
        ASSERT_GT(run.RunUntil(
                      [&] {
                          for (int i : open)
                              if (box(i).cards.size() != box(i).CardIDs().size()) return false;
                          return true;
                      },
                      300),
                  0);
    }
    bool Lit(int n) {
        Box& b = box(open[std::size_t(n)]);
        Card* top = b.cards.empty() ? nullptr : b.cards.back().get();
        return top && top->effectNode && top->effectNode->activeSelf();
    }
    // Seconds of game time, frame by frame.
    void Seconds(float s) {
        double end = run.player->time().time + s;
        while (run.player->time().time < end) player.Frame();
    }

    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    GameControl* board = nullptr;
    std::vector<int> open;
};

TEST_F(HintsTest, FlashLightsReadyBoxesForThreeSecondsEveryWait) {
    // Ten equal cards, nine equal cards, and ten cards whose bottom one differs. Only the first
    // box is ready.
    Fill({std::vector<int>(10, 3), std::vector<int>(9, 4), {5, 3, 3, 3, 3, 3, 3, 3, 3, 3}});
    FlashGuidControl& flash = FlashGuidControl::I();
    gf::TimeModule& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
    flash.StartTimer();
    std::size_t withOne = time.FrameTimerCount();
    int id = flash.remindTimerId;
    flash.StartTimer();  // one wait, not two
    // The timer count stays the same while the id changes: the second start replaces the running
    // timer.
    EXPECT_EQ(time.FrameTimerCount(), withOne);
    EXPECT_NE(flash.remindTimerId, id);
    const float wait = float(gf::ConfigMgr::Instance().settingConfig->remindComitCard);
    // The seconds add up. The checks fall 0.2 s before the wait ends, 0.2 s, 2.8 s and 3.2 s after
    // it, and 0.2 s after the end of the second wait.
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
    // Counted in frames, at 60 a second, because Seconds waits on game time, which stands still at
    // scale 0.
    for (int i = 0; i < int((wait + 1) * 60); ++i) player.Frame();
    EXPECT_FALSE(Lit(0));
    run.player->time().timeScale = 1;
    Seconds(wait + 0.2f);
    EXPECT_TRUE(Lit(0));
}

}  // namespace
}  // namespace game::test
