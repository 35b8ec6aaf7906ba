// Process start to the game's start entry, as the product runs it: the executable's own start
// (product registry, stack traces on, the simulated phone, content from the packed bundles) on a
// fresh data folder each time; and whole processes of the game beside a bare SDL program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "game/start/process_reset.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_ProductStartToGameStart(benchmark::State& state) {
    eng::log::setConsole(false);
    const auto dir = fs::temp_directory_path() / "gf-startup-bench";
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::ResetProcessForNextStart();
        fs::remove_all(dir);
        state.ResumeTiming();
        {
            eng::Player player({.headless = true, .persistentDir = dir});
            app::Options o;
            o.headless = true;
            if (app::startGame(player, o) != 0) state.SkipWithError("the game did not start");
            const int before = gf::GameStartEntry::GameStarts;
            for (frames = 0; gf::GameStartEntry::GameStarts == before && frames < 1000; ++frames)
                player.frame();
            if (frames >= 1000) state.SkipWithError("the game's start entry was not reached");
            state.PauseTiming();
            gf::GameFrameEntry::Shutdown();
        }
        state.ResumeTiming();
    }
    fs::remove_all(dir);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_ProductStartToGameStart)->Unit(benchmark::kMillisecond)->Iterations(10);

int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game as a player starts it headless, through the frames of its start-up chain.
void BM_WholeProcessGame(benchmark::State& state) {
    const auto dir = fs::temp_directory_path() / "gf-startup-bench-process";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        if (Spawn({GF_GAME_EXE, "--headless", "--frames", "50", "--data-dir", dir.string()}) != 0)
            state.SkipWithError("the game exited with an error");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_WholeProcessGame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_WholeProcessBareSdl(benchmark::State& state) {
    for (auto _ : state)
        if (Spawn({GF_BARE_SDL_EXE}) != 0) state.SkipWithError("the bare SDL program failed");
}
BENCHMARK(BM_WholeProcessBareSdl)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
