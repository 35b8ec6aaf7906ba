// The stuck-tools popup over a level: refusals go to the notice popup, a magnet result empties
// the clear popup's queue, an arrange result does not, and restart starts the level again.
#include <gtest/gtest.h>

#include "framework/ui/window/ui_module.h"

#include "game/play/ads/ad_control.h"
#include "game/play/board/delete_car_control.h"
#include "game/windows/prop_remind_ui.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

using MainMenu::Tool;

// Each test gets a started level, the indices of its unlocked boxes, and a directory named after
// the test, so runs don't share saved data.
class PropRemindTest : public ::testing::Test {
protected:
    PropRemindTest()
        : dir("propremind-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, true, 17),
          player(run) {}
    void SetUp() override {
        // A failure here skips the test body, so no test goes on with a null board.
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        board = GameControl::I();
        for (int i = 0; i < int(board->boxes.size()); ++i)
            if (board->boxes[std::size_t(i)]->boxInfo().IsUnlock()) open.push_back(i);
        AdControl::I().isTestPack = true;
    }
    // Runs even when an assertion in SetUp fails, so the flag on the shared AdControl doesn't
    // carry over into the next test.
    void TearDown() override { AdControl::I().isTestPack = false; }
    std::shared_ptr<MainMenu::propRemindUI> Open() {
        auto w = run.OpenWindow<MainMenu::propRemindUI>("propRemindUI");
        EXPECT_TRUE(w) << "the stuck-tools popup opens";
        return w;
    }
    bool IsOpen() {
        return gf::GameFrameEntry::HaveModule<gf::UIModule>()->GetUI("propRemindUI") != nullptr;
    }
    // Deals the lists to the unlocked boxes in board order. A box past the end of the lists is
    // emptied: {{1, 2}, {3}} gives the first box 1, 2, the second 3 and the rest nothing.
    void Fill(const std::vector<std::vector<int>>& lists) {
        for (std::size_t n = 0; n < open.size(); ++n) {
            Box& b = *board->boxes[std::size_t(open[n])].get();
            b.ResetBox();
            b.CardIDs() = n < lists.size() ? lists[n] : std::vector<int>{};
            b.InitCards();
        }
        run.Frames(40);
    }

    // The order matters: run is built on dir's path and player on run, and they are destroyed in
    // reverse.
    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    GameControl* board = nullptr;
    std::vector<int> open;
};

TEST_F(PropRemindTest, RefusalGoesToTheNoticeNotTheBoard) {
    Fill({{1, 2}, {3}});
    auto w = Open();
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    // Without this check, a notice already open would satisfy the one after the click.
    ASSERT_EQ(ui.GetUI("noCardUI"), nullptr);
    w->OnMaskClick(Tool::Magnet);
    EXPECT_FALSE(board->isTipShowing);
    EXPECT_NE(ui.GetUI("noCardUI"), nullptr);
    EXPECT_TRUE(IsOpen());
    run.Shot("prop_remind.png");
}

TEST_F(PropRemindTest, MagnetEmptiesTheQueueArrangeLeavesIt) {
    // queueAfter counts what is left of the one entry queued before the click.
    struct Case {
        Tool tool;
        std::vector<std::vector<int>> lists;
        std::size_t queueAfter;
    } cases[] = {
        {Tool::Magnet, {std::vector<int>(10, 6)}, 0},
        {Tool::Arrange, {{1, 2}, {2, 1}}, 1},
    };
    for (const Case& c : cases) {
        Fill(c.lists);
        auto w = Open();
        // A reference, so the size checked below is that of the live queue after the click.
        auto& queue = DeleteCarControl::I().uiQuen;
        queue.insert(queue.begin(), POPUIType::settingUI);
        LevelControl& level = LevelControl::I();
        level.curDelayStep = 0;
        w->OnMaskClick(c.tool);
        EXPECT_TRUE(board->ItemIsUsing() || board->isStartFlyToCup);
        run.Frames(5);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(queue.size(), c.queueAfter);
        // The popup's tool leaves the timed-ad counters alone.
        EXPECT_EQ(level.curDelayStep, 0);
        // Arrange leaves its entry behind; the next case counts from an empty queue.
        queue.clear();
        // Flights must end before the saved lists are compared and the next Fill resets the boxes.
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        EXPECT_EQ(CardsAgainstSavedLists(), "");
    }
}

TEST_F(PropRemindTest, RestartStartsTheLevelAgainAndCloses) {
    Fill({{1, 2}, {3}});
    auto w = Open();
    // Cleared first, so that finding it true afterwards shows the restart set it.
    LevelControl::I().needAutoPutCards = false;
    w->OnRestartClick();
    run.Frames(5);
    EXPECT_FALSE(IsOpen());
    // Past the guide the level window deals once when it next opens.
    EXPECT_TRUE(LevelControl::I().needAutoPutCards);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
