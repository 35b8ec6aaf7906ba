// What the board and the controls ask of the open level-play window: the deal hint, the guide
// finger, the clear countdown, the backdrop under other windows, the deal button without
// stock, and what opening again and closing do.
#include <gtest/gtest.h>

#include "framework/ui/window/ui_module.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "game/play/guide/guide_control.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// Opens the level-play window over a started level, calls its handlers directly and reads the
// result from its outlets and from the LevelControl, GameControl and MainLevelPlayUICtrl
// singletons. The fixture builds a directory, a game run and a scripted player, and SetUp leaves
// the open window in w. The deal-hint test stands outside the fixture because it builds a fresh
// run for each table row. Where an effect takes frames, the tests run a few before checking; other
// checks follow the call at once.
class LevelPlayWindowOps : public ::testing::Test {
protected:
    // The running test's name goes into the directory name, so tests of this fixture do not share
    // files.
    LevelPlayWindowOps()
        : dir("ops-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, false, 21),
          player(run) {}
    // A failed open is fatal here, so gtest skips the test body and w is not used unset.
    void SetUp() override {
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        w = PlayWindow();
    }
    // Declaration order matters: run is built from dir.path and player from run, and destruction
    // goes the other way, with w letting go of the window first.
    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    std::shared_ptr<MainMenu::mainLevelPlayUI> w;
};

// One level per case: each board is laid out once.
TEST(LevelPlayDealHint, OnlyWithDistinctTopsRoomAndNothingToServe) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> stacks;
        bool hint;
    };
    // Parentheses give ten cards of kind 4; braces would give the two values 10 and 4.
    const std::vector<int> ten(10, 4);
    // The first row meets the conditions and the others each spoil one. In the last row the tops
    // are still 1 to 6, all different, so the full run of 4 is what holds the hint back.
    const Case cases[] = {
        {"distinct tops", {{1}, {2}, {3}, {4}, {5}, {6}}, true},
        {"two alike", {{1}, {2}, {3}, {4}, {5}, {1}}, false},
        {"one empty", {{1}, {2}, {3}, {4}, {5}, {}}, false},
        {"ten of a kind to serve", {{1}, {2}, {3}, ten, {5}, {6}}, false},
    };
    for (const Case& c : cases) {
        TempDir dir(std::string("hint-") + c.name);
        GameRun run(dir.path, false, 21);
        ScriptedPlayer player(run);
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        auto w = PlayWindow();
        GameControl& board = *GameControl::I();
        for (std::size_t i = 0; i < c.stacks.size(); ++i) {
            Box& b = *board.boxes[i];
            b.RemoveAllCards();
            b.CardIDs() = c.stacks[i];
            b.isInitOver = false;
            b.InitCards();
            ASSERT_GT(run.RunUntil([&] { return b.cards.size() == c.stacks[i].size(); }, 300), -2);
            ASSERT_EQ(b.cards.size(), c.stacks[i].size()) << c.name << " " << i;
        }
        // The finger is put away first, so the state read below comes from SetGuideDeal and not
        // from opening the window.
        w->SetGuidLig(false, GuidePos::Default);
        w->SetGuideDeal();
        // Both parts must hold for a hint: a finger shown for another guide position counts as
        // none.
        EXPECT_EQ(w->IsFingerShow() && w->CurGuideState() == GuidePos::Deal, c.hint) << c.name;
        if (!c.hint) continue;
        // The finger sits on the deal button.
        eng::Vec3 finger = w->guidFinger->object().transform().position();
        eng::Vec3 deal = w->foodTransportBtn->object().transform().position();
        EXPECT_NEAR(finger.x, deal.x, 1e-3);
        EXPECT_NEAR(finger.y, deal.y, 1e-3);
        // The run is new for this row, so a count of one also rules out the message having been
        // logged while the window opened.
        EXPECT_EQ(run.Count("满足发牌引导条件"), 1);
    }
}

TEST_F(LevelPlayWindowOps, GuideFingerClearCountdownAndBackdrop) {
    w->SetGuidLig(true, GuidePos::Garbage);
    EXPECT_TRUE(w->IsFingerShow());
    eng::Vec3 at = w->guidFinger->object().transform().position();
    // The Garbage position is measured against milkTeaCup, and on x alone; the height is taken
    // from the finger itself and checked below to stay put.
    EXPECT_NEAR(at.x, w->milkTeaCup->transform().position().x, 1e-3);
    run.Frames(3);
    EXPECT_NEAR(w->guidFinger->object().transform().position().x, at.x, 1e-3);
    EXPECT_NEAR(w->guidFinger->object().transform().position().y, at.y, 1e-3);
    // Hiding leaves the finger where it was.
    w->SetGuidLig(false, GuidePos::Default);
    EXPECT_FALSE(w->IsFingerShow());
    EXPECT_EQ(w->CurGuideState(), GuidePos::Default);
    EXPECT_NEAR(w->guidFinger->object().transform().position().x, at.x, 1e-3);

    w->SetClearFW(true, 7);
    EXPECT_TRUE(w->clearFW->activeSelf());
    std::string shown = w->timerText->text();
    EXPECT_NE(shown.find('7'), std::string::npos) << shown;
    // Hiding ignores the number passed: the text still holds the 7 set before, not 3.
    w->SetClearFW(false, 3);
    EXPECT_FALSE(w->clearFW->activeSelf());
    EXPECT_EQ(w->timerText->text(), shown);

    // The two hooks are called directly, with no second window: the first makes the backdrop fully
    // transparent, the second opaque again.
    w->BeforeOpenUI();
    EXPECT_EQ(w->bg->color().a, 0);
    w->BeforeCloseUI();
    EXPECT_EQ(w->bg->color().a, 1);
}

TEST_F(LevelPlayWindowOps, DealWithoutStockAsksForMoreCardsInsteadOfDealing) {
    LevelControl::I().SetWaitCardNum(0);
    EXPECT_EQ(w->foodTransportNum->text(), "0");
    // The count catches a deal that would start and end inside the click, which isDealing alone
    // would miss.
    int spawned = GameControl::I()->dealSpawnCount;
    w->OnDealClick();
    EXPECT_FALSE(GameControl::I()->isDealing);
    EXPECT_EQ(GameControl::I()->dealSpawnCount, spawned);
    // The extra-cards popup opens instead.
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    EXPECT_NE(ui.GetUI("foodRemindUI"), nullptr);
}

TEST_F(LevelPlayWindowOps, OpeningAgainDealsNoMoreAndClosingTidiesUp) {
    int step = LevelControl::I().curStep;
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    // Show hands back the same instance, and the frames after it give a late deal time to show up
    // in curStep or isDealing.
    EXPECT_EQ(ui.Show<MainMenu::mainLevelPlayUI>(), w);
    run.Frames(5);
    EXPECT_EQ(LevelControl::I().curStep, step);
    EXPECT_FALSE(GameControl::I()->isDealing);

    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // Checked while the window is open, so that the same question after closing proves the
    // listener was removed.
    EXPECT_TRUE(gf::MsgDispatcher::HasEventListener("StartNextOrderRefresh"));
    ui.Close<MainMenu::mainLevelPlayUI>();
    run.Frames(3);
    EXPECT_FALSE(PlayWindow());
    EXPECT_EQ(ctrl.gameMusicBgID, 0);
    EXPECT_TRUE(ctrl.materialMeshItems.empty());
    EXPECT_FALSE(gf::MsgDispatcher::HasEventListener("StartNextOrderRefresh"));
    for (const auto& b : GameControl::I()->boxes) EXPECT_FALSE(b->object().activeSelf());
    // A next order without the window changes nothing on screen and raises nothing.
    gf::MsgDispatcher::SendMessage("StartNextOrderRefresh");
    run.Frames(3);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// A cup tap during the guide's cup step waits for the flight to end the step.
TEST_F(LevelPlayWindowOps, CupTapInTheGuidesCupStepWaitsForTheFlight) {
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // Outside the cup step a tap leaves no callback waiting; this is the baseline for the second
    // tap.
    w->OnCupClick();
    EXPECT_FALSE(ctrl.HasPendingCallBacks());
    GuideControl& guide = GuideControl::I();
    // Both flags are set before the tap, and both are put back before the frames that let the
    // waiting callback and the mask clear.
    guide.SetGuideIsOver(false);
    guide.isMilkCupGuide = true;
    w->OnCupClick();
    EXPECT_TRUE(ctrl.HasPendingCallBacks());
    EXPECT_TRUE(ctrl.flyMaskIsShow);
    guide.isMilkCupGuide = false;
    guide.SetGuideIsOver(true);
    run.Frames(3);
    EXPECT_FALSE(ctrl.HasPendingCallBacks());
    EXPECT_FALSE(ctrl.flyMaskIsShow);
}

// A restart while the window is open redraws it from the level: slots of the new first order,
// the counter, the stock and the cup light off.
TEST_F(LevelPlayWindowOps, RestartWithTheWindowOpenRedrawsItFromTheLevel) {
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // Lit by hand first, so that finding it off afterwards is the restart's doing.
    ctrl.SetCupLig(true);
    LevelControl& level = LevelControl::I();
    level.RestartLevel();
    EXPECT_FALSE(ctrl.CupIsLig());
    ctrl.StopCupAudio();
    EXPECT_EQ(w->foodTransportNum->text(), std::to_string(level.WaitCardNum()));
    EXPECT_NE(w->finishRecordText->text().find("0/"), std::string::npos);
    // The ten slots are filled over frames, so the loop below waits for all of them before
    // indexing.
    ASSERT_GT(run.RunUntil([&] { return ctrl.materialMeshItems.size() == 10u; }, 60), 0);
    const std::vector<int>& order = level.CurOrderFormulationIDList;
    // Slots past the end of the order stay without a formulation: an order of three fills slots 0
    // to 2 and leaves 3 to 9 empty.
    for (std::size_t n = 0; n < 10; ++n)
        EXPECT_EQ(ctrl.materialMeshItems[n]->formulation.has_value(), n < order.size()) << n;
    EXPECT_EQ(run.Count("垃圾桶状态变更：重置false"), 1);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
