// A busy window at phone size, headless 1080 x 1920: 300 graphics (250 images, half of them
// sliced, and 50 texts of 20 characters: 1,000 glyphs), laid out and drawn.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

std::shared_ptr<eng::Sprite> panelSprite() {
    auto t = std::make_shared<eng::Texture>();
    t->width = t->height = 32;
    t->pixels.assign(32 * 32 * 4, 255);
    auto s = std::make_shared<eng::Sprite>();
    s->texture = t;
    s->rect = {0, 0, 32, 32};
    s->border = {8, 8, 8, 8};
    return s;
}

struct Window {
    eng::Player player{{.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false}};
    eng::Renderer& renderer;
    eng::UiSystem& ui;
    std::vector<eng::Graphic*> graphics;

    Window()
        : renderer(eng::startRenderer(player, {.headless = true, .width = 1080, .height = 1920})),
          ui((eng::startInput(player), eng::startUi(player))) {
        eng::log::setConsole(false);
        auto root = eng::Object::create("Window");
        root->add<eng::Canvas>();
        auto& scaler = root->add<eng::CanvasScaler>();
        scaler.uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        root->add<eng::GraphicRaycaster>();
        auto sprite = panelSprite();
        // 25 rows of 10 cells: an image per cell, and a 20-character label on every fifth.
        int texts = 0;
        for (int i = 0; i < 250; ++i) {
            auto& cell = *eng::Object::create("Cell" + std::to_string(i), root.get()).get();
            auto& rt = cell.add<eng::RectTransform>();
            rt.setAnchors({0, 1}, {0, 1});
            rt.setPivot({0, 1});
            rt.setSizeDelta({68, 48});
            rt.setAnchoredPosition(
                {4 + 72.f * static_cast<float>(i % 10), -4 - 51.f * static_cast<float>(i / 10)});
            auto& img = cell.add<eng::Image>();
            img.setColor({0.9f, 0.8f, 0.7f, 1});
            if (i % 2 == 0) {
                img.setSprite(sprite);
                img.type = eng::ImageType::Sliced;
            }
            graphics.push_back(&img);
            if (i % 5 == 0 && texts < 50) {
                auto& label = *eng::Object::create("Label", root.get()).get();
                auto& lrt = label.add<eng::RectTransform>();
                lrt.setAnchors({0, 1}, {0, 1});
                lrt.setPivot({0, 1});
                lrt.setSizeDelta({700, 40});
                lrt.setAnchoredPosition({10, -4 - 51.f * static_cast<float>(i / 10) -
                                                 8.f * static_cast<float>(i % 10 / 5)});
                auto& text = label.add<eng::Text>();
                text.setText("珍珠奶茶MilkTea草莓冰沙x" + std::to_string(10 + texts % 90) +
                             "杯!");  // 20 glyphs
                text.setFontSize(22);
                text.raycastTarget = false;
                graphics.push_back(&text);
                ++texts;
            }
        }
        player.frame();
    }
    int glyphs() {
        int n = 0;
        for (auto* g : graphics)
            if (dynamic_cast<eng::Text*>(g)) n += g->mesh().currentVertCount() / 4;
        return n;
    }
};

// Rect solving only (every frame does it).
void UiLayout300Graphics(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.ui.layout();
    state.counters["graphics"] = static_cast<double>(w.graphics.size());
}
BENCHMARK(UiLayout300Graphics)->Unit(benchmark::kMicrosecond);

// Layout and the draw list with cached meshes: a still window.
void UiDrawList300Graphics(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.ui.layout();
        eng::RenderQueue q;
        w.ui.draw(q);
        benchmark::DoNotOptimize(q.items().size());
    }
}
BENCHMARK(UiDrawList300Graphics)->Unit(benchmark::kMicrosecond);

// Every mesh rebuilt (texts laid out again), then the draw list: a window that just opened.
void UiRebuildAndDrawList300Graphics1000Glyphs(benchmark::State& state) {
    Window w;
    state.counters["glyphs"] = w.glyphs();
    for (auto _ : state) {
        for (auto* g : w.graphics) g->setVerticesDirty();
        w.ui.layout();
        eng::RenderQueue q;
        w.ui.draw(q);
        benchmark::DoNotOptimize(q.items().size());
    }
}
BENCHMARK(UiRebuildAndDrawList300Graphics1000Glyphs)->Unit(benchmark::kMicrosecond);

// A whole headless frame nobody reads pixels of: layout and the draw list, no rasteriser.
void UiFrame300Graphics1000GlyphsAt1080x1920(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.player.frame();
    state.counters["rasterised"] = static_cast<double>(w.renderer.rasterisedFrames());
}
BENCHMARK(UiFrame300Graphics1000GlyphsAt1080x1920)->Unit(benchmark::kMillisecond);

// The same frame drawn by the software rasteriser at 1080 x 1920 (a screenshot frame).
void UiFrameRasterised300Graphics1000GlyphsAt1080x1920(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.player.frame();
        w.renderer.invalidate();  // drawn as if it had changed
        w.renderer.rasterise();
    }
    state.counters["triangles"] = static_cast<double>(w.renderer.drawnTriangles());
}
BENCHMARK(UiFrameRasterised300Graphics1000GlyphsAt1080x1920)->Unit(benchmark::kMillisecond);

// The same window standing still with its pixels wanted every frame (as a window presents):
// the list is built and found equal to the picture shown, so nothing is drawn.
void UiStillFrameRead300Graphics1000GlyphsAt1080x1920(benchmark::State& state) {
    Window w;
    w.player.frame();
    w.renderer.rasterise();
    const auto drawn = w.renderer.rasterisedFrames();
    for (auto _ : state) {
        w.player.frame();
        w.renderer.rasterise();
    }
    state.counters["rasterised"] = static_cast<double>(w.renderer.rasterisedFrames() - drawn);
}
BENCHMARK(UiStillFrameRead300Graphics1000GlyphsAt1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
