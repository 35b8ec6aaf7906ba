// A save at focus loss as the product makes it: the started game at its start menu (with the
// level scene loaded under it), the application losing focus and getting it back. Two cases in
// one run on one folder: "EveryManagerWritten" forgets what each manager's file holds before
// each save, which is what every save did before unchanged managers were skipped (six files,
// each written through a temporary file with two fsyncs); "UnchangedManagers" is the save now.
// Wall time, because the cost is the disk's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "game/start/process_reset.h"

namespace {

namespace fs = std::filesystem;

class StartedGame {
public:
    StartedGame() {
        eng::log::setConsole(false);
        game::ResetProcessForNextStart();
        fs::remove_all(dir_);
        player_ = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false});
        app::Options o;
        o.headless = true;
        ok_ = app::startGame(*player_, o) == 0;
        // Bundles load on worker threads: frames until the game is entered, bounded by wall time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ok_ && !gf::GameStartEntry::EnterGame && std::chrono::steady_clock::now() < end)
            player_->frame();
        for (int i = 0; ok_ && i < 120; ++i) player_->frame();
        ok_ = ok_ && gf::GameStartEntry::EnterGame;
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            if (e.message.starts_with("Login:存储本地数据文件")) ++writes_;
        });
        LoseFocus();  // the first save writes every file
    }
    ~StartedGame() {
        eng::log::unlisten(listener_);
        gf::GameFrameEntry::Shutdown();
        player_.reset();
        game::ResetProcessForNextStart();
        fs::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    void LoseFocus() {
        player_->app().setFocus(false);
        player_->app().setFocus(true);
    }
    void ForgetSavedFiles() {
        for (const auto& m : gf::DataManagerPool::Instance().Models()) m->lastSavedHash.clear();
    }
    std::atomic<int> writes_{0};

private:
    fs::path dir_ = fs::temp_directory_path() / "gf-focus-save-bench";
    std::unique_ptr<eng::Player> player_;
    std::uint64_t listener_ = 0;
    bool ok_ = false;
};

void FocusLossSave(benchmark::State& state, bool forget) {
    StartedGame game;
    if (!game.ok()) {
        state.SkipWithError("the game did not reach its start menu");
        return;
    }
    game.writes_ = 0;
    for (auto _ : state) {
        if (forget) game.ForgetSavedFiles();
        game.LoseFocus();
    }
    state.counters["files_written_per_save"] =
        benchmark::Counter(double(game.writes_), benchmark::Counter::kAvgIterations);
}

void BM_FocusLossSave_EveryManagerWritten(benchmark::State& state) {
    FocusLossSave(state, true);
}
void BM_FocusLossSave_UnchangedManagers(benchmark::State& state) {
    FocusLossSave(state, false);
}
BENCHMARK(BM_FocusLossSave_EveryManagerWritten)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);
BENCHMARK(BM_FocusLossSave_UnchangedManagers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace
