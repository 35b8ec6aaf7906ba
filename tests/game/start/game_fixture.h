// The shipped game, headless, in this process: the product's registration, the packed content,
// the simulated phone, and the log lines of the run. One run per object; a fresh data folder
// unless one is given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/gui/gui.h"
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
#include "framework/kernel/global/random_helper.h"
#include "framework/kernel/startup/app_info.h"
#include "framework/kernel/startup/game_frame_load.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/window/ui_module.h"
#include "game/common/debug_costom_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/guide_manager.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/registry/register_all.h"
#include "game/start/process_reset.h"
#include "game/windows/orignal_start_ui.h"
#include "platform/device/device.h"
#include "platform/overlay/ad_overlay.h"
#include "sdk/core/platform_services.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/report/register.h"
#include "sdk/startup/startup_links.h"

namespace game::test {

// Waiting on loads that run on other threads: a wall-clock limit, never a fixed sleep.
class WallGuard {
public:
    explicit WallGuard(int seconds = 30)
        : end_(std::chrono::steady_clock::now() + std::chrono::seconds(seconds)) {}
    bool Expired() const { return std::chrono::steady_clock::now() > end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// The test package's device profile: the debugger is on from the start. A run that needs the
// debugger asks for it; every other run plays the release package a player gets.
inline std::filesystem::path DebugProfile() {
    return std::filesystem::path(GF_DEVICE_PROFILES_DIR) / "debug-profile.json";
}
// The release package whose SDK keeps the log on: what a run reads its lines from by default.
inline std::filesystem::path ReleaseWithLogProfile() {
    return std::filesystem::path(GF_DEVICE_PROFILES_DIR) / "release-log-profile.json";
}

inline std::string ShotPath(const std::string& name) {
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "game";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class GameRun {
public:
    // Without render the frames skip drawing (fast); screenshots need it.
    // A run plays past the first-time guide unless firstRun asks for it: the guide's record
    // reads as over from the moment it is loaded.
    // deviceProfile: laid over the default (release) profile, e.g. DebugProfile(); none: the
    // release package with its log on, so a run's lines can be read.
    explicit GameRun(std::filesystem::path dataDir, bool render = false, std::uint64_t seed = 7,
                     int width = 540, int height = 960, bool firstRun = false,
                     const std::filesystem::path& deviceProfile = {}, int notch = 0)
        : dir(std::move(dataDir)) {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) { entries.push_back(e); });
        ResetProcess();
        gf::RandomHelper::Seed(seed);
        eng::PlayerOptions po;
        po.headless = true;
        po.width = width;
        po.height = height;
        po.notchPixels = notch;
        po.persistentDir = dir;
        po.logToFile = false;
        player = std::make_unique<eng::Player>(po);
        if (!firstRun)
            for (eng::Phase phase :
                 {eng::Phase::Events, eng::Phase::Update, eng::Phase::LateUpdate})
                player->addSystem(
                    phase, [] { SkipGuide(); }, -1000000);
        game::RegisterAllComponents(player->components());
        // The SDK's service roots, as the product's registration will add them.
        sdk::RegisterAdsComponents(player->components());
        sdk::RegisterReportComponents(player->components());
        eng::Assets::install(*player);
        if (render) {
            renderer =
                &eng::startRenderer(*player, {.headless = true, .width = width, .height = height});
        }
        eng::startInput(*player);
        eng::startUi(*player);
        eng::gui::startGui(*player);
        plat::Device::install(*player,
                              deviceProfile.empty() ? ReleaseWithLogProfile() : deviceProfile);
        plat::AdOverlay::install(*player);
        player->set(std::make_shared<sdk::PlatformServices>(sdk::PlatformServices{}));
        sdk::LinkStartup();
        gf::APPInfo::InitializeApp();
        gf::Startup::LoadLoaderScene();
    }
    ~GameRun() {
        gf::GameFrameEntry::Shutdown();
        player.reset();
        ResetProcess();
        eng::log::unlisten(listener_);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    static void ResetProcess() { game::ResetProcessForNextStart(); }
    static void SkipGuide() {
        for (const auto& m : gf::DataManagerPool::Instance().Models())
            if (auto* guide = dynamic_cast<GuideManager*>(m.get())) guide->data.guideIsOver = true;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->frame();
    }
    // Frames until ready(): at least limit frames, and while bundles still load on their
    // threads, up to a wall-clock guard; the frames it took, or -1.
    int RunUntil(const std::function<bool()>& ready, int limit = 3000) {
        WallGuard guard;
        for (int i = 1; i <= limit || !guard.Expired(); ++i) {
            player->frame();
            if (ready()) return i;
        }
        return -1;
    }
    std::shared_ptr<MainMenu::orignalStartUI> StartMenu() const {
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        return ui ? ui->GetUI<MainMenu::orignalStartUI>() : nullptr;
    }
    // Frames until the window of class W is up, then settle frames more; null when it never is.
    template <class W>
    std::shared_ptr<W> WaitForWindow(int limit = 200, int settle = 3) {
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        if (!ui || RunUntil(
                       [&] {
                           auto w = ui->GetUI<W>();
                           return w && w->isInstance;
                       },
                       limit) <= 0)
            return nullptr;
        Frames(settle);
        return ui->GetUI<W>();
    }
    // Opens a game window by its class name, as a button's handler does, and waits for it.
    template <class W>
    std::shared_ptr<W> OpenWindow(const std::string& className, int settle = 3) {
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        if (!ui) return nullptr;
        ui->Open("game.MainMenu", className, gf::Args());
        return WaitForWindow<W>(200, settle);
    }
    // The start menu is bound over the loaded level scene with its boxes built.
    int RunToStartMenu() {
        return RunUntil([this] {
            auto menu = StartMenu();
            GameControl* board = GameControl::I();
            return menu && menu->isInstance && board && board->boxInitOver;
        });
    }
    void Shot(const std::string& name) {
        std::string error;
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->saveScreenshot(ShotPath(name), &error)) << error;
        ShotEachWay(std::filesystem::path("game") / name);
    }
    // GF_SHOTS_AS_TRIANGLES=1: the frame's list built again and drawn each way into
    // screenshots-<way>/<relative>, to compare them (gf_shotdiff): "copies" with quads as
    // copies blended by the renderer itself, "sdl-copies" with those copies through the software
    // renderer's own copy (the drawing before), "triangles" with every quad filled as triangles.
    // All from the list built now: a shot taken before may differ from it, as it shows what was
    // drawn outside the list and the state the frame's list was built from.
    void ShotEachWay(const std::filesystem::path& relative) {
        if (!std::getenv("GF_SHOTS_AS_TRIANGLES") || !renderer) return;
        const float t = float(player->time().unscaledTime);
        struct Way {
            const char* dir;
            bool copies, own;
        };
        for (const Way& way :
             {Way{"screenshots-copies", true, true}, Way{"screenshots-sdl-copies", true, false},
              Way{"screenshots-triangles", false, true}}) {
            const auto file = std::filesystem::path(GF_BUILD_DIR) / way.dir / relative;
            std::filesystem::create_directories(file.parent_path());
            renderer->setQuadCopies(way.copies);
            renderer->setOwnCopies(way.own);
            renderer->invalidate();
            renderer->renderFrame(t);
            std::string error;
            EXPECT_TRUE(renderer->saveScreenshot(file, &error)) << error;
        }
        renderer->setQuadCopies(true);
        renderer->setOwnCopies(true);
        renderer->invalidate();
        renderer->renderFrame(t);
    }
    int Count(const std::string& text) const {
        return int(std::count_if(entries.begin(), entries.end(), [&](const eng::LogEntry& e) {
            return e.message.find(text) != std::string::npos;
        }));
    }
    // Warning and error lines of the run.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.level != eng::LogLevel::Info) out.push_back(e.message);
        return out;
    }
    // The same, without the report layer's notice of a level timer paused again within a
    // second (a scripted run taps popups at once, faster than a player).
    std::vector<std::string> ProblemsBesideShortPauses() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.level != eng::LogLevel::Info &&
                e.message.find("上报：计时器步长为0") == std::string::npos)
                out.push_back(e.message);
        return out;
    }

    std::filesystem::path dir;
    std::vector<eng::LogEntry> entries;
    std::unique_ptr<eng::Player> player;
    eng::Renderer* renderer = nullptr;

private:
    std::uint64_t listener_ = 0;
};

// Lays a profile file of content/device over the run's phone as it answers now: only what the
// file names changes (the run's own profile stays under it).
inline bool LayProfileOver(GameRun& run, const std::string& file, std::string& error) {
    plat::Device* device = run.player ? plat::Device::of(*run.player) : nullptr;
    if (!device) {
        error = "the run has no phone";
        return false;
    }
    std::ifstream in(std::filesystem::path(GF_DEVICE_PROFILES_DIR) / file);
    auto patch = nlohmann::json::parse(in, nullptr, false);
    if (patch.is_discarded() || !patch.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    device->patchProfile(patch);
    return true;
}

// A data folder of the test, removed with it.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path(std::filesystem::path(::testing::TempDir()) / ("board-" + name)) {
        std::filesystem::remove_all(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace game::test
