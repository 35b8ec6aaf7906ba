// The log console's cost: one frame of its drawing (layout and GUI calls, no rasteriser) with
// many captured lines, and the drain of a full queue.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "game/common/debugger/debugger_system.h"

namespace {

// Member order matters here: gui is initialised from player, so player has to be declared, and
// therefore built, before it.
struct Host {
    eng::Player player{{.headless = true,
                        .persistentDir = std::filesystem::temp_directory_path() / "debugger_bench",
                        .width = 1080,
                        .height = 1920,
                        .logToFile = false}};
    eng::gui::Gui& gui = eng::gui::startGui(player);
    game::DebuggerSystem* host = nullptr;
    Host() {
        eng::log::setConsole(false);
        game::LogViewerWindow::ResetCapture();
        auto obj = eng::Object::create("Debugger");
        host = &obj->add<game::DebuggerSystem>();
        player.frame();
        // The full window is opened between two frames, so the first timed frame is not also the
        // first one that draws it.
        host->SetShowFullWindow(true);
        player.frame();
    }
};

void BM_ConsoleFrame(benchmark::State& state) {
    Host h;
    auto& console = h.host->ConsoleWindow();
    console.maxSize = 1000;
    const int lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i)
        console.AddLog("captured line " + std::to_string(i), "", game::LogViewerType::Log);
    // The division is done on integers before the cast. With 1000 lines the view is scrolled down
    // by 500 console heights, away from the top of the list.
    console.scrollPosition.y = console.size.y * static_cast<float>(lines / 2);
    for (auto _ : state) h.player.frame();
    state.counters["rows"] = console.RowsLaidOut();
}
BENCHMARK(BM_ConsoleFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DrainQueue(benchmark::State& state) {
    Host h;
    auto& console = h.host->ConsoleWindow();
    console.maxSize = 1000;
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The clear and the refill run with the clock stopped, so string building and queueing
        // stay out of the result. With 100000 lines the modulo gives 5000 distinct texts, each
        // queued 20 times.
        state.PauseTiming();
        console.ClearLogs();
        for (int i = 0; i < lines; ++i)
            console.OnLogReceivedThreaded("queued line " + std::to_string(i % 5000), "",
                                          game::LogViewerType::Log);
        state.ResumeTiming();
        // OnUpdate is called directly instead of through a player frame, so no drawing is mixed
        // into the drain's time.
        console.OnUpdate(0.016f, 0.016f);
    }
}
BENCHMARK(BM_DrainQueue)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
