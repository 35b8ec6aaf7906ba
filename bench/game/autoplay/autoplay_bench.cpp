// One level of a fixed seed per iteration, from a fresh data folder, in pure play (argument 0)
// and with the rescue budget (1: tools, videos and the board offers): frames per second of the
// bot's headless game (start-up included), and decisions per level.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/game/autoplay/bot.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "gf-autoplay-bench";
    std::int64_t frames = 0, decisions = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        game::test::GameRun run(dir, false, 11);
        game::autoplay::Bot bot(
            run, state.range(0) ? game::autoplay::Budget{} : game::autoplay::Budget{0, 0});
        auto result = bot.PlayFreshLevel();
        frames += result.frames;
        decisions += result.decisions;
    }
    fs::remove_all(dir);
    state.counters["frames_per_s"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["decisions"] =
        benchmark::Counter(double(decisions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayLevel)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
