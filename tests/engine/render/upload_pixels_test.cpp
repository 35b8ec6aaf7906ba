// A bundle texture's CPU pixels go once the renderer holds them, and come back for every reader.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/player.h"
#include "engine/render/render.h"

namespace {

// 4×4, every pixel (200, 100, 50), the top-left one transparent.
std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {200, 100, 50, 255});
    px[3] = 0;
    return px;
}

std::shared_ptr<eng::Texture> bundleTexture() {
    eng::BundleWriter w("pics.bundle");
    w.add("Pic", "texture", eng::media::encodePng({4, 4, picture()}));
    std::string error;
    auto bytes = w.finish(error);
    EXPECT_TRUE(bytes) << error;
    auto bundle = eng::Bundle::openBytes(bytes ? *bytes : std::vector<std::uint8_t>{}, error);
    EXPECT_TRUE(bundle) << error;
    return bundle ? bundle->load<eng::Texture>("Pic", &error) : nullptr;
}

struct UploadFixture : ::testing::Test {
    eng::Player player{
        {.headless = true,
         .persistentDir = std::filesystem::temp_directory_path() / "eng_upload_tests",
         .logToFile = false}};
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 100, .height = 80});

    eng::Color draw(const std::shared_ptr<eng::Texture>& tex, const char* effect = "default") {
        r.clear(eng::Color::black());
        eng::DrawBatch b{tex, eng::makeMaterial(effect), {}};
        eng::addQuad(b.vertices, {{0, 0}, eng::Color::white(), {0, 1}},
                     {{100, 0}, eng::Color::white(), {1, 1}},
                     {{100, 80}, eng::Color::white(), {1, 0}},
                     {{0, 80}, eng::Color::white(), {0, 0}});
        r.drawBatch(b);
        return r.pixel(60, 50);
    }
};

void expectRgb(eng::Color c, int red, int green, int blue) {
    EXPECT_NEAR(c.r * 255, red, 2);
    EXPECT_NEAR(c.g * 255, green, 2);
    EXPECT_NEAR(c.b * 255, blue, 2);
}

TEST_F(UploadFixture, BundlePixelsGoAfterUploadAndComeBackForReaders) {
    ASSERT_TRUE(r.ok()) << r.error();
    auto tex = bundleTexture();
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->pixels, picture());

    expectRgb(draw(tex), 200, 100, 50);
    EXPECT_TRUE(tex->pixels.empty()) << "the upload holds them";
    // A recoloured copy is made from pixels brought back, which go again after.
    expectRgb(draw(tex, "grey"), 124, 124, 124);
    EXPECT_TRUE(tex->pixels.empty());

    // A lost device: the upload is made again from the bundle's image.
    const auto uploads = r.textureUploads();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    r.dispatch(reset);
    expectRgb(draw(tex), 200, 100, 50);
    EXPECT_GT(r.textureUploads(), uploads);

    // Read outside the renderer (hit tests, tools): the same pixels, and they stay.
    EXPECT_EQ(tex->readPixels(), picture());
    EXPECT_EQ(tex->getPixels(0, 3, 1, 1), (std::vector<std::uint8_t>{200, 100, 50, 0}));
    tex->apply();
    draw(tex);
    EXPECT_EQ(tex->pixels, picture());
}

TEST_F(UploadFixture, WrittenOrCodeMadePixelsStay) {
    auto tex = bundleTexture();
    ASSERT_TRUE(tex);
    draw(tex);
    // Written pixels are no longer the bundle's image: they survive the next upload.
    std::vector<std::uint8_t> blue;
    for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    tex->setPixels(0, 0, 4, 4, blue);
    tex->apply();
    expectRgb(draw(tex), 0, 0, 255);
    EXPECT_EQ(tex->pixels, blue);

    auto made = std::make_shared<eng::Texture>();
    made->width = made->height = 4;
    made->pixels = picture();
    expectRgb(draw(made), 200, 100, 50);
    EXPECT_EQ(made->pixels, picture());
}

}  // namespace
