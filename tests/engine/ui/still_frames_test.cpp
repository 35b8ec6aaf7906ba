// A UI frame in which nothing changed reuses the last draw list: the sources do not run, the
// list is not compared, nothing is rasterised. Every change that shows draws the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/meshtext/mesh_text.h"
#include "tests/engine/ui/fixture.h"

namespace {

// Applies the changes in table order to one scene, each on top of those before it. Every change
// must alter the picture, and the still frames after it must neither build a list nor rasterise.
TEST(UiStillFrames, ReuseTheListUntilSomethingThatShowsChanges) {
    uitest::UiFixture f(120, 100);
    auto& panel = f.box("Panel", nullptr, {10, 10, 100, 80});
    auto& group = panel.add<eng::CanvasGroup>();
    auto& back = f.image("Back", &panel, {0, 0, 100, 80}, {0.2f, 0.4f, 0.6f, 1});
    auto& badge = f.image("Badge", &panel, {10, 10, 20, 20}, {1, 0, 0, 1});
    auto& clip = f.box("Clip", &panel, {50, 10, 40, 40});
    auto& mask = clip.add<eng::Mask>();
    clip.add<eng::Image>().setColor({0, 1, 0, 1});
    // It starts at 30 in a clip 40 wide and would reach 60, so the mask leaves 10 by 10 of it.
    f.image("Clipped", &clip, {30, 30, 30, 30}, {1, 1, 0, 1});  // only partly inside
    // Another root canvas over the panel's corner, sorting above it.
    auto over = eng::Object::create("Over");
    // The panel starts at (10, 10) and this canvas covers up to (30, 30). Raising the main canvas
    // to 3 later brings the panel to the front in that overlap, which is what makes the sorting
    // change visible.
    over->add<eng::Canvas>().sortingOrder = 1;
    f.image("Cover", over.get(), {0, 0, 30, 30}, {1, 1, 1, 1});
    auto& label = f.box("Label", &panel, {0, 50, 100, 30}).add<eng::Text>();
    label.setText("12");
    label.setFontSize(20);
    // Kept in a variable because two rows need it: one gives it to the badge, and a later one
    // rewrites its pixels while the badge still shows it.
    auto other = uitest::sprite(uitest::solidTexture(4, 4, {0, 0, 1, 1}));
    struct Change {
        const char* what;
        std::function<void()> apply;
        // The cross fade takes 6, because it goes on changing the picture for 0.05 seconds.
        // Counting still frames before it has ended would fail.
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
             // The size stays the same and each byte, alpha included, becomes 200, so only the
             // content differs. The sprite and the badge are not touched, and the redraw has to
             // come from the texture.
             other->texture->pixels.assign(other->texture->pixels.size(), 200);
             other->texture->apply();
         }},
        {"parent moved",
         [&] {
             // Only the panel is written to. What stands inside it has to move along without a
             // change of its own.
             panel.transform().setLocalPosition({5, 0, 0});
         }},
    };
    // Draws the starting picture, which the first change is compared with.
    f.player.frame();
    f.renderer.rasterise();
    // The order of the rows matters: the badge is deactivated and activated again before its
    // texture is rewritten, since a hidden badge would not show the new pixels.
    for (auto& c : changes) {
        const auto rasterised = f.renderer.rasterisedFrames();
        const auto pixels = f.renderer.readPixels();
        c.apply();
        for (int i = 0; i < c.frames; ++i) {
            f.player.frame();
            f.renderer.rasterise();
        }
        // At least one and not exactly one, since the cross fade may rasterise in several of its
        // frames.
        EXPECT_GE(f.renderer.rasterisedFrames(), rasterised + 1) << c.what;
        const auto changed = f.renderer.readPixels();
        EXPECT_NE(changed, pixels) << c.what;
        // Read again after the change's last frame, so that the still frames are measured on their
        // own.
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

// World renderers are not read by a still frame: each field that shows raises the draw version
// when it changes, so every change below must draw the next frame and only that one.
TEST(UiStillFrames, WorldRenderersRedrawOnEveryWatchedChange) {
    uitest::UiFixture f(120, 100);
    auto camObj = eng::Object::create("Camera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthographicSize = 1;
    // Leaves out layer 3 alone. The object layer row moves the front sprite to that layer, so it
    // disappears from the picture.
    cam.cullingMask = ~(1 << 3);
    camObj->transform().setLocalPosition({0, 0, -10});
    // Quarters of four colours, so each flip shows.
    auto quads = std::make_shared<eng::Texture>();
    quads->width = quads->height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The low rows are red then blue, the high rows yellow then green. Flipping across
            // swaps red with blue and flipping upright swaps red with yellow, so neither flip can
            // pass unnoticed.
            const bool right = x >= 4, top = y >= 4;
            quads->pixels.insert(quads->pixels.end(),
                                 {std::uint8_t(right ? 0 : 255), std::uint8_t(top ? 255 : 0),
                                  std::uint8_t(right && !top ? 255 : 0), 255});
        }
    auto backSprite = uitest::sprite(quads);
    backSprite->pixelsPerUnit = 8;  // one unit square
    auto frontSprite = uitest::sprite(uitest::solidTexture(2, 2, {0.9f, 0.6f, 0.1f, 1}));
    frontSprite->pixelsPerUnit = 4;  // half a unit, over the back's middle
    auto backObj = eng::Object::create("Back");
    auto& back = backObj->add<eng::SpriteRenderer>();
    back.setSprite(backSprite);
    // Set before the sliced row, so that switching the draw mode alone takes the square from 1 by
    // 1 to 1.6 by 1.2.
    back.size = {1.6f, 1.2f};  // drawn once sliced
    auto frontObj = eng::Object::create("Front");
    auto& front = frontObj->add<eng::SpriteRenderer>();
    front.setSprite(frontSprite);
    // Starts above the back sprite. The sorting order row drops it to -1, behind a back that is
    // half transparent by then.
    front.sortingOrder = 1;
    auto labelObj = eng::Object::create("Label");
    labelObj->transform().setLocalPosition({0, -0.6f, 0});
    auto& label = labelObj->add<eng::MeshText>();
    label.setFontSize(0.3f);
    // Hangs the text from a corner of its box, so that a larger box moves the text even though the
    // letters stay the same.
    label.setAlignment(eng::TextAnchor::UpperLeft);
    label.size = {1, 0.4f};
    label.setText("12");
    struct Change {
        const char* what;
        std::function<void()> apply;
        // The material row is the one with false: a fresh default material looks the same, but the
        // list must still be built again.
        bool shows = true;  // false: drawn again, the pixels the same
    } changes[] = {
        {"colour",
         [&] {
             // This row assigns the whole value, and the next one changes a single channel through
             // edit(), so both ways of writing a watched field are covered.
             back.color = {0.5f, 1, 1, 1};
         }},
        {"colour in place", [&] { back.color.edit().a = 0.5f; }},
        {"flipped across", [&] { back.flipX = true; }},
        {"flipped upright", [&] { back.flipY = true; }},
        {"sliced", [&] { back.drawMode = eng::SpriteDrawMode::Sliced; }},
        {"sliced size",
         [&] {
             back.size = {1.8f, 1.4f};
         }},
        {"sorting order", [&] { front.sortingOrder = -1; }},
        {"sorting layer", [&] { front.sortingLayerName = std::string("Top"); }},
        {"object layer", [&] { frontObj->setLayer(3); }},
        {"material",
         [&] { back.material = eng::AssetRef<eng::Material>(std::make_shared<eng::Material>()); },
         false},
        {"text box",
         [&] {
             label.size = {1.6f, 0.6f};
         }},
        {"underlay colour",
         [&] {
             // Comes before the offset and dilate rows, which need a visible underlay to show
             // anything.
             label.underlayColor = {0, 0, 0, 1};
         }},
        {"underlay offset",
         [&] {
             label.underlayOffset = {0.05f, -0.05f};
         }},
        {"underlay dilate", [&] { label.underlayDilate = 0.03f; }},
    };
    // Lets the scene settle before the first count, since each change is then held to exactly one
    // new list.
    for (int i = 0; i < 2; ++i) {
        f.player.frame();
        f.renderer.rasterise();
    }
    for (auto& c : changes) {
        const auto built = f.renderer.builtLists();
        const auto pixels = f.renderer.readPixels();
        c.apply();
        f.player.frame();
        f.renderer.rasterise();
        // Exact on purpose: a field that is not watched would leave the count as it was, and a
        // change seen twice would add 2.
        EXPECT_EQ(f.renderer.builtLists(), built + 1) << c.what;
        const auto changed = f.renderer.readPixels();
        if (c.shows) {
            EXPECT_NE(changed, pixels) << c.what;
        }
        const auto drawn = f.renderer.rasterisedFrames();
        for (int still = 0; still < 3; ++still) {
            f.player.frame();
            f.renderer.rasterise();
        }
        // Still counted from before the change, so the three extra frames must have added nothing
        // to its one list.
        EXPECT_EQ(f.renderer.builtLists(), built + 1) << "still after " << c.what;
        EXPECT_EQ(f.renderer.rasterisedFrames(), drawn) << "still after " << c.what;
    }
}

}  // namespace
