// What a warning costs with stack traces on, as the product runs: captured always, named only
// when a listener reads them.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"

namespace {

void WarningWithTrace(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Warning);
    std::size_t frames = 0;
    // Takes only the size of the captured trace and never asks for its text.
    auto id = eng::log::listen([&](const eng::LogEntry& e) { frames += e.stackTrace.size(); });
    for (auto _ : state) eng::log::warning("a warning ", 42);
    // The listener holds a reference to a local, so it has to be removed before this function
    // returns.
    eng::log::unlisten(id);
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(WarningWithTrace)->Unit(benchmark::kMicrosecond);

void WarningWithTraceText(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Warning);
    std::size_t chars = 0;
    // Calling text() on each entry brings the naming of the frames into the timed loop; the gap to
    // WarningWithTrace is roughly that cost.
    auto id =
        eng::log::listen([&](const eng::LogEntry& e) { chars += e.stackTrace.text().size(); });
    for (auto _ : state) eng::log::warning("a warning ", 42);
    eng::log::unlisten(id);
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(WarningWithTraceText)->Unit(benchmark::kMicrosecond);

// A point of comparison for the two warning runs: an info line, with no listener added here.
void InfoWithoutTrace(benchmark::State& state) {
    eng::log::setConsole(false);
    for (auto _ : state) eng::log::info("a line ", 42);
}
BENCHMARK(InfoWithoutTrace)->Unit(benchmark::kMicrosecond);

}  // namespace
