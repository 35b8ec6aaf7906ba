// Resident memory as the product pays it. In process: the game started as the executable starts
// it, a warning logged at the menu (as a start without a sound device logs one), the start
// button pressed and the level settled; then the process's resident and peak memory, and what of
// the executable's own file is resident (its loaded segments are a few megabytes: more means its
// debug information was read).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/game_control.h"
#include "game/start/process_reset.h"
#include "game/windows/orignal_start_ui.h"

namespace {

namespace fs = std::filesystem;

double mib(double kib) {
    return kib / 1024.0;
}

// A "Key:   123 kB" line of /proc/self/status, in KiB.
double statusKib(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1));
    return 0;
}

// Resident KiB of the mappings of this executable's own file.
double ownFileKib() {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::ifstream in("/proc/self/smaps");
    std::string line;
    bool ours = false;
    double kib = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string perms, offset, dev, inode, path;
            words >> perms >> offset >> dev >> inode >> path;
            ours = path == self;
        } else if (ours && first == "Rss:") {
            double v = 0;
            words >> v;
            kib += v;
        }
    }
    return kib;
}

std::shared_ptr<game::MainMenu::orignalStartUI> menu() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<game::MainMenu::orignalStartUI>() : nullptr;
}

// Arguments: 0 headless; in a window (under a display only), 1 by the renderer the game chooses,
// 2 by the software renderer, 3 by GL (last: its driver stays loaded in the process).
void BM_LevelResidentMemory(benchmark::State& state) {
    const auto target = state.range(0);
    if (target > 0 && !std::getenv("DISPLAY")) {
        state.SkipWithError("a window needs a display (run under xvfb-run)");
        return;
    }
    eng::log::setConsole(false);
    const auto dir = fs::temp_directory_path() / "gf-memory-bench";
    for (auto _ : state) {
        fs::remove_all(dir);
        // The peak is this start's, not that of benches run before it in the process.
        std::ofstream("/proc/self/clear_refs") << "5";
        game::ResetProcessForNextStart();
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        app::Options o;
        o.headless = target == 0;
        o.renderer = target == 2   ? eng::WindowRenderer::Software
                     : target == 3 ? eng::WindowRenderer::Gpu
                                   : eng::WindowRenderer::Auto;
        o.width = 540, o.height = 960;
        if (app::startGame(player, o) != 0) state.SkipWithError("the game did not start");
        bool ready = false;
        for (int frames = 0; frames < 2000 && !ready; ++frames) {
            auto m = menu();
            ready =
                m && m->isInstance && game::GameControl::I() && game::GameControl::I()->boxInitOver;
            player.frame();
        }
        if (!ready) state.SkipWithError("no start menu");
        eng::log::warning("memory bench: no sound device opened");
        menu()->OnStartClick();
        for (int i = 0; i < 240; ++i) player.frame();  // the level window up, the deal settled
        state.counters["resident_MiB"] = mib(statusKib("VmRSS"));
        state.counters["peak_MiB"] = mib(statusKib("VmHWM"));
        state.counters["own_file_MiB"] = mib(ownFileKib());
        gf::GameFrameEntry::Shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LevelResidentMemory)
    ->ArgName("window")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
