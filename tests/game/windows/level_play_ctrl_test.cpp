// The level-play controller with its window open over a started level: the landed-callback
// chain and the fly mask, the ingredient slots of an order and of the next one, the trash clips,
// the cup sound and the guide targets.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "game/play/sound/audio_control.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

class LevelPlayCtrlTest : public ::testing::Test {
protected:
    LevelPlayCtrlTest()
        : dir("ctrl-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, false, 21),
          player(run) {}
    void SetUp() override { ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why(); }
    // Frames until the ten slots of the order are there.
    bool SlotsLoaded() {
        return run.RunUntil([&] { return ctrl.materialMeshItems.size() == 10u; }, 60) > 0;
    }

    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
};

TEST_F(LevelPlayCtrlTest, LandedCallbacksRunOnceInOrderAndTheMaskLastsOneFrameMore) {
    std::vector<std::string> ran;
    ctrl.AddAfterMoveComCallBack([&] {
        ran.push_back("record");
        // Added while the chain runs: dropped with it.
        ctrl.AddAfterMoveComCallBack([&] { ran.push_back("late"); });
    });
    ctrl.AddAfterMoveComCallBack([&] { ran.push_back("complete"); });
    ctrl.AddAfterMoveComCallBack([&] { ran.push_back("rebuild"); });
    EXPECT_TRUE(ctrl.flyMaskIsShow);
    // A tool at work holds the chain back.
    GameControl::I()->isArranging = true;
    run.Frames(3);
    EXPECT_TRUE(ran.empty());
    GameControl::I()->isArranging = false;
    run.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"record", "complete", "rebuild"}));
    EXPECT_TRUE(ctrl.flyMaskIsShow);
    EXPECT_FALSE(ctrl.HasPendingCallBacks());
    run.Frames(1);
    EXPECT_FALSE(ctrl.flyMaskIsShow);
    run.Frames(3);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(LevelPlayCtrlTest, FlyMaskDropsButtonTapsButNotTheCupOrTrash) {
    auto w = PlayWindow();
    int stock = LevelControl::I().WaitCardNum();
    ctrl.AddAfterMoveComCallBack({});
    GameControl::I()->isMagnetActive = true;  // keeps the mask up
    w->OnDealClick();
    EXPECT_EQ(LevelControl::I().WaitCardNum(), stock);
    // Board taps wait for a pending end-of-flight callback; the cup always passes.
    ctrl.AddAfterMoveComCallBack([] {});
    int selected = GameControl::I()->curSelectBoxIndex;
    w->OnBoardClick(ScreenOf(ctrl.cardsItems[0]->canPlayce->object()));
    EXPECT_EQ(GameControl::I()->curSelectBoxIndex, selected);
    int count = run.Count("点击检查格子");
    EXPECT_EQ(count, 0);
    GameControl::I()->isMagnetActive = false;
    run.Frames(3);
    EXPECT_FALSE(ctrl.flyMaskIsShow);
    w->OnDealClick();
    EXPECT_LT(LevelControl::I().WaitCardNum(), stock);
}

TEST_F(LevelPlayCtrlTest, SlotsShowTheOrderThenEmptyOnesAndTheNextOrderReturnsThemAll) {
    ASSERT_TRUE(SlotsLoaded());
    const std::vector<int> order = LevelControl::I().CurOrderFormulationIDList;
    ASSERT_GT(order.size(), 0u);
    ASSERT_LT(order.size(), 10u);
    for (std::size_t n = 0; n < 10; ++n) {
        materialMeshItem& slot = *ctrl.materialMeshItems[n];
        if (n < order.size()) {
            ASSERT_TRUE(slot.formulation) << n;
            EXPECT_EQ(slot.formulation->id, order[n]);
        } else {
            EXPECT_FALSE(slot.formulation) << n;
            EXPECT_EQ(slot.meshBg->color(), materialMeshItem::kEmptyColor) << n;
        }
    }
    // The first row comes without its animation: the old row's parent is hidden.
    EXPECT_FALSE(ctrl.materialMeshItemParentAnim->isPlaying());
    eng::Object& ori = ctrl.materialMeshItemOriParent->object();
    EXPECT_EQ(ori.childCount(), 0u);
    // Next order: the ten go to the old row and ten new ones load, with the animation.
    ctrl.LoadMaterialMeshItems(true);
    EXPECT_EQ(ori.childCount(), 10u);
    EXPECT_TRUE(ctrl.materialMeshItemOriObj->activeSelf());
    EXPECT_EQ(ctrl.materialMeshItemParentCanvas->alpha, 0);
    ASSERT_TRUE(SlotsLoaded());
    EXPECT_TRUE(ctrl.materialMeshItemParentAnim->isPlaying("StripAppear"));
    // Again: every one of the old row goes back to the pool, none is left behind.
    ctrl.LoadMaterialMeshItems(true);
    EXPECT_EQ(ori.childCount(), 10u);
    ASSERT_TRUE(SlotsLoaded());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(LevelPlayCtrlTest, ADeliveredFormulationTicksItsSlot) {
    ASSERT_TRUE(SlotsLoaded());
    materialMeshItem& first = *ctrl.materialMeshItems[0];
    ASSERT_TRUE(first.formulation);
    EXPECT_EQ(first.gou->color().a, 0);
    LevelControl::I().CurOrderComFormulationIDList().push_back(first.formulation->id);
    ctrl.RefreshMaterialMeshItemState();
    EXPECT_EQ(first.gou->color().a, 1);
    EXPECT_EQ(ctrl.materialMeshItems[9]->gou->color().a, 0);
}

TEST_F(LevelPlayCtrlTest, TrashClipsOpenQueuedAndCloseOnce) {
    eng::ClipPlayer& anim = *ctrl.garbageAnim;
    ctrl.SetGarbageAnimStart(false);  // nothing plays: no close
    EXPECT_FALSE(anim.isPlaying());
    ctrl.SetGarbageAnimStart(true);
    EXPECT_TRUE(anim.isPlaying("tesk_eff_garbage01"));
    run.Frames(30);
    EXPECT_TRUE(anim.isPlaying("tesk_eff_garbage02"));
    ctrl.SetGarbageAnimStart(true);  // already open
    EXPECT_TRUE(anim.isPlaying("tesk_eff_garbage02"));
    ctrl.SetGarbageAnimStart(false);
    EXPECT_TRUE(anim.isPlaying("tesk_eff_garbage03"));
    EXPECT_EQ(run.Count("垃圾桶播放的是关闭动画"), 1);
    ctrl.SetGarbageAnimStart(true);  // opens again from the closing clip
    EXPECT_TRUE(anim.isPlaying("tesk_eff_garbage01"));
    // The lid moves with the clips.
    run.Frames(30);
    EXPECT_GT(PlayWindow()->lid->object().transform().localAngles().z, 10);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(LevelPlayCtrlTest, CupLightSoundStartsOnceAndGuideTargets) {
    auto w = PlayWindow();
    EXPECT_FALSE(ctrl.CupIsLig());
    ctrl.SetCupLig(true);
    int id = ctrl.milkCupAudioID;
    EXPECT_NE(id, 0);
    ctrl.PlayCupAudio();
    EXPECT_EQ(ctrl.milkCupAudioID, id);
    EXPECT_TRUE(ctrl.CupIsLig());
    EXPECT_EQ(w->img_huo->material()->getVector("_Noise_Ctrl").w, 6);
    ctrl.SetCupLig(false);
    EXPECT_EQ(ctrl.milkCupAudioID, 0);
    EXPECT_EQ(w->img_huo->material()->getVector("_Noise_Ctrl").w, 3);
    EXPECT_FALSE(ctrl.CupIsLig());

    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType::Box, 2), ctrl.cardsItems[2]->canClickRect());
    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType::MilkCup, 0), w->milkTeaCup);
    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType::Garbage, 0), w->garbageRect());
    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType::PutCardBtn, 0), w->putCardRect());
    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType::ItemBtn, 0), w->arrangeBtnRect());
    EXPECT_NE(w->putCardRect(), nullptr);
    EXPECT_EQ(ctrl.GetGuideTargetRect(GuideTargetType(105), 0), nullptr);
}

}  // namespace
}  // namespace game::test
