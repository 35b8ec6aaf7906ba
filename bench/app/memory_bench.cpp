// Resident memory as the product pays it. In process: the game started as the executable starts
// it, a warning logged at the menu (as a start without a sound device logs one), the start
// button pressed and the level settled; then the process's resident and peak memory, and what of
// the executable's own file is resident (its loaded segments are a few megabytes: more means its
// debug information was read). Whole process: the game's peak headless, through its start menu.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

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

extern char** environ;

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

void BM_LevelResidentMemory(benchmark::State& state) {
    eng::log::setConsole(false);
    const auto dir = fs::temp_directory_path() / "gf-memory-bench";
    for (auto _ : state) {
        fs::remove_all(dir);
        game::ResetProcessForNextStart();
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        app::Options o;
        o.headless = true;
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
BENCHMARK(BM_LevelResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game's peak resident memory as a player's process, headless through its start menu.
void BM_WholeProcessPeakMemory(benchmark::State& state) {
    const auto dir = fs::temp_directory_path() / "gf-memory-bench-process";
    double peakKib = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        std::vector<std::string> args{GF_GAME_EXE, "--headless", "--frames",
                                      "300",       "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        rusage usage{};
        if (rc != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            state.SkipWithError("the game did not run to its last frame");
        peakKib = std::max(peakKib, double(usage.ru_maxrss));
    }
    fs::remove_all(dir);
    state.counters["peak_MiB"] = mib(peakKib);
}
BENCHMARK(BM_WholeProcessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
