// Small bundles built in memory, and a headless player with the asset service.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/core/core.h"

// Turns a failed build into a recorded test failure that carries the error text, then returns an
// empty vector so the caller can go on. EXPECT is needed here because the fatal ASSERT form cannot
// be used in a function that returns a value.
inline std::vector<std::uint8_t> must(std::optional<std::vector<std::uint8_t>> bytes,
                                      const std::string& error) {
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// A w×h picture whose pixel (x, y) from the top-left is (x, y, 7, 255).
inline eng::media::Image gradient(int w, int h) {
    eng::media::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are packed without padding, four bytes to a pixel: in an 8×8 picture, pixel (2,
            // 1) starts at byte (1 * 8 + 2) * 4 = 40. Coordinates above 255 wrap in the narrowing
            // casts.
            auto* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7,
            p[3] = 255;
        }
    return img;
}

// One bundle with an asset of every kind; "Readme" (text) is the main asset.
inline std::vector<std::uint8_t> sampleBundle() {
    eng::BundleWriter w("sample.bundle");
    w.add("Readme", "text", std::string("hello, 奶茶"));
    // A sprite's "page" is an index into "pages", whose entries name texture assets of the same
    // bundle, so page 0 is the "Common.page0" added next. A rect is x, y, width, height: btn_ok
    // covers 4×3 pixels from (2, 1).
    w.add("Common", "atlas",
          nlohmann::json{
              {"tag", "Common"},
              {"pages", {"Common.page0"}},
              {"sprites",
               {{{"name", "btn_ok"}, {"page", 0}, {"rect", {2, 1, 4, 3}}, {"border", {1, 1, 1, 1}}},
                {{"name", "dot"}, {"page", 0}, {"rect", {0, 0, 1, 1}}, {"pivot", {0, 0}}}}}}
              .dump());
    w.add("Common.page0", "texture", eng::media::encodePng(gradient(8, 8)));
    // The sprite entry holds no bytes, only metadata that names its atlas; its rect and border are
    // in the atlas JSON.
    w.add("btn_ok", "sprite", std::vector<std::uint8_t>{}, {{"atlas", "Common"}});
    w.add("Glow", "material",
          nlohmann::json{{"effect", "noiseGlow"},
                         {"keywords", {"GuideCircle"}},
                         {"floats", {{"_Bright", 1.5}}},
                         {"vectors", {{"_Noise_Ctrl", {9, 2, 10, 6}}}},
                         {"colors", {{"_Tint", "#FF000080"}}},
                         {"textures", {{"_MainTex", "Common.page0"}}}}
              .dump());
    w.add("Panel", "template", nlohmann::json{{"name", "Panel"}}.dump());
    w.add("Shake", "animation", nlohmann::json{{"length", 0.5}}.dump());
    w.add("Hall", "scene",
          nlohmann::json{{"name", "Hall"}, {"roots", {{{"name", "Board"}}}}}.dump());
    w.add("Font", "font", std::vector<std::uint8_t>(64, 1), {{"size", 40}, {"face", 2}});
    w.add("Graph", "manifest",
          nlohmann::json{{"bundles", {"a.bundle", "b.bundle"}},
                         {"dependencies", {{"a.bundle", {"b.bundle"}}}}}
              .dump());
    std::string error;
    return must(w.finish(error), error);
}

// Creates the parent folder first, since nothing else here makes dir_. The stream is a temporary
// that closes at the end of its statement, so the file can be read as soon as this returns.
inline void writeFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() { eng::log::setConsole(false); }
    ~AssetsTest() override { std::filesystem::remove_all(dir_); }
    // The process id and test name keep test processes that run side by side out of each other's
    // folder. It must stay declared before player, whose initializer reads it.
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                 ("assets-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Player player{{.headless = true,
                        .contentDir = dir_ / "content",
                        .persistentDir = dir_,
                        .logToFile = false}};
};
