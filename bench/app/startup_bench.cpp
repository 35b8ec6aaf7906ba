// Process start to the game's start entry, as the product runs it: the executable's own start
// (product registry, stack traces on, the simulated phone, content from the packed bundles) on a
// fresh data folder each time; and whole processes of the game beside a bare SDL program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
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

// Runs the program with its output silenced; its exit code (-1 when it could not run or was
// killed) and, when asked, the CPU time it used (user and system, seconds).
int Spawn(std::vector<std::string> args, double* cpuSeconds = nullptr) {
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
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds) {
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        *cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

// The start's price against the bare SDL program, in CPU time (what a loaded machine does not
// distort): the game from a fresh data folder and the bare program alternately, medians of
// each, and their ratio.
void BM_WholeProcessCpuAgainstBareSdl(benchmark::State& state) {
    const auto dir = fs::temp_directory_path() / "gf-startup-bench-ratio";
    std::vector<double> game, bare;
    for (auto _ : state) {
        fs::remove_all(dir);
        double cpu = 0;
        if (Spawn({GF_GAME_EXE, "--headless", "--frames", "50", "--data-dir", dir.string()},
                  &cpu) != 0)
            state.SkipWithError("the game exited with an error");
        game.push_back(cpu);
        if (Spawn({GF_BARE_SDL_EXE}, &cpu) != 0) state.SkipWithError("the bare SDL program failed");
        bare.push_back(cpu);
    }
    fs::remove_all(dir);
    const double g = Median(game), b = Median(bare);
    state.counters["game_cpu_ms"] = g * 1e3;
    state.counters["bare_cpu_ms"] = b * 1e3;
    state.counters["cpu_ratio"] = b > 0 ? g / b : 0;
}
BENCHMARK(BM_WholeProcessCpuAgainstBareSdl)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->UseRealTime();

void BM_WholeProcessBareSdl(benchmark::State& state) {
    for (auto _ : state)
        if (Spawn({GF_BARE_SDL_EXE}) != 0) state.SkipWithError("the bare SDL program failed");
}
BENCHMARK(BM_WholeProcessBareSdl)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
