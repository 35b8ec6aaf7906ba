// A level as the product draws it on the software rasteriser, headless at three phone sizes:
// the game started as the executable starts it, the start button pressed, the board dealt and
// settled, then every frame's list rasterised as a window draws it. Arg 1 copies axis-aligned
// quads, arg 0 fills every quad as triangles (the drawing before copies), in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/game_control.h"
#include "game/start/process_reset.h"
#include "game/windows/orignal_start_ui.h"

namespace {

namespace fs = std::filesystem;

void BM_LevelFrameRasterised(benchmark::State& state) {
    eng::log::setConsole(false);
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool copies = state.range(2) != 0;
    const auto dir = fs::temp_directory_path() / "gf-raster-bench";
    game::ResetProcessForNextStart();
    fs::remove_all(dir);
    {
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        app::Options o;
        o.headless = true;
        o.width = width, o.height = height;
        if (app::startGame(player, o) != 0) state.SkipWithError("the game did not start");
        auto menu = [] {
            auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
            return ui ? ui->GetUI<game::MainMenu::orignalStartUI>() : nullptr;
        };
        int frames = 0;
        for (; frames < 2000; ++frames) {
            auto m = menu();
            if (m && m->isInstance && game::GameControl::I() && game::GameControl::I()->boxInitOver)
                break;
            player.frame();
        }
        if (frames >= 2000) state.SkipWithError("no start menu");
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
BENCHMARK(BM_LevelFrameRasterised)
    ->ArgNames({"w", "h", "copies"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
