// The question of a level in progress from the start menu: go on closes every window and
// resumes the saved board; restart deals a fresh level; close leaves the start menu.
#include "game/play/ads/ad_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using MainMenu::LevelTipsUI;
using MainMenu::orignalStartUI;

class PopupLevelTips : public PopupTest {
protected:
    // The open windows by name; the level's own window opens again with the level.
    std::string OpenWindows() {
        std::string s;
        for (const auto& [name, w] : UI().UIList()) s += name + ",";
        return s;
    }
    // Back at the start menu with the level in progress, the question open.
    std::shared_ptr<LevelTipsUI> Ask() {
        UI().Show<orignalStartUI>();
        auto menu = WaitOpen<orignalStartUI>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        EXPECT_FALSE(LevelControl::I().IsComLevel());
        menu->OnStartClick();
        return WaitOpen<LevelTipsUI>();
    }
};

TEST_F(PopupLevelTips, GoOnRestartAndClose) {
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    std::string saved = BoardSnapshot();
    int firstOrder = LevelControl::I().CurOrderIndex();
    LevelControl::I().SetCurOrderIndex(firstOrder + 1);
    saved = BoardSnapshot();
    auto tips = Ask();
    ASSERT_NE(tips, nullptr);
    Tap(tips->close);
    RunClose();
    EXPECT_FALSE(IsOpen<LevelTipsUI>());
    EXPECT_TRUE(IsOpen<orignalStartUI>());

    tips = Ask();
    ASSERT_NE(tips, nullptr);
    Tap(tips->goOn);
    EXPECT_EQ(OpenWindows(), "mainLevelPlayUI,") << "every window closes, the start menu too";
    RunClose();
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(BoardSnapshot(), saved);

    tips = Ask();
    ASSERT_NE(tips, nullptr);
    IllustrateControl::I().curOrderId() = {1001};
    gf::DataManagerPool::Instance().GetModel<AdManager>()->data.curComplteOrderNum = 2;
    int interstitials = run.Count("显示重玩插屏插屏");
    Tap(tips->restar);
    EXPECT_EQ(OpenWindows(), "mainLevelPlayUI,");
    EXPECT_TRUE(IllustrateControl::I().curOrderId().empty());
    EXPECT_EQ(AdControl::I().CurComplteOrderNum(), 0);
    EXPECT_TRUE(LevelControl::I().needAutoPutCards);
    EXPECT_EQ(LevelControl::I().CurOrderIndex(), firstOrder);
    EXPECT_EQ(run.Count("显示重玩插屏插屏"), interstitials + 1);
    RunClose();
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

}  // namespace
}  // namespace game::test
