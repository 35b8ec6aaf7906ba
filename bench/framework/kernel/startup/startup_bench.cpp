// Process start to the game's start entry, headless: the whole start-up chain with the
// simulated phone, content from the packed bundles, a fresh data folder each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/app_info.h"
#include "framework/kernel/startup/game_frame_load.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/resources/version_module.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/window/ui_module.h"
#include "game/registry/register_all.h"
#include "platform/device/device.h"
#include "sdk/startup/startup_links.h"

namespace {

// What one process start would find: nothing of an earlier run.
void FreshProcess() {
    // All of this is process-wide state that outlives the player of an iteration, so without these
    // calls the second start would find what the first one left.
    gf::GameFrameEntry::Shutdown();
    gf::MsgDispatcher::ClearEvent();
    gf::ConfigRead::Reset();
    gf::ConfigMgr::Instance().Reset();
    gf::DataManagerPool::Instance().Reset();
    gf::UserDataPrefs::Reset();
    gf::ConfirmTips::Reset();
    gf::UIModule::OpenUIStack().clear();
    gf::VersionMondule::ClearCache();
    // These three are assigned directly, with no reset call behind them, so the values have to
    // stay those a new process begins with.
    gf::GlobalData::MineAppName = "-1";
    gf::GameFrameLoad::isFirstEnter = true;
    gf::GameStartEntry::EnterGame = false;
}

void BM_ProcessStartToGameStart(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Exception);
    const auto dir = std::filesystem::temp_directory_path() / "startup-bench";
    // Declared outside the loop for the counter at the end, but set to zero for each start, so the
    // counter shows the frames of the last start, not a sum or an average.
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        {
            eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
            // Building the player and installing its parts is timed too, as part of a start.
            // Everything up to LinkStartup is in place before the app is initialised and the
            // loader scene is requested.
            game::RegisterAllComponents(player.components());
            eng::Assets::install(player);
            eng::startRenderer(player, {.headless = true, .width = 540, .height = 960});
            eng::startInput(player);
            eng::startUi(player);
            plat::Device::install(player);
            sdk::LinkStartup();
            gf::APPInfo::InitializeApp();
            gf::Startup::LoadLoaderScene();
            // The count is not reset between iterations, so the wait compares it with the value
            // read here instead of with zero.
            const int before = gf::StartupGameStart::startCount;
            // The frame limit keeps a start that never arrives from hanging the run. A start in
            // frame 40 leaves frames at 40; one in frame 1000 leaves 1000 and is reported as not
            // reached, so 999 is the last that counts.
            for (frames = 0; gf::StartupGameStart::startCount == before && frames < 1000; ++frames)
                player.frame();
            if (frames >= 1000) state.SkipWithError("the game's start entry was not reached");
            // Paused before the block closes, so neither the module shutdown nor the player's
            // destructor is timed. The modules go first, while the player still exists.
            state.PauseTiming();
            gf::GameFrameEntry::Shutdown();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_ProcessStartToGameStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
