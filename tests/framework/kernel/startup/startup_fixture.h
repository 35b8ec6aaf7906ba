// A headless player with the packed content and the start-up's components, the SDK stood in by
// a start-game callback the test triggers, and the log lines of the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/service.h"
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
#include "framework/kernel/startup/register.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/register.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/widgets/register.h"
#include "framework/ui/window/register.h"
#include "framework/ui/window/ui_module.h"

namespace gf::test {

// The main scene names the game's start component; these tests stand the framework's stand-in
// in under that name, so the chain runs without the game layer.
class GameStart : public StartupGameStart {
    ENG_COMPONENT(GameStart)
};

// The main scene's debugger host is the game's too: a stand-in that takes its fields.
class DebuggerSystem : public eng::Component {
    ENG_COMPONENT(DebuggerSystem)
public:
    void fields(eng::Fields& f) override {
        f.field("consoleSize", consoleSize);
        f.field("consoleMaxSize", consoleMaxSize);
    }
    eng::Vec2 consoleSize;
    float consoleMaxSize = 0;
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        ResetProcess();
        auto& reg = player->components();
        eng::registerRenderComponents(reg);
        eng::registerUiComponents(reg);
        RegisterUIWindowComponents(reg);
        RegisterUIWidgetComponents(reg);
        RegisterStartupComponents(reg);
        RegisterResourcesComponents(reg);
        reg.add<GameStart>();
        reg.add<DebuggerSystem>();
        eng::startRenderer(*player, {.headless = true, .width = 540, .height = 960});
        eng::startInput(*player);
        eng::startUi(*player);
        eng::Assets::install(*player);
        Startup::SetHooks({
            .addStartGameAction =
                [this](std::function<void(const std::string&)> cb) { startGame = std::move(cb); },
            .gameStarts = [this] { ++hostToldStart; },
        });
    }
    ~StartupTest() override {
        GameFrameEntry::Shutdown();
        player.reset();
        ResetProcess();
        Startup::SetHooks({});
        eng::log::unlisten(listener_);
    }
    // Process-wide state back to a fresh start of the program.
    static void ResetProcess() {
        GameFrameEntry::Shutdown();
        MsgDispatcher::ClearEvent();
        ConfigRead::Reset();
        ConfigMgr::Instance().Reset();
        DataManagerPool::Instance().Reset();
        UserDataPrefs::Reset();
        ConfirmTips::Reset();
        UIModule::OpenUIStack().clear();
        LangModule::hooks() = {};
        GlobalData::MineAppName = "-1";
        GameFrameLoad::isFirstEnter = true;
        GameFrameEntry::IsGoGameMenu = false;
        GameStartEntry::EnterGame = false;
        StartupGameStart::startCount = 0;
    }
    // From process start: the application step, then the loader scene.
    void Launch() {
        APPInfo::InitializeApp();
        Startup::LoadLoaderScene();
    }
    // Frames until the game's start entry is reached (at most `limit`).
    // At least limit frames, and on while a worker may still be loading (a wall-clock guard:
    // headless frames take microseconds).
    int RunToGame(int limit = 300) {
        int before = StartupGameStart::startCount;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 1; i <= limit || std::chrono::steady_clock::now() < until; ++i) {
            player->frame();
            if (StartupGameStart::startCount > before) return i;
        }
        return -1;
    }
    std::size_t IndexOf(const std::string& text) const {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
        return it == lines.end() ? std::string::npos : std::size_t(it - lines.begin());
    }
    bool Logged(const std::string& text) const { return IndexOf(text) != std::string::npos; }
    int CountLogged(const std::string& text) const {
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    static std::string FreshDir() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        auto d = std::filesystem::path(::testing::TempDir()) / ("startup-" + name);
        std::filesystem::remove_all(d);
        return d.string();
    }

    std::vector<std::string> lines;
    std::function<void(const std::string&)> startGame;
    int hostToldStart = 0;
    std::string dir = FreshDir();
    std::unique_ptr<eng::Player> player = std::make_unique<eng::Player>(
        eng::PlayerOptions{.headless = true, .persistentDir = dir, .logToFile = false});

private:
    std::uint64_t listener_ = 0;
};

}  // namespace gf::test
