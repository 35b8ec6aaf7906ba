// The popups reached from the level-play window by taps through the engine's input: the deal
// button with an empty stock offers extra cards (and the pile shows them after the video), a
// declined clear offer puts the countdown on the window, whose mask brings the clear popup back
// with its decline button usable at once.
#include "game/windows/clear_remind_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "platform/device/ad_screen.h"
#include "tests/game/windows/level_play_fixture.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

class PopupWiring : public PopupTest {
protected:
    void TapObject(const eng::Object& o) {
        TapAt(ScreenOf(o));
        run.Frames(2);
    }
};

TEST_F(PopupWiring, ExtraCardsFromTheDealButton) {
    auto window = PlayWindow();
    ASSERT_NE(window, nullptr);
    Settings().foodRemind_addFoodNum = 5;
    LevelControl::I().SetWaitCardNum(0);
    EXPECT_EQ(window->foodTransportNum->text(), "0");
    TapObject(window->foodTransportBtn->object());
    auto food = WaitOpen<foodRemindUI>();
    ASSERT_NE(food, nullptr);
    TapObject(food->AddFoodBtn->object());
    auto& screen = plat::AdScreen::of(*run.player);
    run.RunUntil([&] { return screen.current() != nullptr; }, 30);
    EXPECT_NE(screen.current(), nullptr) << "the video shows";
    run.RunUntil([&] { return !IsOpen<foodRemindUI>(); }, 600);
    EXPECT_EQ(LevelControl::I().WaitCardNum(), 5);
    EXPECT_EQ(window->foodTransportNum->text(), "5");
    RunClose();
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
}

TEST_F(PopupWiring, ADeclinedOfferLeavesTheCountdownWhoseMaskReopensIt) {
    auto window = PlayWindow();
    ASSERT_NE(window, nullptr);
    // The game offers; the player declines once the button has faded in.
    gf::MsgDispatcher::SendMessage("CanPopRemoveCardUI");
    auto clear = WaitOpen<clearRemindUI>();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isPlayerRequest);
    run.Frames(160);
    TapObject(clear->rejectBtn->object());
    RunClose();
    ASSERT_FALSE(IsOpen<clearRemindUI>());
    EXPECT_TRUE(board->isTiming);
    ASSERT_NE(window->clearFW, nullptr);
    EXPECT_TRUE(window->clearFW->activeInHierarchy());
    // The mask on the countdown: the player asks, so the decline button works at once.
    DeleteCarControl::I().ClearCoolDown();
    // The refusal's interstitial covers the phone's screen until it ends.
    auto& screen = plat::AdScreen::of(*run.player);
    ASSERT_NE(screen.current(), nullptr);
    EXPECT_EQ(screen.current()->kind, plat::AdKind::Interstitial);
    run.RunUntil([&] { return screen.current() == nullptr; }, 600);
    TapObject(window->clickMask->object());
    clear = WaitOpen<clearRemindUI>();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isPlayerRequest);
    EXPECT_TRUE(clear->rejectGate.IsUsable());
    int interstitials = run.Count("显示结算插屏");
    TapObject(clear->rejectBtn->object());
    RunClose();
    EXPECT_FALSE(IsOpen<clearRemindUI>());
    EXPECT_EQ(run.Count("显示结算插屏"), interstitials) << "a refusal of the player's own ask";
}

TEST_F(PopupWiring, AStuckBoardOffersToEmptyBoxes) {
    // Every open box full, each showing its own kind on top: no move is left.
    std::vector<int> kinds;
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation) kinds.push_back(id);
    int n = 0;
    for (auto& ref : board->boxes) {
        Box* b = ref.get();
        if (!b || !b->boxInfo().IsUnlock()) continue;
        std::vector<int> ids;
        for (int k = 0; k < board->putMaxCardNum; ++k)
            ids.push_back(kinds[std::size_t(k % 2 == 0 ? n : n + 1) % kinds.size()]);
        Fill(b->index, ids);
        ++n;
    }
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_FALSE(board->CheckCanMove(false));
    auto fail = WaitOpen<FailRemindUI>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(run.Count("上报关卡失败："), 1);
    sdk::UIVideoBtn::ResetPlayCoolDown();
    TapObject(fail->unLockBtn->object());
    run.RunUntil([&] { return !IsOpen<FailRemindUI>(); }, 600);
    RunClose();
    int emptied = 0;
    for (auto& ref : board->boxes)
        if (Box* b = ref.get(); b && b->boxInfo().IsUnlock()) emptied += b->CardIDs().empty();
    EXPECT_EQ(emptied, Settings().failRemind_canClearNum);
    EXPECT_EQ(run.Count("上报复活："), 1);
    EXPECT_TRUE(board->CheckCanMove(false));
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

}  // namespace
}  // namespace game::test
