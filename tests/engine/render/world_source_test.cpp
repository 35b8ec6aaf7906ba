/*
 * Compares the quad a sprite renderer computes by itself with the triangles the base world
 * renderer gives, and the pixels of a whole frame with those of the same renderers drawn singly.
 * Each test builds its own headless player, starts a renderer on it, then adds a camera and
 * sprites. The quad tests hand one camera view to both calculations and compare vertices for exact
 * equality, with no tolerance. The frame test reads the pixels back once after a normal frame and
 * once after drawing by hand into the same renderer, so the first reading has to be taken before
 * the second drawing starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/render.h"

namespace {

std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_world_source_tests";
    std::filesystem::create_directories(d);
    return d;
}

// A sprite's quick quad in screen pixels must be exactly what its world triangles seen through
// the camera give, whatever the flips, mode, pivot and pose.
TEST(WorldSource, SpriteQuadsInScreenPixelsMatchTheirWorldTriangles) {
    eng::Player player({.headless = true, .persistentDir = tempDir(), .logToFile = false});
    eng::startRenderer(player, {.headless = true, .width = 120, .height = 90});
    auto camObj = eng::Object::create("Camera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthographicSize = 3;
    // The camera sits off the origin on both axes, so a quad that ignored the camera's position
    // would not match.
    camObj->transform().setLocalPosition({0.5f, -0.25f, -10});

    auto texture = std::make_shared<eng::Texture>();
    texture->width = 64, texture->height = 32;
    texture->pixels.assign(64 * 32 * 4, 255);
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = texture;
    // The rect is x, y, width and height in texture pixels. It covers columns 8 to 32 of 64 and
    // touches no edge of the texture, so a quad mapped to the whole image would fail on uv.
    sprite->rect = {8, 4, 24, 16};
    sprite->pivot = {0.25f, 0.75f};

    auto parent = eng::Object::create("Box");
    parent->transform().setLocalPosition({1, 2, 0});
    // With the parent turned by 30 degrees and scaled unevenly, the card's edges are not parallel
    // to the screen's. Two opposite corners are then not enough to derive the other two.
    parent->transform().setLocalAngles({0, 0, 30});
    parent->transform().setLocalScale({1.5f, 0.5f, 1});
    auto card = eng::Object::create("Card", parent.get());
    card->transform().setLocalPosition({0.3f, -0.7f, 4});
    auto& sr = card->add<eng::SpriteRenderer>();
    sr.setSprite(sprite);
    sr.color = {0.2f, 0.4f, 0.6f, 0.8f};
    sr.size = {2, 1};

    struct Case {
        bool flipX, flipY;
        eng::SpriteDrawMode mode;
    } cases[] = {
        {false, false, eng::SpriteDrawMode::Simple},
        {true, false, eng::SpriteDrawMode::Simple},
        {false, true, eng::SpriteDrawMode::Simple},
        {true, true, eng::SpriteDrawMode::Sliced},  // no border: still one quad
    };
    const eng::Camera::View view = cam.view();
    // One renderer serves all the cases, so each also checks that the flips and mode of the case
    // before leave nothing behind.
    for (const Case& c : cases) {
        sr.flipX = c.flipX, sr.flipY = c.flipY, sr.drawMode = c.mode;
        std::vector<eng::Vertex> quick, world;
        sr.screenTriangles(quick, view);
        // The qualified name calls the base class's version even where the sprite renderer
        // overrides it. Without it both vectors could come from the same code and the comparison
        // would prove nothing.
        static_cast<const eng::WorldRenderer&>(sr).WorldRenderer::screenTriangles(world, view);
        // Six vertices are one quad as two triangles. The size checks are fatal because the loop
        // below indexes both vectors by the size of the first.
        ASSERT_EQ(quick.size(), 6u);
        ASSERT_EQ(quick.size(), world.size());
        for (std::size_t i = 0; i < quick.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY << " vertex " << i);
            EXPECT_EQ(quick[i].pos, world[i].pos);
            EXPECT_EQ(quick[i].uv, world[i].uv);
            EXPECT_EQ(quick[i].color, world[i].color);
        }
    }
    // A renderer left without a sprite must add no vertices at all, rather than an empty or stale
    // quad.
    sr.setSprite(nullptr);
    std::vector<eng::Vertex> none;
    sr.screenTriangles(none, view);
    EXPECT_TRUE(none.empty());
}

// The frame's list draws the same pixels as every renderer drawn by itself, one after the
// other in layer, order and tree order: however the list groups them into items and batches
// (boxes of cards whose orders interleave, two textures, translucent colours, a material drawn
// in two passes, renderers that draw nothing, one disabled, one in a later layer).
TEST(WorldSource, TheListDrawsWhatEachRendererDrawsInLayerOrderAndTreeOrder) {
    eng::Player player({.headless = true, .persistentDir = tempDir(), .logToFile = false});
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 96, .height = 64});
    auto camObj = eng::Object::create("Camera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthographicSize = 4;
    cam.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    camObj->transform().setLocalPosition({0, 0, -10});

    auto sprite = [](std::uint8_t red, std::uint8_t green) {
        auto t = std::make_shared<eng::Texture>();
        t->width = t->height = 2;
        for (int i = 0; i < 4; ++i) t->pixels.insert(t->pixels.end(), {red, green, 90, 255});
        auto s = std::make_shared<eng::Sprite>();
        s->texture = t;
        s->rect = {0, 0, 2, 2};
        // Two pixels at one pixel per unit make a card two units wide. Cards step by 0.4 and 0.5
        // units and boxes by 1.3, so neighbours overlap and a wrong drawing order changes the
        // blended colours.
        s->pixelsPerUnit = 1;
        return s;
    };
    const std::shared_ptr<eng::Sprite> sprites[] = {sprite(250, 40), sprite(30, 220)};
    const auto bright = eng::makeMaterial("bright");
    bright->setFloat("_Bright", 1.6f);  // a plain pass and an added one
    std::vector<eng::SpriteRenderer*> all;
    for (int b = 0; b < 3; ++b) {
        auto box = eng::Object::create("Box" + std::to_string(b));
        box->transform().setLocalPosition({-3.f + 1.3f * static_cast<float>(b), -1, 0});
        for (int c = 0; c < 5; ++c) {
            auto card = eng::Object::create("Card" + std::to_string(c), box.get());
            card->transform().setLocalPosition({0.4f * static_cast<float>(c), 0.5f * c, 0});
            auto& sr = card->add<eng::SpriteRenderer>();
            // A running number from 0 to 14 that picks the special cards: 3 and 10 have no sprite,
            // 9 is disabled and 11 goes to another layer.
            const int n = b * 5 + c;
            // The last card of each box takes the other texture, and the middle box swaps the two,
            // so the texture changes both inside a box and between boxes.
            sr.setSprite(n % 7 == 3 ? nullptr : sprites[(b + (c == 4)) % 2]);
            sr.sortingOrder = c % 3;
            sr.color = {1, 1, 1, 0.55f + 0.05f * static_cast<float>(c)};
            if (c == 0 || c == 3) sr.material = bright;
            if (n == 11) sr.sortingLayerName = "UIWindow";
            if (n == 9) sr.setEnabled(false);
            // The list owns nothing and is used after the local handles are gone, so it relies on
            // the objects outliving them. Pushing in creation order makes it tree order.
            all.push_back(&sr);
        }
    }
    player.frame();
    const std::vector<std::uint8_t> frame = r.readPixels();

    std::vector<eng::SpriteRenderer*> order;
    for (auto* sr : all)
        if (sr->isActiveAndEnabled()) order.push_back(sr);
    auto& layers = eng::SortingLayers::of(player);
    // The sort must be stable, since equal layer and order fall back to tree order. Here the
    // result is 0, 3, 5, 8, 10, 13, then 1, 4, 6, 14, then 2, 7, 12, and last 11 from its later
    // layer.
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        const int la = layers.order(a->sortingLayerName.value());
        const int lb = layers.order(b->sortingLayerName.value());
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    r.clear(cam.backgroundColor);
    const eng::Camera::View view = cam.view();
    for (auto* sr : order) {
        // A batch for each renderer rules out any grouping, which makes this the reference
        // picture.
        eng::DrawBatch one{sr->texture(), sr->material.value().shared(), {}};
        sr->screenTriangles(one.vertices, view);
        r.drawBatch(one);
    }
    const std::vector<std::uint8_t> alone = r.readPixels();
    ASSERT_EQ(frame.size(), alone.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) differ += frame[i] != alone[i];
    EXPECT_EQ(differ, 0u);
    // Two blank pictures would also be equal. This compares the first byte of the pixel at column
    // 48, row 32 with that of the image's first pixel, to show that something was drawn.
    EXPECT_NE(frame[(32 * 96 + 48) * 4], alone[0]) << "the cards cover the middle";
}

// A sprite's quad is kept from frame to frame: every change to what it is made of (the pose,
// the camera, the sprite's own fields changed in place, the renderer's fields) must show in the
// next quad, which stays exactly what its world triangles through the camera give.
TEST(WorldSource, AKeptSpriteQuadFollowsEveryChangeOfWhatItIsMadeOf) {
    eng::Player player({.headless = true, .persistentDir = tempDir(), .logToFile = false});
    eng::startRenderer(player, {.headless = true, .width = 120, .height = 90});
    auto camObj = eng::Object::create("Camera");
    auto& cam = camObj->add<eng::Camera>();
    cam.orthographicSize = 3;
    camObj->transform().setLocalPosition({0, 0, -10});
    // The textures in this test get a size but no pixels, as only vertices are computed and
    // nothing is drawn.
    auto texture = std::make_shared<eng::Texture>();
    texture->width = 64, texture->height = 32;
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = texture;
    sprite->rect = {8, 4, 24, 16};
    auto parent = eng::Object::create("Box");
    auto card = eng::Object::create("Card", parent.get());
    auto& sr = card->add<eng::SpriteRenderer>();
    sr.setSprite(sprite);

    auto other = std::make_shared<eng::Texture>();
    other->width = other->height = 16;
    // Changes are not undone: each case starts from the state the earlier ones left, so their
    // order matters. The last one swaps in a copy of the sprite as changed so far.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"unchanged", [] {}},
        {"parent moved",
         [&] {
             parent->transform().setLocalPosition({0.5f, 0.25f, 0});
         }},
        {"card turned",
         [&] {
             card->transform().setLocalAngles({0, 0, 20});
         }},
        {"camera moved",
         [&] {
             camObj->transform().setLocalPosition({1, 0, -10});
         }},
        {"camera zoomed", [&] { cam.orthographicSize = 2; }},
        {"rect in place",
         [&] {
             // The renderer still points at the same sprite here, so comparing sprite pointers
             // alone would miss the change.
             sprite->rect = {0, 0, 32, 8};
         }},
        {"pivot in place",
         [&] {
             sprite->pivot = {0, 1};
         }},
        {"pixels per unit", [&] { sprite->pixelsPerUnit = 10; }},
        {"texture resized", [&] { texture->width = 128; }},
        {"texture replaced", [&] { sprite->texture = other; }},
        {"colour",
         [&] {
             sr.color = {1, 0, 0, 0.5f};
         }},
        {"flipped", [&] { sr.flipX = true; }},
        {"sliced size",
         [&] {
             sr.drawMode = eng::SpriteDrawMode::Sliced, sr.size = {3, 1};
         }},
        {"sprite replaced", [&] { sr.setSprite(std::make_shared<eng::Sprite>(*sprite)); }},
    };
    for (const Case& c : cases) {
        std::vector<eng::Vertex> before;
        // This call comes before the change so that there is an older quad that could wrongly be
        // reused.
        sr.screenTriangles(before, cam.view());  // kept
        c.change();
        // The view is taken again after the change, because some cases move or zoom the camera.
        const eng::Camera::View view = cam.view();
        std::vector<eng::Vertex> kept, world;
        sr.screenTriangles(kept, view);
        static_cast<const eng::WorldRenderer&>(sr).WorldRenderer::screenTriangles(world, view);
        ASSERT_EQ(kept.size(), 6u) << c.what;
        ASSERT_EQ(world.size(), 6u) << c.what;
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(kept[i].pos, world[i].pos) << c.what << " vertex " << i;
            EXPECT_EQ(kept[i].uv, world[i].uv) << c.what << " vertex " << i;
            EXPECT_EQ(kept[i].color, world[i].color) << c.what << " vertex " << i;
        }
    }
}

}  // namespace
