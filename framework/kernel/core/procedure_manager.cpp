/*
 * Runs the application's procedures as the states of one machine, which Register creates through
 * the state-machine manager and StartProcedure sets going. Queries and starts all pass through
 * Machine(), which throws while no machine is held, so Register has to come first. Shutdown lets
 * go of the machine, and the same calls throw again afterwards.
 */
#include "framework/kernel/core/procedure_manager.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/fsm_manager.h"
#include "framework/kernel/core/game_frame_entry.h"

namespace gf {

void ProcedureBase::OnEnter(ProcedureOwner& fsm) {
    FsmState::OnEnter(fsm);
    // The name is that of the dynamic type, so a derived procedure logs its own class. One that
    // overrides OnEnter gets this line only if it calls the base version.
    CLog::LogProcedure("Enter '" + TypeNameOf(*this) + "' procedure.");
}

void ProcedureBase::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    FsmState::OnLeave(fsm, isShutdown);
    CLog::LogProcedure("Leave '" + TypeNameOf(*this) + "' procedure.");
}

void ProcedureManager::Init(const Args&) {
    InitDone();
}

void ProcedureManager::Register(const std::vector<std::shared_ptr<ProcedureBase>>& procedures) {
    fsmManager_ = &GameFrameEntry::GetModule<FsmManager>();
    Fsm<IProcedureManager>::StateList states(procedures.begin(), procedures.end());
    // Assigned only after CreateFsm returns, so when a second registration throws, machine_ still
    // holds the first machine.
    machine_ = fsmManager_->CreateFsm<IProcedureManager>(this, states);
}

void ProcedureManager::Shutdown() {
    // The manager may have gone already (whole-module shutdown runs in reverse priority order).
    if (fsmManager_ && machine_ && GameFrameEntry::HaveModule<FsmManager>() == fsmManager_)
        fsmManager_->DestroyFsm<IProcedureManager>(machine_);
    machine_.reset();
    fsmManager_ = nullptr;
    IsInit = false;
}

const ProcedureOwner& ProcedureManager::Machine() const {
    if (!machine_) throw GameFrameException("You must initialize procedure first.");
    return *machine_;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    // The downcast holds because Register, the only source of states here, accepts nothing but
    // ProcedureBase objects; a null state stays null.
    return static_cast<ProcedureBase*>(Machine().CurrentState());
}

float ProcedureManager::CurrentProcedureTime() const {
    return Machine().CurrentStateTime();
}

void ProcedureManager::StartProcedure(std::string_view procedureType) {
    // Called only for its throw; it returns a const reference, so Start goes through machine_
    // itself.
    Machine();
    machine_->Start(procedureType);
}

bool ProcedureManager::HasProcedure(std::string_view procedureType) const {
    return Machine().HasState(procedureType);
}

ProcedureBase* ProcedureManager::GetProcedure(std::string_view procedureType) const {
    return static_cast<ProcedureBase*>(Machine().GetState(procedureType));
}

}  // namespace gf
