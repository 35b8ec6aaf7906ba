// The first-time guide played from a fresh data folder through the level-play window: every
// step takes only a tap on its target, and the guide ends for good after the last one.
#include <gtest/gtest.h>

#include "framework/ui/window/ui_module.h"

#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/guide_targets.h"
#include "game/windows/force_guide_ui.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// Plays the guide by scripted taps in a real game run and reads the guide control, the guide
// window and the board after each tap. The window is looked up anew through the UI module each
// time, with null for no module or no window, so the same call serves for waiting and for checking
// that it is gone. The steps share one run, because each starts from the board the step before it
// left behind. A second run on the same folder then checks that the guide stays away.
std::shared_ptr<MainMenu::ForceGuideUI> GuideWindow() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<MainMenu::ForceGuideUI>() : nullptr;
}

TEST(GuideRun, SixStepsFromAFreshDataFolderThenNeverAgain) {
    TempDir dir("guide-run");
    {
        // The enclosing block destroys this run before the second one is built on the same folder.
        GameRun run(dir.path, true, 11, 540, 960, true);
        ScriptedPlayer player(run);
        ASSERT_GT(run.RunToStartMenu(), 0);
        GuideControl& guide = GuideControl::I();
        ASSERT_FALSE(guide.GuideIsOver());
        run.StartMenu()->OnStartClick();
        // The window loads over several frames, so the wait needs both its instance and the
        // guiding flag before a step can be checked.
        ASSERT_GT(run.RunUntil([&] {
            auto w = GuideWindow();
            return w && w->isInstance && guide.isInGuiding;
        }),
                  0);
        // A wrong box index is refused and keeps the step.
        EXPECT_FALSE(guide.GuideOver(GuideTargetType::Box, 5));
        // The first step wants box 0: the call above fails by its index, this one by its type
        // although the index 0 would match.
        EXPECT_FALSE(guide.GuideOver(GuideTargetType::MilkCup, 0));
        EXPECT_EQ(guide.guideStep, 0);
        // What each step must show, in guide order. Box 1 is the target twice running, so only the
        // step number tells steps 1 and 2 apart.
        struct Step {
            GuideTargetType type;
            int param;
            bool panel;
        } steps[] = {
            {GuideTargetType::Box, 0, false},    {GuideTargetType::Box, 1, false},
            {GuideTargetType::Box, 1, false},    {GuideTargetType::MilkCup, 0, false},
            {GuideTargetType::ItemBtn, 0, true}, {GuideTargetType::Garbage, 0, true},
        };
        for (int i = 0; i < int(std::size(steps)); ++i) {
            const Step& s = steps[i];
            // A step is read only once the board is at rest, with three more frames for the window
            // to follow.
            ASSERT_TRUE(player.SettleBoard()) << i << " " << player.Why();
            run.Frames(3);
            ASSERT_EQ(guide.guideStep, i);
            ASSERT_TRUE(guide.isInGuiding) << i;
            EXPECT_EQ(guide.curGuideTargetT, s.type) << i;
            EXPECT_EQ(guide.guideTargetParam, s.param) << i;
            auto w = GuideWindow();
            ASSERT_TRUE(w && w->isInstance) << i;
            EXPECT_EQ(w->texBg->object().activeSelf(), s.panel) << i;
            // Only the item step cuts a second hole, so the keyword must be off again for the
            // garbage step right after it.
            EXPECT_EQ(w->maskMaterial->isKeywordEnabled("DoubleRect"),
                      s.type == GuideTargetType::ItemBtn)
                << i;
            run.Shot("guide_step" + std::to_string(i) + ".png");
            eng::RectTransform* target = GuideTargetRect(s.type, s.param);
            ASSERT_NE(target, nullptr) << i;
            eng::Vec2 at = ForceGuideCtrl::I().ScreenCenter(*target);
            if (!s.panel) {
                // Outside the hole: neither the board nor the step changes.
                std::string before = BoardSnapshot();
                int selected = GameControl::I()->curSelectBoxIndex;
                // The miss lands on the other half of the 540 wide screen: a target at x 100 gives
                // x 500, one at x 400 gives x 40.
                TapAt({at.x < 270 ? 500.0f : 40.0f, 480});
                run.Frames(6);
                EXPECT_EQ(BoardSnapshot(), before) << i;
                EXPECT_EQ(GameControl::I()->curSelectBoxIndex, selected) << i;
                EXPECT_EQ(guide.guideStep, i) << i;
                TapAt(at);
            } else {
                // The panel steps end on a tap on the mask.
                TapAt({270, 480});
            }
            // The step counter shows that the tap took. Nothing left of the 600 frames means the
            // step never ended.
            int left = run.RunUntil([&] { return guide.guideStep == i + 1; }, 600);
            ASSERT_GT(left, 0) << "step " << i << " " << player.Why();
            player.Frame();
        }
        run.Frames(10);
        EXPECT_TRUE(guide.GuideIsOver());
        EXPECT_EQ(GuideWindow(), nullptr);
        // The guide-over notice shows.
        EXPECT_NE(gf::GameFrameEntry::GetModule<gf::UIModule>().GetUI("noCardUI"), nullptr);
        run.Shot("guide_over.png");
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
    // The next start knows the guide is over.
    GameRun again(dir.path, false, 11, 540, 960, true);
    ASSERT_GT(again.RunToStartMenu(), 0);
    EXPECT_TRUE(GuideControl::I().GuideIsOver());
    again.StartMenu()->OnStartClick();
    // Sixty frames give a window time to load if one were asked for, so the null below does not
    // just mean it is late.
    again.Frames(60);
    EXPECT_EQ(GuideWindow(), nullptr);
    EXPECT_FALSE(GuideControl::I().isInGuiding);
}

}  // namespace
}  // namespace game::test
