#include <gtest/gtest.h>

#include <filesystem>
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
    camObj->transform().setLocalPosition({0.5f, -0.25f, -10});

    auto texture = std::make_shared<eng::Texture>();
    texture->width = 64, texture->height = 32;
    texture->pixels.assign(64 * 32 * 4, 255);
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = texture;
    sprite->rect = {8, 4, 24, 16};
    sprite->pivot = {0.25f, 0.75f};

    auto parent = eng::Object::create("Box");
    parent->transform().setLocalPosition({1, 2, 0});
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
    for (const Case& c : cases) {
        sr.flipX = c.flipX, sr.flipY = c.flipY, sr.drawMode = c.mode;
        std::vector<eng::Vertex> quick, world;
        sr.screenTriangles(quick, view);
        static_cast<const eng::WorldRenderer&>(sr).WorldRenderer::screenTriangles(world, view);
        ASSERT_EQ(quick.size(), 6u);
        ASSERT_EQ(quick.size(), world.size());
        for (std::size_t i = 0; i < quick.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY << " vertex " << i);
            EXPECT_EQ(quick[i].pos, world[i].pos);
            EXPECT_EQ(quick[i].uv, world[i].uv);
            EXPECT_EQ(quick[i].color, world[i].color);
        }
    }
    sr.setSprite(nullptr);
    std::vector<eng::Vertex> none;
    sr.screenTriangles(none, view);
    EXPECT_TRUE(none.empty());
}

}  // namespace
