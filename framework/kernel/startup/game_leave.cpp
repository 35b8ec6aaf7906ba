/*
 * Prepares the globals that the loader scene reads on its start, then loads that scene. Each way
 * out sends "ReadyExitGame" and sets IsGoGameMenu and MineAppName before LoadLoaderScene, since
 * the loader picks its branch from those two values. EnterHomeUI stands apart and only runs the
 * home-page hooks.
 */
#include "framework/kernel/startup/game_leave.h"

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/ui/screen/transition_anima.h"

namespace gf {

namespace {

// The scene change happens behind the closed transition curtain (a hook may replace it).
void AfterCurtain(std::function<void()> then) {
    // A replacing hook takes over the duty to call then; if it does not, the scene change never
    // happens.
    if (Startup::Hooks().hideCurtain)
        Startup::Hooks().hideCurtain(std::move(then));
    else
        TransitionAnima::I().Hide(std::move(then));
}

void HideBanner() {
    if (Startup::Hooks().hideBanner) Startup::Hooks().hideBanner();
}

}  // namespace

void GameLeave::StartGame(const std::string& appName, const std::string& gameMenuScene) {
    // The strings are captured by copy, because the caller's may be gone by the time the curtain
    // has closed.
    AfterCurtain([appName, gameMenuScene] {
        // An empty name keeps the menu scene set earlier.
        if (!gameMenuScene.empty()) GameFrameEntry::GameMenuSceneName = gameMenuScene;
        MsgDispatcher::SendMessage("ReadyExitGame");
        HideBanner();
        GameFrameEntry::IsGoGameMenu = false;
        GlobalData::MineAppName = appName;
        Startup::LoadLoaderScene();
    });
}

void GameLeave::BackToGameGameMenu() {
    AfterCurtain([] {
        HideBanner();
        MsgDispatcher::SendMessage("ReadyExitGame");
        GameFrameEntry::IsGoGameMenu = true;
        const auto& home = Startup::Hooks().isGameHomeThisEngine;
        // "0" makes the loader open GameMenuSceneName, "-1" makes it call the host's home hook;
        // without the isGameHomeThisEngine hook the result is "-1".
        GlobalData::MineAppName = home && home() ? "0" : "-1";
        Startup::LoadLoaderScene();
    });
}

void GameLeave::StartOtherEngineGame(int engineType, const std::string& gameName) {
    if (engineType == 1) {
        CLog::Error("启动本引擎游戏 需要调用StartGame方法");
        return;
    }
    MsgDispatcher::SendMessage("ReadyExitGame");
    GameFrameEntry::IsGoGameMenu = false;
    // With the menu flag off, "-1" leads the loader to showUnionGame, which receives the two
    // values stored below.
    GlobalData::MineAppName = "-1";
    GlobalData::EngineType = engineType;
    GlobalData::GameName = gameName;
    Startup::LoadLoaderScene();
}

void GameLeave::EnterHomeUI() {
    ++GameFrameEntry::EnterHomeCount;
    const StartupHooks& hooks = Startup::Hooks();
    if (hooks.checkPermissions)
        hooks.checkPermissions(GameFrameEntry::EnterHomeCount, eng::time().realtimeSinceStartup);
    if (hooks.showUpdateDialog) hooks.showUpdateDialog();
}

}  // namespace gf
