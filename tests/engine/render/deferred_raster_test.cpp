// Headless frames build their draw list and reach the pixels only when someone reads them;
// effect parameters change colours, not textures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/render.h"
#include "tests/engine/render/both_ways.h"

namespace {

std::shared_ptr<eng::Texture> solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a = 255) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w, t->height = h;
    for (int i = 0; i < w * h; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, a});
    return t;
}

eng::DrawBatch fullQuad(std::shared_ptr<eng::Texture> tex, std::shared_ptr<eng::Material> m,
                        eng::Color c = eng::Color::white()) {
    eng::DrawBatch b{std::move(tex), std::move(m), {}};
    eng::addQuad(b.vertices, {{0, 0}, c, {0, 1}}, {{100, 0}, c, {1, 1}}, {{100, 80}, c, {1, 0}},
                 {{0, 80}, c, {0, 0}});
    return b;
}

struct DeferredRaster : ::testing::Test {
    explicit DeferredRaster(eng::RenderOptions options = {.headless = true,
                                                          .width = 100,
                                                          .height = 80})
        : r(eng::startRenderer(player, std::move(options))) {}
    bool quiet = (eng::log::setConsole(false), true);
    eng::Player player{
        {.headless = true, .persistentDir = ::testing::TempDir() + "/raster", .logToFile = false}};
    eng::Renderer& r;
    eng::SpriteRenderer& addSprite(eng::Color color) {
        auto cam = eng::Object::create("Cam");
        cam->add<eng::Camera>().orthographicSize = 4;
        cam->transform().setLocalPosition({0, 0, -10});
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->texture = solid(10, 10, 255, 255, 255);
        sprite->rect = {0, 0, 10, 10};
        sprite->pixelsPerUnit = 10;
        auto& sr = eng::Object::create("S")->add<eng::SpriteRenderer>();
        sr.setSprite(sprite);
        sr.color = color;
        return sr;
    }
};

TEST_F(DeferredRaster, FramesNobodyReadsAreNeverRasterised) {
    addSprite({1, 0, 0, 1});
    player.runFrames(5);
    EXPECT_EQ(r.rasterisedFrames(), 0);
    EXPECT_EQ(r.listNumber(), 5u);
    // A read draws the last list, exactly once.
    EXPECT_EQ(r.pixel(50, 40), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(r.rasterisedFrames(), 1);
    player.frame();
    EXPECT_EQ(r.rasterisedFrames(), 1);
}

TEST_F(DeferredRaster, ScreenshotFrameMatchesAFrameDrawnAtOnce) {
    addSprite({0.2f, 0.8f, 0.4f, 0.7f});
    player.frame();
    r.rasterise();  // as a window would: drawn in the frame
    auto atOnce = r.readPixels();
    player.frame();
    auto shot = std::filesystem::path(::testing::TempDir()) / "deferred-shot.png";
    r.requestScreenshot(shot);
    r.present();  // the screenshot reads the picture already drawn: nothing changed
    EXPECT_EQ(r.rasterisedFrames(), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
    EXPECT_EQ(r.readPixels(), atOnce);
}

// The same frames in a window drawn by the software renderer: a change is drawn into the
// window's own surface only where it shows, and only that part is shown.
struct SoftwareWindowRaster : DeferredRaster {
    SoftwareWindowRaster() : DeferredRaster(windowOptions()) {}
    static eng::RenderOptions windowOptions() {
        // SDL's off-screen window: its surface keeps its pixels as a real one's does, and no
        // window system uncovers it halfway.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return {.headless = false,
                .width = 100,
                .height = 80,
                .windowRenderer = eng::WindowRenderer::Software};
    }
};

// A frame that would draw the picture already there is not drawn; any change that shows is, and
// shows the pixels the whole list drawn anew gives.
void onlyChangedFramesAreRasterisedAgain(DeferredRaster& t) {
    auto& r = t.r;
    auto& player = t.player;
    auto& sr = t.addSprite({1, 0, 0, 1});
    auto glow = eng::makeMaterial("noiseGlow");
    std::uint64_t overlayDigest = 7;
    r.addOverlay([] {}, [&] { return overlayDigest; });
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"moved",
         [&] {
             sr.transform().setLocalPosition({0.5f, 0, 0});
         }},
        {"recoloured",
         [&] {
             sr.color = {0, 1, 0, 1};
         }},
        {"texture rewritten", [&] { sr.sprite()->texture->apply(); }},
        {"material set", [&] { sr.material = eng::AssetRef<eng::Material>(glow); }},
        {"material property",
         [&] {
             glow->setVector("_Noise_Ctrl", {5, 2, 10, 3});
         }},
        {"overlay", [&] { overlayDigest = 8; }},
        {"hidden", [&] { sr.setEnabled(false); }},
        {"drawn over", [&] { r.clear(eng::Color::black()); }},
        {"invalidated", [&] { r.invalidate(); }},
    };
    player.frame();
    r.rasterise();
    ASSERT_EQ(r.rasterisedFrames(), 1);
    for (auto& c : changes) {
        const auto before = r.rasterisedFrames();
        c.apply();
        player.frame();
        r.rasterise();
        EXPECT_EQ(r.rasterisedFrames(), before + 1) << c.what;
        const auto pixels = r.readPixels();
        for (int still = 0; still < 3; ++still) {
            player.frame();
            r.rasterise();
        }
        EXPECT_EQ(r.rasterisedFrames(), before + 1) << "still after " << c.what;
        EXPECT_EQ(r.readPixels(), pixels) << "the picture kept after " << c.what;
        r.invalidate();
        player.frame();
        EXPECT_EQ(r.readPixels(), pixels) << "drawn whole after " << c.what;
    }
    EXPECT_GE(r.unchangedFrames(), 27);
}

TEST_F(DeferredRaster, OnlyChangedFramesAreRasterisedAgain) {
    onlyChangedFramesAreRasterisedAgain(*this);
}

TEST_F(SoftwareWindowRaster, OnlyChangedFramesAreRasterisedAgainAndShownInPart) {
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r.softwareRaster());
    onlyChangedFramesAreRasterisedAgain(*this);
    EXPECT_GE(r.partialFrames(), 2) << "moved and recoloured are drawn in part";
    EXPECT_EQ(r.presentedFrames(), r.rasterisedFrames()) << "still frames are not shown again";
}

// Copies blended into the window's own surface (its byte order, not the headless target's)
// give the pixels the triangle filler gives there: scaled, tinted and translucent quads of a
// coloured texture, some across the window's edge.
TEST_F(SoftwareWindowRaster, CopiesGiveTheFillersPixels) {
    ASSERT_TRUE(r.ok()) << r.error();
    auto tex = std::make_shared<eng::Texture>();
    tex->width = 16, tex->height = 12;
    for (int i = 0; i < 16 * 12; ++i)
        tex->pixels.insert(
            tex->pixels.end(),
            {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11 + 90),
             static_cast<std::uint8_t>(255 - i * 5), static_cast<std::uint8_t>(i % 3 ? 255 : i)});
    eng::DrawBatch batch{tex, nullptr, {}};
    const struct {
        float x, y, w, h;
        eng::Color color;
    } quads[] = {
        {3.5f, 4.25f, 16, 12, eng::Color::white()}, {20.75f, 10, 37.5f, 23, {0.9f, 0.5f, 0.2f, 1}},
        {60.2f, 30.6f, 11, 9.5f, {1, 1, 1, 0.6f}},  {-7.5f, 50, 40, 40, {0.3f, 0.9f, 0.7f, 0.8f}},
        {85.5f, -6, 30, 28, eng::Color::white()},
    };
    for (const auto& q : quads)
        eng::addQuad(batch.vertices, {{q.x, q.y}, q.color, {0, 1}},
                     {{q.x + q.w, q.y}, q.color, {1, 1}}, {{q.x + q.w, q.y + q.h}, q.color, {1, 0}},
                     {{q.x, q.y + q.h}, q.color, {0, 0}});
    const auto both = eng::test::drawBothWays(r, batch, {0.1f, 0.3f, 0.5f, 1});
    EXPECT_EQ(both.copied[1], 5);
    EXPECT_EQ(both.pictures[0], both.pictures[1]);
}

// A small sprite moving over a big translucent stretched one redraws only the part around it:
// the big one's copy is cut to that part, and the picture is the one drawn whole.
TEST_F(SoftwareWindowRaster, APartCutsTheCopiesAcrossItsEdge) {
    ASSERT_TRUE(r.ok()) << r.error();
    auto& big = addSprite({1, 1, 1, 0.6f});
    auto noise = solid(10, 10, 0, 0, 0);
    for (std::size_t i = 0; i < noise->pixels.size(); ++i)
        noise->pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 53 + 7);
    big.sprite()->texture = noise;
    big.sprite()->pixelsPerUnit = 2.7f;  // 37 pixels over 10 texels
    big.transform().setLocalPosition({0.3f, 0.2f, 0});
    auto& small = addSprite({1, 0, 0, 1});
    small.sortingOrder = 1;
    player.frame();
    r.rasterise();
    const auto partial = r.partialFrames();
    small.transform().setLocalPosition({0.5f, 0.4f, 0});
    player.frame();
    r.rasterise();
    ASSERT_EQ(r.partialFrames(), partial + 1);
    const auto inPart = r.readPixels();
    r.invalidate();
    player.frame();
    r.rasterise();
    EXPECT_EQ(r.readPixels(), inPart);
}

// A lit glow moves with time alone: every frame draws.
TEST_F(DeferredRaster, ALitGlowDrawsEveryFrame) {
    auto& sr = addSprite({1, 1, 1, 1});
    auto glow = eng::makeMaterial("noiseGlow");
    glow->setVector("_Noise_Ctrl", {9, 2, 10, 6});
    sr.material = eng::AssetRef<eng::Material>(glow);
    for (int i = 0; i < 4; ++i) {
        player.frame();
        r.rasterise();
    }
    EXPECT_EQ(r.rasterisedFrames(), 4);
}

TEST_F(DeferredRaster, ATweenedFlashUploadsNothingPerFrame) {
    auto atlas = solid(64, 64, 200, 100, 50);
    auto flash = eng::makeMaterial("flash");
    auto batch = fullQuad(atlas, flash);
    r.clear(eng::Color::black());
    r.drawBatch(batch);
    const auto uploads = r.textureUploads();
    for (int i = 0; i <= 20; ++i) {
        float f = static_cast<float>(i) / 20;
        flash->setFloat("_FlashAmount", f);
        r.clear(eng::Color::black());
        r.drawBatch(batch);
        eng::Color p = r.pixel(50, 40);
        EXPECT_NEAR(p.r * 255, 200 + (255 - 200) * f, 3) << f;
        EXPECT_NEAR(p.g * 255, 100 + (255 - 100) * f, 3) << f;
        EXPECT_NEAR(p.b * 255, 50 + (255 - 50) * f, 3) << f;
    }
    EXPECT_EQ(r.textureUploads(), uploads);
}

// Partial amounts over a half-transparent texture on a coloured ground: the passes add up to
// the recoloured texture blended once.
TEST_F(DeferredRaster, PartialEffectsMatchTheRecolouredTexture) {
    auto tex = solid(8, 8, 200, 100, 50, 128);
    const float a = 128 / 255.f;
    const eng::Color ground{0.1f, 0.2f, 0.3f, 1};
    struct Case {
        const char* effect;
        const char* property;
        float amount;
        float r, g, b;  // the texel after the effect, 0..255
    } cases[] = {
        {"grey", "_GreyAmount", 0.5f, 162.f, 112.1f, 87.1f},
        {"grey", "_GreyAmount", 1.f, 124.2f, 124.2f, 124.2f},
        {"flash", "_FlashAmount", 0.25f, 213.75f, 138.75f, 101.25f},
        {"bright", "_Bright", 1.25f, 250.f, 125.f, 62.5f},
        {"bright", "_Bright", 0.5f, 100.f, 50.f, 25.f},
    };
    for (auto& c : cases) {
        auto m = eng::makeMaterial(c.effect);
        m->setFloat(c.property, c.amount);
        r.clear(ground);
        r.drawBatch(fullQuad(tex, m));
        eng::Color p = r.pixel(50, 40);
        EXPECT_NEAR(p.r * 255, c.r * a + ground.r * 255 * (1 - a), 3)
            << c.effect << " " << c.amount;
        EXPECT_NEAR(p.g * 255, c.g * a + ground.g * 255 * (1 - a), 3)
            << c.effect << " " << c.amount;
        EXPECT_NEAR(p.b * 255, c.b * a + ground.b * 255 * (1 - a), 3)
            << c.effect << " " << c.amount;
    }
}

}  // namespace
