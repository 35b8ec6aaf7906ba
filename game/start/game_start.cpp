/*
 * Supplies the game's part of the start sequence as overrides that the framework's start code
 * calls. Two of the steps report back when they are done: the loading routine through
 * LoadingUIShow, and the table step through InitConfigOver. StartGame names its first procedure by
 * type, so RegisterProcedure has to run before it.
 */
#include "game/start/game_start.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/procedure_manager.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"
#include "framework/resources/resources_info.h"
#include "framework/ui/pool/game_object_pool_control.h"
#include "game/play/ads/ad_control.h"
#include "game/play/ads/ad_manager.h"
#include "game/play/board/box_control.h"
#include "game/play/board/box_manager.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/collection/illustrate_manager.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/guide_manager.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/level_manager.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/ranking/rank_control.h"
#include "game/play/ranking/rank_manager.h"
#include "game/play/sound/audio_control.h"
#include "game/start/procedures.h"
#include "sdk/services/report/report_manager.h"

namespace game {

namespace {
// The six save managers below are all registered under this one name.
constexpr const char* kGameName = "proj_tesk";

// First step: the log line and one frame; second step: the callback.
eng::Routine LoadingRoutine(GameStart* self) {
    eng::log::info("OpenLoadingUI");
    // Puts LoadingUIShow in a later frame, so it does not run inside the InitPatchManager call
    // that started the routine.
    co_await eng::wait::nextFrame();
    self->LoadingUIShow();
}
}  // namespace

void GameStart::InitPatchManager() {
    startRoutine(LoadingRoutine(this));
}

void GameStart::InitConfig(std::shared_ptr<gf::ResourcesInfo> res) {
    gf::ConfigMgr& tables = gf::ConfigMgr::Instance();
    // The bundle has to be set before Initialize, which reads the tables. A null res passes a null
    // bundle on and is not dereferenced.
    tables.SetConfigABRes(res ? res->MyAssetBundle() : nullptr);
    tables.Initialize();
    InitConfigOver();
}

void GameStart::StartGame() {
    gf::GameFrameEntry::GetModule<gf::ProcedureManager>().StartProcedure<ProcedurePreLoad>();
}

void GameStart::MnieGameProjectSetting() {
    // A static member, so it can be set before any ReportManager instance exists.
    sdk::ReportManager::useReportType = sdk::UseReportType::ALL;
}

void GameStart::RegisterProcedure() {
    // These three form the whole chain: ProcedurePreLoad changes to ProcedureStarGame, and that
    // one to ProcedureExitGame. Each change names its target by type, so a procedure that is a
    // target must be in this list.
    gf::GameFrameEntry::GetModule<gf::ProcedureManager>().Register(
        {std::make_shared<ProcedurePreLoad>(), std::make_shared<ProcedureStarGame>(),
         std::make_shared<ProcedureExitGame>()});
}

// Works in two parts: the save managers are registered as types, with their options, and then the
// controls as existing singleton objects.
void GameStart::RegisterLogicCtr() {
    // In declaration order. The box and level records pair up whichever is read or saved first.
    gf::DataManagerPool::RegisterModelType<AdManager>({.GameName = kGameName, .AutoSyn = true});
    gf::DataManagerPool::RegisterModelType<BoxManager>({.GameName = kGameName, .AutoSyn = true});
    gf::DataManagerPool::RegisterModelType<GuideManager>({.GameName = kGameName, .AutoSyn = true});
    gf::DataManagerPool::RegisterModelType<IllustrateManager>(
        {.GameName = kGameName, .AutoSyn = true});
    gf::DataManagerPool::RegisterModelType<LevelManager>({.GameName = kGameName, .AutoSyn = true});
    gf::DataManagerPool::RegisterModelType<RankManager>({.GameName = kGameName, .AutoSyn = true});
    auto& logic = gf::GameFrameEntry::GetModule<gf::MineGameLogicModule>();
    // I() hands over the same object that game code reaches through I(), so the logic module
    // drives the very instance whose state play code reads and changes.
    logic.RegisterLogicCtr(gf::GameObjectPoolControl::I(), false);
    logic.RegisterLogicCtr(MainLevelPlayUICtrl::I(), false);
    logic.RegisterLogicCtr(RankControl::I(), false);
    logic.RegisterLogicCtr(LevelControl::I(), false);
    logic.RegisterLogicCtr(IllustrateControl::I(), false);
    logic.RegisterLogicCtr(WeakGuideControl::I(), false);
    logic.RegisterLogicCtr(GuideControl::I(), false);
    logic.RegisterLogicCtr(ForceGuideCtrl::I(), false);
    logic.RegisterLogicCtr(FlashGuidControl::I(), false);
    logic.RegisterLogicCtr(DeleteCarControl::I(), false);
    logic.RegisterLogicCtr(BoxControl::I(), false);
    // AudioControl copies its vibration type and time from ConfigMgr in OnInit, so the tables must
    // be loaded by then; without a setting row both stay 0.
    logic.RegisterLogicCtr(AudioControl::I(), false);
    logic.RegisterLogicCtr(AdControl::I(), false);
}

}  // namespace game
