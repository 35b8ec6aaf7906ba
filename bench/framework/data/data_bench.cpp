#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"

namespace {

namespace fs = std::filesystem;

// One save of a store of 200 records (JSON text, digest, temporary file and rename). Each
// iteration changes one value so that the save is not skipped as unchanged.
void SaveOf200RecordStore(benchmark::State& state) {
    eng::log::setConsole(false);
    fs::path dir = fs::temp_directory_path() / ("gf-bench-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    gf::UserDataPrefs::Reset();
    gf::UserDataPrefs::Configure({.folder = dir});
    gf::UserDataPrefs::OnInit();
    for (int i = 0; i < 200; ++i) {
        std::string key = "GF_Key_" + std::to_string(i);
        if (i % 3 == 0) gf::UserDataPrefs::SetString(key, "user-" + std::to_string(i * 7919));
        if (i % 3 == 1) gf::UserDataPrefs::SetFloat(key, float(i) / 8);
        gf::UserDataPrefs::SetInt(key, i);
    }
    int round = 0;
    for (auto _ : state) {
        gf::UserDataPrefs::SetInt("GF_Key_0", ++round);
        if (!gf::UserDataPrefs::OnSave()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = double(fs::file_size(gf::UserDataPrefs::FilePath()));
    gf::UserDataPrefs::Reset();
    fs::remove_all(dir);
}
BENCHMARK(SaveOf200RecordStore)->Unit(benchmark::kMicrosecond);

// 100,000 tagged lines, with the line's tag outside the mask (nothing is formatted) and inside
// it (head, tag part and arguments built and handed to the engine log, which has a listener).
void LogLines100k(benchmark::State& state) {
    const bool tagShown = state.range(0) != 0;
    eng::log::setConsole(false);
    eng::Player player({.headless = true,
                        .persistentDir = fs::temp_directory_path() / "gf-bench-log",
                        .logToFile = false});
    player.frame();
    std::size_t received = 0;
    auto id = eng::log::listen([&](const eng::LogEntry& e) { received += e.message.size(); });
    gf::CLog::ActiveLogTag(tagShown ? gf::kDefaultLogTags : gf::LogTAG::Audio);
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) gf::CLog::UILog("打开窗口 ", i, 0.5f, "LevelPlayUI");
    eng::log::unlisten(id);
    gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
    state.counters["lines/s"] =
        benchmark::Counter(double(state.iterations()) * 100000, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(received);
}
BENCHMARK(LogLines100k)->Arg(0)->Arg(1)->ArgName("tagShown")->Unit(benchmark::kMillisecond);

}  // namespace
