/*
 * Carries the game through three states. ProcedurePreLoad moves on at once to ProcedureStarGame,
 * which sets up its exit listener, play-time timer and reports, shows the start window and loads
 * the level scene. It then stays current until the ReadyExitGame message moves it to
 * ProcedureExitGame, which saves and sends the final message. The first two keep the owner from
 * OnInit, because the methods that change state are not handed one.
 */
#include "game/start/procedures.h"

#include "engine/core/log.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/media/time/time_module.h"
#include "framework/resources/res_load_helper.h"
#include "framework/ui/window/ui_module.h"
#include "game/common/debug_costom_control.h"
#include "game/common/debugger/debugger_system.h"
#include "game/play/gm/gm_window.h"
#include "game/play/level/level_control.h"
#include "game/windows/orignal_start_ui.h"
#include "sdk/services/report/report_manager.h"

namespace game {

void ProcedurePreLoad::OnInit(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnInit(fsm);
    procedureFsm = &fsm;
}

void ProcedurePreLoad::OnEnter(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    PreloadDone();
}

void ProcedurePreLoad::PreloadDone() {
    eng::log::info("预加载完成");
    ChangeState<ProcedureStarGame>(procedureFsm);
}

void ProcedureStarGame::OnInit(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnInit(fsm);
    procedureFsm = &fsm;
}

void ProcedureStarGame::OnEnter(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // The handler is bound to this object, so OnLeave removes it again with the same message name
    // and method.
    gf::MsgDispatcher::AddEventListener(
        "ReadyExitGame",
        gf::MsgDispatcher::EventHandler::Bind(this, &ProcedureStarGame::OnReadyExitGame));
    // The returned id is kept because OnLeave needs it to remove the timer; -1 stands for no
    // timer.
    playTimeTimer = gf::GameFrameEntry::GetModule<gf::TimeModule>().AddLoopTimer(
        30, true, [](int seconds) { ReportPlayTime(seconds); }, true, false);
    // Without a report manager these two reports are dropped and the game starts all the same.
    if (auto* reports = sdk::ReportManager::Instance()) {
        reports->StartGameModel(gf::MineGameModel::None);
        reports->StartGameModel(std::string("MainLevelModel"));
    }
    gf::GameStartEntry::EnterGame = true;
    gf::GlobalData::CheckNewDay();
    ShowMainMenuAndLoadLevelScene();
}

void ProcedureStarGame::ShowMainMenuAndLoadLevelScene() {
    RegisterFullScreenGmFunction();
    eng::log::info("显示主UI");
    // The window is asked for before the scene load begins. Level set-up that needs the scene
    // belongs in AfterLoadScene, which runs from the load callback.
    gf::GameFrameEntry::GetModule<gf::UIModule>().Show<MainMenu::orignalStartUI>();
    gf::ResLoadHelper::LoadScene(
        LevelControl::LevelSceneName,
        [](std::shared_ptr<gf::ResourcesInfo> handle) { LevelControl::I().AfterLoadScene(handle); },
        false);
}

void ProcedureStarGame::RegisterFullScreenGmFunction() {
    DebugCostomControl::AddFunction("打开全屏GM", &ProcedureStarGame::OpenFullScreenGm);
}

void ProcedureStarGame::OpenFullScreenGm(const std::string&) {
    DebuggerSystem* host = DebuggerSystem::I();
    if (!host) return;
    host->SetShowFullWindow(false);
    // getOrAdd reuses a GMWindow already on the host, so opening it again does not stack a second
    // one.
    host->object().getOrAdd<GMWindow>().ShowGM = true;
}

void ProcedureStarGame::ReportPlayTime(int count) {
    if (auto* reports = sdk::ReportManager::Instance()) reports->ReportGamePlayTime(count);
}

void ProcedureStarGame::OnLeave(gf::ProcedureOwner& fsm, bool isShutdown) {
    ProcedureBase::OnLeave(fsm, isShutdown);
    // HaveModule lets the procedure be left when the time module is no longer there; the removal
    // is then skipped.
    if (playTimeTimer != -1)
        if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>())
            time->RemoveLoopTimer(playTimeTimer, [](int seconds) { ReportPlayTime(seconds); });
    // Resetting the id keeps a second OnLeave from removing the same timer twice.
    playTimeTimer = -1;
    gf::MsgDispatcher::RemoveEventListener(
        "ReadyExitGame",
        gf::MsgDispatcher::EventHandler::Bind(this, &ProcedureStarGame::OnReadyExitGame));
}

void ProcedureStarGame::OnReadyExitGame(const gf::Args&) {
    // Sent while this procedure is still the current one; the state change comes after it.
    gf::MsgDispatcher::SendMessage("MineGameExitLogic");
    ChangeState<ProcedureExitGame>(procedureFsm);
}

void ProcedureExitGame::OnInit(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnInit(fsm);
    procedureFsm = &fsm;
}

void ProcedureExitGame::OnEnter(gf::ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    ExitGameNow();
}

void ProcedureExitGame::ExitGameNow() {
    // Saving comes first, since handling ExitGame may end the program and lose unsaved
    // preferences.
    gf::UserDataPrefs::OnSave();
    gf::MsgDispatcher::SendMessage("ExitGame");
}

}  // namespace game
