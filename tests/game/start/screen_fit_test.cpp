// The shipped canvas and UI root fit the phone: the canvas says the game is portrait; its width
// controls the scale on phones and its height on screens wider than the design (a tablet keeps
// the full design height, the windows are laid out for 1920 units of it), and the root's notch
// adaptor pulls the windows in at the top on screens beyond 2:1.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/screen/screen_fit.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

TEST(ScreenFit, PortraitCanvasAndTheRootsNotchAdaptorPerScreenShape) {
    struct Shape {
        int width, height;
        float margin;  // pulled in at the top of the root
        float match;   // of the canvas scaler: 0 the width controls, 1 the height
    } shapes[] = {
        {540, 960, 0, 0},    // 16:9, the design's shape
        {540, 1080, 0, 0},   // 2:1 exactly
        {540, 1170, 85, 0},  // 19.5:9
        {720, 1600, 85, 0},  // 20:9
        {720, 960, 0, 1},    // 3:4 tablet
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        gf::AppSetting::IsPortrait = false;
        TempDir dir("screen-fit");
        GameRun run(dir.path, false, 7, s.width, s.height);
        ASSERT_GT(run.RunToStartMenu(), 0);
        EXPECT_TRUE(gf::AppSetting::IsPortrait);
        auto* canvas = run.player->world().findComponent<gf::CanvasAdaptive>(true);
        ASSERT_NE(canvas, nullptr);
        auto* scaler = canvas->object().get<eng::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, s.match);
        eng::RectTransform* root = LevelControl::I().UIRoot();
        ASSERT_NE(root, nullptr);
        auto* notch = root->object().get<gf::AdaptiveBangs>();
        ASSERT_NE(notch, nullptr);
        EXPECT_TRUE(notch->IsNeedAdaptiveBangs);
        EXPECT_FALSE(notch->IsDoubleEnded);
        EXPECT_FLOAT_EQ(gf::AppSetting::BangsPixel, s.margin);
        EXPECT_EQ(gf::AppSetting::IsBangs, s.margin != 0);
        EXPECT_FLOAT_EQ(root->offsetMax().y, -s.margin);
        EXPECT_FLOAT_EQ(root->offsetMin().y, 0);
        // The root is the design's width on a phone, the design's height on the tablet.
        eng::Rect r = root->rect();
        if (s.match == 0)
            EXPECT_NEAR(r.width, 1080, 1);
        else
            EXPECT_NEAR(r.height, 1920, 1);
        // The root keeps the canvas's full width: the design is wider than the fixed-width rule.
        EXPECT_FLOAT_EQ(root->offsetMin().x, 0);
        EXPECT_FLOAT_EQ(root->offsetMax().x, 0);
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test
