// The shipped game's start in a window: the start menu's report line scrolls every frame, and a
// frame redraws only the part of the window it passes over. That part drawn over the kept
// picture must give the pixels of the whole frame drawn anew.
#include <cstdlib>

#include "engine/render/render.h"
#include "product_start.h"

namespace app::test {
namespace {

// Pixels that differ between two frames of the same size.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST_F(ProductStart, TheScrollingReportLineRedrawsOnlyItsPartWithTheWholeFramesPixels) {
    // A test machine has no display: SDL's off-screen window, drawn by GL as a real one is.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto& player = Start({}, true);
    auto* r = player.get<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->ok()) << r->error();
    if (r->softwareRaster()) GTEST_SKIP() << "no GL renderer for a window on this machine";
    player.runFrames(300);  // the start menu is up and its report line runs

    const auto partialBefore = r->partialFrames();
    const auto presentedBefore = r->presentedFrames();
    const auto earlier = r->readPixels();
    player.runFrames(10);
    EXPECT_EQ(r->presentedFrames() - presentedBefore, 10) << "the line moves every frame";
    EXPECT_GE(r->partialFrames() - partialBefore, 9) << "and redraws only its part";
    const auto partial = r->readPixels();
    EXPECT_GT(DifferingPixels(earlier, partial), 100) << "the line moved on";

    // The same list drawn whole: the picture forgotten, a frame in which no time passes.
    r->invalidate();
    const auto rasterised = r->rasterisedFrames();
    const auto partialNow = r->partialFrames();
    player.setNextFrameTime(0);
    player.frame();
    ASSERT_EQ(r->rasterisedFrames(), rasterised + 1);
    ASSERT_EQ(r->partialFrames(), partialNow) << "drawn whole";
    const auto whole = r->readPixels();
    EXPECT_EQ(DifferingPixels(partial, whole), 0);

    const auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "app";
    EXPECT_TRUE(r->saveScreenshot(dir / "start_menu_window_whole.png"));
    player.runFrames(30);  // the line moved on, drawn part by part
    EXPECT_TRUE(r->saveScreenshot(dir / "start_menu_window_partial.png"));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace app::test
