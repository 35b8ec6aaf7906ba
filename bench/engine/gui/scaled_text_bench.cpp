// A frame of a GUI window full of Chinese buttons, at scale 1 and 2, with and without the
// large font: choosing the font per text must cost next to nothing once the atlas holds it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/player.h"
#include "engine/gui/gui.h"
#include "engine/render/render.h"

namespace gui = eng::gui;

namespace {

void BM_ScaledButtonsFrame(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    const float large = static_cast<float>(state.range(1));
    eng::Player player{{.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false}};
    eng::startRenderer(player, {.headless = true, .width = 540, .height = 960});
    gui::Gui& g = gui::startGui(player, {.largeFontSize = large});
    gui::Style button;
    button.fontSize = 30;
    auto pass = g.addPass([&] {
        gui::ScaleScope s(scale);
        gui::window(1, {0, 25, 540 / scale, 935 / scale}, "GMWindow", [&] {
            for (int i = 0; i < 12; ++i)
                gui::button("一键完成当前订单 " + std::to_string(i), &button, {.height = 50});
        });
    });
    for (int i = 0; i < 5; ++i) player.frame();  // the atlas holds every glyph from here on
    const int builds = g.atlasBuilds();
    for (auto _ : state) player.frame();
    state.counters["atlasBytes"] = static_cast<double>(g.glyphAtlasBytes());
    state.counters["rebuilds"] = g.atlasBuilds() - builds;
}
BENCHMARK(BM_ScaledButtonsFrame)
    ->Args({1, 64})
    ->Args({2, 0})
    ->Args({2, 64})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
