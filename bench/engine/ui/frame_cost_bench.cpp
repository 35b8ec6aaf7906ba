// What a frame costs as the scene grows around what changes: a small canvas beside inert
// objects, a still window's heap traffic, and a scene shaped like a level (moving a hair
// each frame, so its list is built; standing still, so it is reused).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/counting_new.h"
#include "engine/core/core.h"
#include "engine/core/enabled_set.h"
#include "engine/input/input.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

// Overrides no hook: costs nothing once the loop visits only what has work.
class Inert : public eng::Component {
    ENG_COMPONENT(Inert)
};

std::shared_ptr<eng::Sprite> squareSprite(int size) {
    auto t = std::make_shared<eng::Texture>();
    t->width = t->height = size;
    t->pixels.assign(static_cast<std::size_t>(size * size * 4), 255);
    auto s = std::make_shared<eng::Sprite>();
    s->texture = t;
    s->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    return s;
}

struct Scene {
    eng::Player player{{.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false}};
    eng::Renderer& renderer;
    Scene(int width, int height)
        : renderer(
              eng::startRenderer(player, {.headless = true, .width = width, .height = height})) {
        eng::log::setConsole(false);
        eng::startInput(player);
        eng::startUi(player);
    }
    // A canvas of n small images in a grid.
    eng::Object& canvas(int n, const std::shared_ptr<eng::Sprite>& sprite) {
        auto root = eng::Object::create("Canvas");
        root->add<eng::Canvas>();
        root->add<eng::GraphicRaycaster>();
        for (int i = 0; i < n; ++i) {
            auto& cell = *eng::Object::create("Cell" + std::to_string(i), root.get()).get();
            auto& rt = cell.add<eng::RectTransform>();
            rt.setAnchors({0, 1}, {0, 1});
            rt.setPivot({0, 1});
            rt.setSizeDelta({40, 40});
            rt.setAnchoredPosition(
                {4 + 44.f * static_cast<float>(i % 10), -4 - 44.f * static_cast<float>(i / 10)});
            auto& img = cell.add<eng::Image>();
            img.setSprite(sprite);
        }
        return *root.get();
    }
};

void CanvasOf20GraphicsBesideInertObjects(benchmark::State& state) {
    Scene s(540, 960);
    s.canvas(20, squareSprite(8));
    const auto inert = state.range(0);
    for (std::int64_t i = 0; i < inert; ++i) {
        auto o = eng::Object::create("Inert" + std::to_string(i));
        o->add<Inert>();
    }
    s.player.frame();
    for (auto _ : state) s.player.frame();
}
BENCHMARK(CanvasOf20GraphicsBesideInertObjects)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// Heap calls per frame of a still window of 20 graphics and one of 300 (no screenshot pending).
void AllocationsPerStaticWindowFrame(benchmark::State& state) {
    Scene s(540, 960);
    s.canvas(static_cast<int>(state.range(0)), squareSprite(8));
    for (int i = 0; i < 3; ++i) s.player.frame();
    std::int64_t frames = 0;
    benchsupport::allocations = 0;
    for (auto _ : state) {
        benchsupport::counting = true;
        s.player.frame();
        benchsupport::counting = false;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::allocations.load()) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerStaticWindowFrame)->Arg(20)->Arg(300)->Unit(benchmark::kMicrosecond);

// A level: boxes of fifteen cards (ten boxes: 150 cards), each card a sprite with a label
// child, one camera, and a canvas of 40 graphics over it. The label is a sprite, or
// (textLabels) a two-digit text. Each card sorts on its own order, as the board's cards do.
struct Level {
    Scene s{1080, 1920};
    Level(int cards, bool textLabels) {
        auto cardSprite = squareSprite(16);
        auto camera = eng::Object::create("Camera");
        camera->add<eng::Camera>().orthographicSize = 10;
        camera->transform().setLocalPosition({0, 0, -10});
        const int boxes = cards / 15;
        for (int b = 0; b < boxes; ++b) {
            auto box = eng::Object::create("Box" + std::to_string(b));
            box->transform().setLocalPosition(
                {-4.5f + static_cast<float>(b % 10), -3.f * static_cast<float>(b / 10 % 4), 0});
            box->add<eng::SpriteRenderer>().setSprite(cardSprite);
            for (int c = 0; c < 15; ++c) {
                auto card = eng::Object::create("Card" + std::to_string(c), box.get());
                card->transform().setLocalPosition({0, 0.2f * static_cast<float>(c), 0});
                auto& sr = card->add<eng::SpriteRenderer>();
                sr.setSprite(cardSprite);
                sr.sortingOrder = 2 * c;
                auto label = eng::Object::create("Label", card.get());
                if (textLabels) {
                    auto& text = label->add<eng::MeshText>();
                    text.setFontSize(0.3f);
                    text.size = {1, 0.4f};
                    text.sortingOrder = 2 * c + 1;
                    text.setText(std::to_string(10 + (b * 15 + c) % 90));
                } else {
                    auto& lr = label->add<eng::SpriteRenderer>();
                    lr.setSprite(cardSprite);
                    lr.sortingOrder = 2 * c + 1;
                    label->transform().setLocalScale({0.3f, 0.3f, 1});
                }
            }
        }
        s.canvas(40, squareSprite(8));
        for (int i = 0; i < 3; ++i) s.player.frame();
    }
    // One box moves a hair: the frame's list is built again (a still board reuses its list).
    eng::Object* first = nullptr;
    float step = 0.001f;
    void nudge() {
        if (!first)
            for (auto* wr : eng::EnabledSet<eng::WorldRenderer>::of(s.player).ordered()) {
                first = &wr->object();
                break;
            }
        if (!first) return;
        auto p = first->transform().localPosition();
        step = -step;
        first->transform().setLocalPosition({p.x + step, p.y, p.z});
    }
};

void LevelShapedSceneFrame(benchmark::State& state) {
    Level level(150, false);
    for (auto _ : state) {
        level.nudge();
        level.s.player.frame();
    }
}
BENCHMARK(LevelShapedSceneFrame)->Unit(benchmark::kMicrosecond);

// The same level with its 150 labels as world texts of two glyphs.
void LevelShapedSceneWithTextLabelsFrame(benchmark::State& state) {
    Level level(150, true);
    for (auto _ : state) {
        level.nudge();
        level.s.player.frame();
    }
}
BENCHMARK(LevelShapedSceneWithTextLabelsFrame)->Unit(benchmark::kMicrosecond);

// Heap calls per steady level frame (text labels): the board moving a hair without pixels and
// with them read, and standing still with them read.
void AllocationsPerLevelFrame(benchmark::State& state) {
    Level level(150, true);
    const bool read = state.range(0) != 0;  // 0: list only, 1: pixels read, 2: still, read
    const bool still = state.range(0) == 2;
    // Steady play: the reused item and vertex buffers have grown to what the frames draw.
    for (int i = 0; i < 300; ++i) {
        if (!still) level.nudge();
        level.s.player.frame();
        if (read) level.s.renderer.rasterise();
    }
    std::int64_t frames = 0;
    benchsupport::allocations = 0;
    for (auto _ : state) {
        if (!still) level.nudge();
        benchsupport::counting = true;
        level.s.player.frame();
        if (read) level.s.renderer.rasterise();
        benchsupport::counting = false;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::allocations.load()) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerLevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A level frame's cost against the cards on the board (a headless frame: the draw list
// built, no pixels): it should grow with the cards, no faster.
void LevelFrameOfNCards(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        level.nudge();
        level.s.player.frame();
    }
    state.SetComplexityN(state.range(0));
    state.counters["built"] = static_cast<double>(level.s.renderer.builtLists());
}

// The same board standing still: the list is reused, neither built nor compared.
void LevelStillFrameOfNCards(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), true);
    level.s.renderer.rasterise();
    const auto built = level.s.renderer.builtLists();
    for (auto _ : state) {
        level.s.player.frame();
        level.s.renderer.rasterise();
    }
    state.counters["built"] = static_cast<double>(level.s.renderer.builtLists() - built);
}
BENCHMARK(LevelStillFrameOfNCards)->Arg(150)->Arg(15000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelFrameOfNCards)
    ->Arg(150)
    ->Arg(1500)
    ->Arg(15000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
