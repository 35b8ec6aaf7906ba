/*
 * Carries the main scene from the loading mask to a running game and out again. The mask comes up
 * first, the tables are read from the given resources, and StartGame then removes the mask and
 * begins listening for the leave request.
 */
#include "framework/kernel/startup/startup_game_start.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/resources/resources_info.h"
#include "framework/ui/widgets/confirm_tips.h"

namespace gf {

void StartupGameStart::InitPatchManager() {
    ConfirmTips::ShowLoadingUI();
    // The object is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    startRoutine([](StartupGameStart* self) -> eng::Routine {
        eng::log::info("OpenLoadingUI");
        co_await eng::wait::nextFrame();
        self->LoadingUIShow();
    }(this));
}

void StartupGameStart::InitConfig(std::shared_ptr<ResourcesInfo> res) {
    ConfigMgr& tables = ConfigMgr::Instance();
    // The bundle must be set before Initialize reads the tables.
    tables.SetConfigABRes(res ? res->MyAssetBundle() : nullptr);
    tables.Initialize();
    InitConfigOver();
}

void StartupGameStart::StartGame() {
    ConfirmTips::CloseLoadingUI();
    MsgDispatcher::AddEventListener("ReadyExitGame", MsgDispatcher::EventHandler::Bind(
                                                         this, &StartupGameStart::OnReadyExitGame));
    GameStartEntry::EnterGame = true;
    ++startCount;
    CLog::Log("进入游戏");
}

void StartupGameStart::OnReadyExitGame(const Args&) {
    // Must name the same object and method as StartGame bound. With the listener gone, a repeated
    // request does not run the exit sequence twice.
    MsgDispatcher::RemoveEventListener(
        "ReadyExitGame",
        MsgDispatcher::EventHandler::Bind(this, &StartupGameStart::OnReadyExitGame));
    MsgDispatcher::SendMessage("MineGameExitLogic");
    UserDataPrefs::OnSave();
    MsgDispatcher::SendMessage("ExitGame");
}

}  // namespace gf
