/*
 * Decides from IsGoGameMenu and MineAppName where the loader scene leads: the host's home, a menu
 * scene, a game, or waiting for the SDK. For a game it queues the modules and drives them from
 * update: a completion callback only raises isModuleDone, and the next frame's update starts the
 * next module or, with the queue empty, the main scene.
 */
#include "framework/kernel/startup/game_frame_load.h"

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/safe_name.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"
#include "framework/ui/window/ui_module.h"

namespace gf {

void GameFrameLoad::awake() {
    // HaveModule rather than GetModule, so that a first visit does not create the window module
    // just to close nothing.
    if (auto* ui = GameFrameEntry::HaveModule<UIModule>()) ui->CloseAllNow();
}

void GameFrameLoad::start() {
    const StartupHooks& hooks = Startup::Hooks();
    if (hooks.addStartGameAction) {
        // The SDK may call back after this scene is gone.
        std::weak_ptr<eng::Component> self = shared();
        hooks.addStartGameAction([self](const std::string& appName) {
            auto alive = self.lock();
            if (alive && !alive->destroyed())
                static_cast<GameFrameLoad&>(*alive).OnSdkStartGame(appName);
        });
    }
    CLog::Log("进入到GameFrameLoad场景");
    GameFrameEntry::Shutdown();
    const bool menu = GameFrameEntry::IsGoGameMenu;
    // "-1" means no game of this engine is chosen. With the menu flag set, "-1" goes to the host's
    // home and "0" to the menu scene; without the flag, a name such as "proj_tesk" starts that
    // game.
    const bool home = GlobalData::MineAppName == "-1";
    if (menu && home) {
        if (hooks.goUnionGameHome) hooks.goUnionGameHome();
    } else if (menu) {
        if (!GameFrameEntry::GameMenuSceneName.empty())
            eng::scenes().loadAsync(GameFrameEntry::GameMenuSceneName);
        else
            CLog::Error("游戏菜单场景是空的");
    } else if (!home) {
        InitializeModulesInTurn();
    } else if (isFirstEnter) {
        // The flag is static and outlives this scene, so a later visit without a game takes the
        // showUnionGame branch instead.
        isFirstEnter = false;  // the SDK names the game
    } else if (hooks.showUnionGame) {
        hooks.showUnionGame(GlobalData::EngineType, GlobalData::GameName.value_or(""));
    }
}

void GameFrameLoad::OnSdkStartGame(const std::string& appName) {
    if (!IsPlainUserId(appName)) {
        CLog::Error("游戏名称不合法，已拒绝: [" + appName + "]");
        return;
    }
    GlobalData::MineAppName = appName;
    InitializeModulesInTurn();
}

void GameFrameLoad::InitializeModulesInTurn() {
    isInitializing = false;
    AppSetting::SetMineGameName(GlobalData::MineAppName);
    GameFrameEntry::GetModule<VersionMondule>();
    GameFrameEntry::GetModule<AssetbundleModule>();
    GameFrameEntry::GetModule<ResourcesModule>();
    moduleQueue = GameFrameEntry::GetAllModule();
    isInitializing = true;
    // Cleared before InitializeNext, because a module may report completion inside that call and
    // clearing it afterwards would lose the signal. The same order holds in update.
    isModuleDone = false;
    InitializeNext();
}

void GameFrameLoad::InitializeNext() {
    // The queue must not be empty here; update checks that before calling.
    auto module = moduleQueue.front();
    moduleQueue.pop_front();
    std::weak_ptr<eng::Component> self = shared();
    GameFrameEntry::Initialize(*module, [self] {
        if (auto alive = self.lock()) static_cast<GameFrameLoad&>(*alive).isModuleDone = true;
    });
}

void GameFrameLoad::update() {
    if (!isInitializing || !isModuleDone) return;
    isModuleDone = false;
    if (!moduleQueue.empty()) {
        InitializeNext();
        return;
    }
    isInitializing = false;
    CLog::Log("模块Initialize完成");
    StartGameAfterModules();
}

void GameFrameLoad::StartGameAfterModules() {
    GameFrameEntry::Start();
    GameFrameEntry::GetModule<ResourcesModule>().LoadScene(Startup::MainScene, {}, false);
    const eng::Time& t = eng::time();
    // This component steps the resources module nowhere else, so the scene load just requested
    // gets one step here.
    GameFrameEntry::ResourcesModuleUpdate(float(t.deltaTime), float(t.unscaledDeltaTime));
}

}  // namespace gf
