// A UI frame in which nothing changed reuses the last draw list: the sources do not run, the
// list is not compared, nothing is rasterised. Every change that shows draws the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/fixture.h"

namespace {

TEST(UiStillFrames, ReuseTheListUntilSomethingThatShowsChanges) {
    uitest::UiFixture f(120, 100);
    auto& panel = f.box("Panel", nullptr, {10, 10, 100, 80});
    auto& group = panel.add<eng::CanvasGroup>();
    auto& back = f.image("Back", &panel, {0, 0, 100, 80}, {0.2f, 0.4f, 0.6f, 1});
    auto& badge = f.image("Badge", &panel, {10, 10, 20, 20}, {1, 0, 0, 1});
    auto& clip = f.box("Clip", &panel, {50, 10, 40, 40});
    auto& mask = clip.add<eng::Mask>();
    clip.add<eng::Image>().setColor({0, 1, 0, 1});
    f.image("Clipped", &clip, {30, 30, 30, 30}, {1, 1, 0, 1});  // only partly inside
    // Another root canvas over the panel's corner, sorting above it.
    auto over = eng::Object::create("Over");
    over->add<eng::Canvas>().sortingOrder = 1;
    f.image("Cover", over.get(), {0, 0, 30, 30}, {1, 1, 1, 1});
    auto& label = f.box("Label", &panel, {0, 50, 100, 30}).add<eng::Text>();
    label.setText("12");
    label.setFontSize(20);
    auto other = uitest::sprite(uitest::solidTexture(4, 4, {0, 0, 1, 1}));
    struct Change {
        const char* what;
        std::function<void()> apply;
        int frames = 1;  // frames the change takes to show whole
    } changes[] = {
        {"moved",
         [&] {
             badge.rectTransform().setAnchoredPosition({14, 12});
         }},
        {"resized",
         [&] {
             badge.rectTransform().setSizeDelta({24, 20});
         }},
        {"recoloured",
         [&] {
             badge.setColor({1, 0.5f, 0, 1});
         }},
        {"sprite", [&] { badge.setSprite(other); }},
        {"text", [&] { label.setText("34"); }},
        {"group alpha", [&] { group.alpha = 0.5f; }},
        {"sorting order", [&] { f.canvas->sortingOrder = 3; }},
        {"mask graphic hidden", [&] { mask.showMaskGraphic = false; }},
        {"component disabled", [&] { back.setEnabled(false); }},
        {"object deactivated", [&] { badge.object().setActive(false); }},
        {"object activated", [&] { badge.object().setActive(true); }},
        {"cross fade", [&] { back.setEnabled(true), label.crossFadeAlpha(0.2f, 0.05f, true); }, 6},
        {"texture rewritten",
         [&] {
             other->texture->pixels.assign(other->texture->pixels.size(), 200);
             other->texture->apply();
         }},
        {"parent moved",
         [&] {
             panel.transform().setLocalPosition({5, 0, 0});
         }},
    };
    f.player.frame();
    f.renderer.rasterise();
    for (auto& c : changes) {
        const auto rasterised = f.renderer.rasterisedFrames();
        const auto pixels = f.renderer.readPixels();
        c.apply();
        for (int i = 0; i < c.frames; ++i) {
            f.player.frame();
            f.renderer.rasterise();
        }
        EXPECT_GE(f.renderer.rasterisedFrames(), rasterised + 1) << c.what;
        const auto changed = f.renderer.readPixels();
        EXPECT_NE(changed, pixels) << c.what;
        const auto built = f.renderer.builtLists();
        const auto drawn = f.renderer.rasterisedFrames();
        for (int still = 0; still < 3; ++still) {
            f.player.frame();
            f.renderer.rasterise();
        }
        EXPECT_EQ(f.renderer.builtLists(), built) << "still after " << c.what;
        EXPECT_EQ(f.renderer.rasterisedFrames(), drawn) << "still after " << c.what;
        EXPECT_EQ(f.renderer.readPixels(), changed) << "the picture kept after " << c.what;
    }
}

}  // namespace
