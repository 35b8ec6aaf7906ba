// Opening a bundle file (behind its 512-byte header) and loading a 1024×1024 atlas and a
// 200-object template from it; instantiating that template with its sprites resolved.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/render/render.h"

namespace {

namespace fs = std::filesystem;

// The bundle file the benchmarks share: a 1024x1024 atlas and a 200-object template, written once
// and deleted with its folder by the destructor.
struct Fixture {
    // The process id keeps two runs at once out of each other's folder. dir must stay declared
    // before file, whose initialiser reads it.
    fs::path dir = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()));
    fs::path file = dir / "Android" / "proj_tesk" / "bench.bundle";

    Fixture() {
        // A page with texture-like content (noise over gradients) so PNG work is realistic.
        eng::media::Image page{1024, 1024, std::vector<std::uint8_t>(1024u * 1024u * 4)};
        // The fixed seed gives the same noise in every run, so the PNG work stays comparable
        // between runs.
        std::mt19937 rng(7);
        for (std::size_t i = 0; i < page.rgba.size(); i += 4) {
            // i counts bytes, four to a pixel: i = 4100 is pixel 1025, so x = 1 and y = 1.
            auto x = (i / 4) % 1024, y = (i / 4) / 1024;
            // Near the far edge the sum can pass 255 and the cast wraps it: x = 1023 with noise 15
            // gives 270, stored as 14.
            page.rgba[i] = static_cast<std::uint8_t>(x / 4 + rng() % 16);
            page.rgba[i + 1] = static_cast<std::uint8_t>(y / 4 + rng() % 16);
            page.rgba[i + 2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
            page.rgba[i + 3] = 255;
        }
        nlohmann::json sprites = nlohmann::json::array();
        // 16 by 16 cells of 64 pixels fill the page exactly; sprite 17 lies in column 1, row 1,
        // with its corner at (64, 64).
        for (int i = 0; i < 256; ++i)
            sprites.push_back({{"name", "s" + std::to_string(i)},
                               {"page", 0},
                               {"rect", {(i % 16) * 64, (i / 16) * 64, 64, 64}}});
        // The root counts as an object, so 199 children make the 200.
        nlohmann::json root = {{"name", "Board"}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < 199; ++i)
            root["children"].push_back(
                {{"name", "Card" + std::to_string(i)},
                 {"transform", {{"position", {i % 10, i / 10, 0}}}},
                 {"components",
                  {{{"type", "SpriteRenderer"},
                    {"fields",
                     {{"sprite", "UIAtlas/Bench#s" + std::to_string(i % 256)},
                      {"sortingOrder", i}}}}}}});
        eng::BundleWriter w("bench.bundle");
        // The page name listed here must match the name the texture is added under below.
        w.add("Bench", "atlas",
              nlohmann::json{{"tag", "Bench"}, {"pages", {"Bench.page0"}}, {"sprites", sprites}}
                  .dump());
        w.add("Bench.page0", "texture", eng::media::encodePng(page));
        w.add("Board", "template", root.dump());
        std::string error;
        auto bytes = w.finish(error);
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Filler in front of the bundle data; its length must equal the 512 that open() passes to
        // openFile.
        std::vector<char> header(512, 0x5A);
        out.write(header.data(), 512);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
    }
    ~Fixture() { fs::remove_all(dir); }
};

Fixture& fixture() {
    // Built on the first call, not at program start, and destroyed at normal exit, which removes
    // the folder.
    static Fixture f;
    return f;
}

// Opens the file anew on each call and throws with the bundle's own error text on failure, so
// callers use the result unchecked.
std::shared_ptr<eng::Bundle> open() {
    std::string error;
    auto b = eng::Bundle::openFile(fixture().file, 512, error);
    if (!b) throw std::runtime_error(error);
    return b;
}

void BM_OpenBundle(benchmark::State& state) {
    // Called ahead of the loop so that encoding and writing the bundle is not timed.
    fixture();
    for (auto _ : state) benchmark::DoNotOptimize(open());
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMicrosecond);

void BM_OpenAndLoadAtlas1024(benchmark::State& state) {
    for (auto _ : state) {
        // Each pass starts from a new Bundle, so the time covers opening as well as loading. The
        // width check confirms that the page itself arrived, not just the sprite list.
        auto atlas = open()->load<eng::SpriteAtlas>("Bench");
        if (!atlas || atlas->pages[0]->width != 1024) state.SkipWithError("atlas did not load");
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(BM_OpenAndLoadAtlas1024)->Unit(benchmark::kMillisecond);

void BM_OpenAndLoadTemplate200(benchmark::State& state) {
    for (auto _ : state) {
        // As with the atlas, opening is part of the measured time; 199 is the child count the
        // fixture wrote, the root not included.
        auto tpl = open()->load<eng::TemplateAsset>("Board");
        if (!tpl || tpl->data["children"].size() != 199)
            state.SkipWithError("template did not load");
        benchmark::DoNotOptimize(tpl);
    }
}
BENCHMARK(BM_OpenAndLoadTemplate200)->Unit(benchmark::kMicrosecond);

// The template's 200 objects built, every sprite resolved from the (already loaded) atlas.
void BM_InstantiateTemplate200(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::Player player({.headless = true,
                        .contentDir = fixture().dir,
                        .persistentDir = fixture().dir / "p",
                        .logToFile = false});
    // The template names its components by type, so the render components are registered before
    // anything is instantiated.
    eng::registerRenderComponents(player.components());
    auto& assets = eng::Assets::install(player);
    std::string error;
    // Opened and loaded before the loop, leaving only instantiation to be timed. The template and
    // its atlas share this one bundle, which is why it is added again below under a second name.
    auto tpl = assets.open("bench.bundle", error)->load<eng::TemplateAsset>("Board");
    // The resolver looks the atlas up under its own bundle name.
    assets.add("uiatlas/bench.spriteatlas.bundle", assets.find("bench.bundle"));
    for (auto _ : state) {
        auto board = eng::instantiate(*tpl, nullptr, &error);
        if (!board) state.SkipWithError(error.c_str());
        // Destroying the board and running a frame happen with the clock stopped, so the figure is
        // for building alone.
        state.PauseTiming();
        eng::destroy(board.get());
        player.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMillisecond);

}  // namespace
