// The game's procedures, its top-level states: ProcedurePreLoad passes straight on to
// ProcedureStarGame, which shows the start menu, loads the level scene and reports play time
// until the game is left; ProcedureExitGame saves and announces the exit.
#pragma once

#include "framework/kernel/core/args.h"
#include "framework/kernel/core/procedure_manager.h"

namespace game {

class ProcedurePreLoad : public gf::ProcedureBase {
protected:
    void OnInit(gf::ProcedureOwner& fsm) override;
    void OnEnter(gf::ProcedureOwner& fsm) override;

private:
    void PreloadDone();
    gf::ProcedureOwner* procedureFsm = nullptr;
};

class ProcedureStarGame : public gf::ProcedureBase {
public:
    int PlayTimeTimer() const { return playTimeTimer; }

protected:
    void OnInit(gf::ProcedureOwner& fsm) override;
    void OnEnter(gf::ProcedureOwner& fsm) override;
    void OnLeave(gf::ProcedureOwner& fsm, bool isShutdown) override;

private:
    void ShowMainMenuAndLoadLevelScene();
    void RegisterFullScreenGmFunction();
    static void OpenFullScreenGm(const std::string& text);
    static void ReportPlayTime(int count);
    void OnReadyExitGame(const gf::Args& args);
    gf::ProcedureOwner* procedureFsm = nullptr;
    int playTimeTimer = -1;
};

class ProcedureExitGame : public gf::ProcedureBase {
protected:
    void OnInit(gf::ProcedureOwner& fsm) override;
    void OnEnter(gf::ProcedureOwner& fsm) override;

private:
    void ExitGameNow();
    gf::ProcedureOwner* procedureFsm = nullptr;
};

}  // namespace game
