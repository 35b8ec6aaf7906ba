// The box overlays and ingredient slots of the level-play window: faces and taps per lock state,
// the video-unlock mask, the simulated video that opens a box, and the slot colours.
#include <gtest/gtest.h>

#include "framework/kernel/config/config_mgr.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/play/guide/event_permeate.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// The shipped board: boxes 0-5 open, 6 and 7 open with orders 2 and 4, 8 by video, 9 by the
// level pass.
constexpr int kOrderBox = 6, kVideoBox = 8, kPassBox = 9;

// Each test plays its own game in a folder named after the test, so saved progress from one test
// can't decide the lock states of another.
class LevelPlayItemsTest : public ::testing::Test {
protected:
    LevelPlayItemsTest()
        : dir("items-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, false, 21),
          player(run) {}
    void SetUp() override {
        // The cool-down is reset through a static call, so it isn't tied to one fixture; a video
        // started in an earlier test could otherwise affect this one's tap.
        sdk::UIVideoBtn::ResetPlayCoolDown();
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    }
    // Cleared here, not at the end of the test that sets it, because TearDown also runs after a
    // failed ASSERT has left the test body early.
    void TearDown() override { AdControl::I().isTestPack = false; }
    CardsItem& item(int i) { return *MainLevelPlayUICtrl::I().cardsItems[std::size_t(i)]; }
    GameControl& board() { return *GameControl::I(); }
    // Lifts the top run of an open box that has cards.
    int LiftSome() {
        // Takes the first of boxes 0 to 5 that holds cards and returns its index, or -1 when all
        // six are empty, which callers catch with ASSERT_GE.
        for (int s = 0; s < 6; ++s)
            if (!board().boxes[std::size_t(s)]->cards.empty()) {
                board().ClickBox(s);
                run.RunUntil(
                    [&] { return board().boxes[std::size_t(s)]->AllCardIsWaitMove(false); }, 200);
                return s;
            }
        return -1;
    }
    // Reads the box's lock record, not its overlay, so a test can check the state and the faces
    // separately.
    bool Open(int i) { return BoxControl::I().boxInfos[std::size_t(i)].IsUnlock(); }

    // Declaration order matters: run is built from dir.path and player from run, and they are
    // destroyed in reverse.
    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
};

TEST_F(LevelPlayItemsTest, FacesFollowTheFourLockStates) {
    struct Row {
        int box;
        bool open, badge;
    };
    // For example, the video box's row {8, false, true} expects canPlayce hidden, with noPlayce
    // and the video badge shown.
    for (Row r : {Row{0, true, false}, Row{kOrderBox, false, false}, Row{kVideoBox, false, true},
                  Row{kPassBox, false, false}}) {
        CardsItem& it = item(r.box);
        EXPECT_EQ(it.canPlayce->object().activeSelf(), r.open) << r.box;
        EXPECT_EQ(it.noPlayce->object().activeSelf(), !r.open) << r.box;
        EXPECT_EQ(it.objVideoUnlock->activeSelf(), r.badge) << r.box;
    }
    // A locked box's tap puts a lifted run back.
    for (int locked : {kOrderBox, kPassBox}) {
        ASSERT_GE(LiftSome(), 0);
        // The point is far off the screen, so no card is near it and only the locked-box handling
        // is exercised.
        item(locked).OnLockedClick({-5000, -5000});
        EXPECT_EQ(board().curSelectBoxIndex, -1) << locked;
        // The returned cards must land before the next pass lifts a run again.
        ASSERT_TRUE(player.Settle()) << player.Why();
    }
}

TEST_F(LevelPlayItemsTest, VideoMaskWithARunLiftedOrNearACardStartsNoVideo) {
    CardsItem& video = item(kVideoBox);
    ASSERT_TRUE(video.maskPermeate);
    ASSERT_GE(LiftSome(), 0);
    // The lifted run takes precedence: this tap only clears the selection, and the empty target
    // shows that nothing was passed on to the video button.
    video.OnMaskClick({-5000, -5000});
    EXPECT_EQ(board().curSelectBoxIndex, -1);
    EXPECT_FALSE(video.maskPermeate->target);
    ASSERT_TRUE(player.Settle()) << player.Why();
    // A tap near a card of an open box selects that box instead.
    int near = -1;
    for (int s = 0; s < 6 && near < 0; ++s)
        if (!board().boxes[std::size_t(s)]->cards.empty()) near = s;
    ASSERT_GE(near, 0);
    Card* top = board().boxes[std::size_t(near)]->cards.back().get();
    // OnMaskClick takes a screen point, so the card's world position is projected through the
    // scene camera first.
    eng::Vec3 s = board().sceneCamera->worldToScreenPoint(top->transform().position());
    video.OnMaskClick({s.x, s.y});
    EXPECT_EQ(board().curSelectBoxIndex, near);
    EXPECT_FALSE(video.maskPermeate->target);
    EXPECT_FALSE(Open(kVideoBox));
}

TEST_F(LevelPlayItemsTest, WatchedVideoOpensTheBoxAndPushesTheNextTimedAdAway) {
    CardsItem& video = item(kVideoBox);
    // A tap on the badge's mask, through the engine's input, hands the tap to the video button.
    TapAt(ScreenOf(video.imgVideoUnlockMask->object()) + eng::Vec2{0, 40});
    // The simulated phone shows the video full screen, then answers.
    ASSERT_GT(run.RunUntil([&] { return Open(kVideoBox); }, 3000), 0);
    // The wait above ends as soon as the lock record changes; these frames give the overlay time
    // to swap its faces.
    run.Frames(2);
    EXPECT_TRUE(video.canPlayce->object().activeSelf());
    EXPECT_FALSE(video.noPlayce->object().activeSelf());
    EXPECT_EQ(LevelControl::I().curDelayStep, AdControl::I().TimedNoAdSteps());
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(LevelPlayItemsTest, TestPackageOpensAtOnceAndAFailedVideoChangesNothing) {
    CardsItem& video = item(kVideoBox);
    video.OnUnlockVideoResult(false);
    EXPECT_FALSE(Open(kVideoBox));
    AdControl::I().isTestPack = true;
    video.OnMaskClick({-5000, -5000});
    // No frame runs between the tap and this check, so the box must open within the call itself.
    EXPECT_TRUE(Open(kVideoBox));
    EXPECT_TRUE(video.canPlayce->object().activeSelf());
}

TEST_F(LevelPlayItemsTest, AVideoAnsweredAfterTheWindowClosedIsDropped) {
    item(kVideoBox).OnMaskClick({-5000, -5000});
    run.Frames(2);
    gf::GameFrameEntry::GetModule<gf::UIModule>().Close<MainMenu::mainLevelPlayUI>();
    // Keeps the game running without the window, so a late answer has time to arrive and be
    // ignored.
    run.Frames(600);
    EXPECT_FALSE(PlayWindow());
    EXPECT_FALSE(Open(kVideoBox));
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(LevelPlayItemsTest, SlotColoursEmptySlotAndMissingFormulation) {
    auto* row = gf::ConfigMgr::Instance().dicFormulation.Find(7);
    ASSERT_NE(row, nullptr);
    // Overwrites the loaded row so the expected colour is known: 255, 128, 0 becomes 1, about
    // 0.502, 0 after division by 255.
    row->boardColor = {255, 128, 0};
    ASSERT_GT(
        run.RunUntil([] { return MainLevelPlayUICtrl::I().materialMeshItems.size() == 10u; }, 60),
        0);
    materialMeshItem& slot = *MainLevelPlayUICtrl::I().materialMeshItems[9];
    slot.SetData(7);
    EXPECT_EQ(slot.meshBg->color(), (eng::Color{1, 128.0f / 255, 0, 1}));
    EXPECT_EQ(slot.gou->color().a, 0);
    LevelControl::I().CurOrderComFormulationIDList().push_back(7);
    // Adding the id to the completed list doesn't tick the slot by itself; RefreshState reads the
    // list again.
    slot.RefreshState();
    EXPECT_EQ(slot.gou->color().a, 1);
    slot.SetData();
    EXPECT_EQ(slot.meshBg->color(), (eng::Color{0.99215686f, 0.99215686f, 0.7764706f, 1}));
    EXPECT_EQ(slot.gou->color().a, 0);
    EXPECT_EQ(slot.imgIcon->object().get<eng::RectTransform>()->size().x, 0);
    // Formulation 7 is still in the completed list, yet an emptied slot must stay unticked.
    slot.RefreshState();
    EXPECT_EQ(slot.gou->color().a, 0);
    slot.SetData(999);
    EXPECT_EQ(run.Count("不存在id为999的配料"), 1);
    EXPECT_FALSE(slot.formulation);
}

}  // namespace
}  // namespace game::test
