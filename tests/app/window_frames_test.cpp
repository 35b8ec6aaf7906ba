// The shipped game's start in a window: the start menu's report line scrolls every frame, and a
// frame redraws only the part of the window it passes over. That part drawn over the kept
// picture must give the pixels of the whole frame drawn anew. Without a display it runs in
// SDL's off-screen window; under an X server (ctest runs it under a virtual one too) what the
// window shows is read back from the server.
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/render/part_present.h"
#include "engine/render/render.h"
#include "product_start.h"

// Last: the window system's header defines names the engine's headers use.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace app::test {
namespace {

// What the window shows: from the X server where the window lives there (only the changed
// part reaches it, the back buffer holds no whole picture), else the renderer's own read.
std::vector<std::uint8_t> Shown(eng::Renderer& r) {
#ifdef GF_TEST_X11
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (r.sdlWindow() && SDL_GetWindowWMInfo(r.sdlWindow(), &wm) && wm.subsystem == SDL_SYSWM_X11) {
        Display* d = wm.info.x11.display;
        XSync(d, False);
        const int w = r.width(), h = r.height();
        XImage* image = XGetImage(d, wm.info.x11.window, 0, 0, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (!image) return {};
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                std::uint8_t* o = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                o[0] = static_cast<std::uint8_t>((p & image->red_mask) >> 16);
                o[1] = static_cast<std::uint8_t>((p & image->green_mask) >> 8);
                o[2] = static_cast<std::uint8_t>(p & image->blue_mask);
                o[3] = 255;
            }
        XDestroyImage(image);
        return px;
    }
#endif
    return r.readPixels();
}

// Pixels that differ between two frames of the same size.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// By GL, where a window can have it, and by SDL's software renderer drawing into the window's
// own surface.
class WindowFrames : public ProductStart,
                     public ::testing::WithParamInterface<eng::WindowRenderer> {};

TEST_P(WindowFrames, TheScrollingReportLineRedrawsOnlyItsPartWithTheWholeFramesPixels) {
    // Without a display: SDL's off-screen window, drawn as a real one is.
    if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool software = GetParam() == eng::WindowRenderer::Software;
    auto& player = Start({}, true, GetParam());
    auto* r = player.get<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->ok()) << r->error();
    if (!software && r->softwareRaster()) GTEST_SKIP() << "no GL renderer for a window here";
    EXPECT_EQ(r->softwareRaster(), software) << "the renderer asked for draws";
    player.runFrames(300);  // the start menu is up and its report line runs

    const auto partialBefore = r->partialFrames();
    const auto presentedBefore = r->presentedFrames();
    const auto earlier = Shown(*r);
    player.runFrames(10);
    EXPECT_EQ(r->presentedFrames() - presentedBefore, 10) << "the line moves every frame";
    EXPECT_GE(r->partialFrames() - partialBefore, 9) << "and redraws only its part";
    const auto partial = Shown(*r);
    EXPECT_GT(DifferingPixels(earlier, partial), 100) << "the line moved on";

    // The same list drawn whole: the picture forgotten, a frame in which no time passes.
    r->invalidate();
    const auto rasterised = r->rasterisedFrames();
    const auto partialNow = r->partialFrames();
    player.setNextFrameTime(0);
    player.frame();
    ASSERT_EQ(r->rasterisedFrames(), rasterised + 1);
    ASSERT_EQ(r->partialFrames(), partialNow) << "drawn whole";
    const auto whole = Shown(*r);
    EXPECT_EQ(DifferingPixels(partial, whole), 0);

    const auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "app";
    const std::string by = software ? "_software" : "";
    EXPECT_TRUE(r->saveScreenshot(dir / ("start_menu_window_whole" + by + ".png")));
    player.runFrames(30);  // the line moved on, drawn part by part
    EXPECT_TRUE(r->saveScreenshot(dir / ("start_menu_window_partial" + by + ".png")));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A player drags the window to another size while the report line runs: after a few frames,
// drawn part by part again, the X server shows what the whole frame draws at the new size. A GL
// window shows its parts by the driver's part copy, or through the canvas when the driver has
// none (GF_TEST_CANVAS: the test's environment takes that copy away).
TEST_P(WindowFrames, AResizedWindowShowsTheWholeFrameAtItsNewSize) {
#ifdef GF_TEST_X11
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the X server resizes the window";
    const bool software = GetParam() == eng::WindowRenderer::Software;
    auto& player = Start({}, true, GetParam());
    auto* r = player.get<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->ok()) << r->error();
    if (!software && r->softwareRaster()) GTEST_SKIP() << "no GL renderer for a window here";
    if (!software) {
        ASSERT_EQ(eng::PartPresent(r->sdlWindow(), false).usable(), !std::getenv("GF_TEST_CANVAS"))
            << "the part copy the test asked for";
    }
    player.runFrames(300);  // the start menu is up, shown part by part
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(r->sdlWindow(), &wm) && wm.subsystem == SDL_SYSWM_X11);

    // Smaller, then larger than the start: GL counts rows from the bottom, so a picture drawn
    // at a height the window no longer has sits moved, and at another width cut or short.
    for (const auto& [w, h] : {std::pair{360, 640}, std::pair{600, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        player.runFrames(5);  // part frames since the last whole one, as a player's are
        XResizeWindow(wm.info.x11.display, wm.info.x11.window, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
        XSync(wm.info.x11.display, False);
        for (int i = 0; i < 50 && (r->width() != w || r->height() != h); ++i) player.runFrames(1);
        ASSERT_EQ(r->width(), w);
        ASSERT_EQ(r->height(), h);
        const auto partialBefore = r->partialFrames();
        player.runFrames(10);
        EXPECT_GE(r->partialFrames() - partialBefore, 8) << "drawn part by part again";
        const auto partial = Shown(*r);

        r->invalidate();
        const auto partialNow = r->partialFrames();
        player.setNextFrameTime(0);
        player.frame();
        ASSERT_EQ(r->partialFrames(), partialNow) << "drawn whole";
        EXPECT_EQ(DifferingPixels(partial, Shown(*r)), 0);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
#else
    GTEST_SKIP() << "the X server resizes the window";
#endif
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowFrames,
                         ::testing::Values(eng::WindowRenderer::Gpu, eng::WindowRenderer::Software),
                         [](const auto& info) {
                             return info.param == eng::WindowRenderer::Gpu ? "gpu" : "software";
                         });

// A virtual X server's GL is drawn by the CPU: left to choose, the window takes the software
// renderer, which draws less and leaves the GL driver unloaded.
TEST_F(ProductStart, OnAVirtualXServerTheWindowChoosesTheSoftwareRenderer) {
    if (!std::getenv("GF_TEST_VIRTUAL_X")) GTEST_SKIP() << "only under the virtual X server";
    auto& player = Start({}, true);
    auto* r = player.get<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->ok()) << r->error();
    EXPECT_TRUE(r->softwareRaster());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace app::test
