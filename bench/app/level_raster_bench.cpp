// A level as the product draws it on the software rasteriser, headless at three phone sizes:
// the game started as the executable starts it, the start button pressed, the board dealt and
// settled, then every frame's list rasterised as a window draws it. Arg 1 copies axis-aligned
// quads, arg 0 fills every quad as triangles (the drawing before copies), in the same run.
// BM_LevelFrameRasterised is the level of a player past the first-time guide (the guide record
// saved by the game itself on an earlier start); BM_GuideFrameRasterised is a fresh data folder,
// whose first level stands under the guide's full-screen mask.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/guide_manager.h"
#include "game/start/process_reset.h"
#include "game/windows/orignal_start_ui.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<game::MainMenu::orignalStartUI> menu() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<game::MainMenu::orignalStartUI>() : nullptr;
}

// The game started on dir as the executable starts it, run up to its standing start menu.
bool startToMenu(eng::Player& player, int width, int height) {
    app::Options o;
    o.headless = true;
    o.width = width, o.height = height;
    if (app::startGame(player, o) != 0) return false;
    for (int frames = 0; frames < 2000; ++frames) {
        auto m = menu();
        if (m && m->isInstance && game::GameControl::I() && game::GameControl::I()->boxInitOver)
            return true;
        player.frame();
    }
    return false;
}

// A start on dir that ends the guide and saves the record through the game's own manager.
bool finishGuide(const fs::path& dir) {
    game::ResetProcessForNextStart();
    eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
    bool saved = false;
    if (startToMenu(player, 540, 960)) {
        for (const auto& m : gf::DataManagerPool::Instance().Models())
            if (auto* guide = dynamic_cast<game::GuideManager*>(m.get())) {
                guide->data.guideIsOver = true;
                guide->OnSave();
                saved = true;
            }
    }
    gf::GameFrameEntry::Shutdown();
    return saved;
}

void levelFrame(benchmark::State& state, bool pastGuide) {
    eng::log::setConsole(false);
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool copies = state.range(2) != 0;
    const auto dir = fs::temp_directory_path() / "gf-raster-bench";
    fs::remove_all(dir);
    if (pastGuide && !finishGuide(dir)) state.SkipWithError("the guide record was not saved");
    game::ResetProcessForNextStart();
    {
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        if (!startToMenu(player, width, height)) state.SkipWithError("no start menu");
        menu()->OnStartClick();
        for (int i = 0; i < 240; ++i) player.frame();  // the level window up, the deal settled
        auto& r = *player.get<eng::Renderer>();
        r.setQuadCopies(copies);
        const auto copied = r.copiedQuads();
        std::int64_t drawn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            player.frame();
            r.invalidate();  // drawn whole, as a frame in which the board moves
            state.ResumeTiming();
            r.rasterise();
            ++drawn;
        }
        state.counters["triangles"] = double(r.drawnTriangles());
        state.counters["copies/frame"] = double(r.copiedQuads() - copied) / double(drawn);
        gf::GameFrameEntry::Shutdown();
    }
    fs::remove_all(dir);
}

void BM_LevelFrameRasterised(benchmark::State& state) {
    levelFrame(state, true);
}
void BM_GuideFrameRasterised(benchmark::State& state) {
    levelFrame(state, false);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "copies"})->Unit(benchmark::kMillisecond);
    for (auto [w, h] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}})
        for (int copies : {0, 1}) b->Args({w, h, copies});
}
BENCHMARK(BM_LevelFrameRasterised)->Apply(sizes);
BENCHMARK(BM_GuideFrameRasterised)->Apply(sizes);

}  // namespace
