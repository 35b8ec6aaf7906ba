// Procedures: the phases of the application's life (preload, start game, exit game), run as
// the states of one state machine owned by the procedure manager module.
//
//   class ProcedurePreload : public gf::ProcedureBase {
//       void OnUpdate(gf::ProcedureOwner& fsm, float, float) override {
//       ChangeState<ProcedureStartGame>(&fsm); }
//   };
//   auto& procedures = gf::GameFrameEntry::GetModule<gf::ProcedureManager>();
//   procedures.Register({std::make_shared<ProcedurePreload>(),
//   std::make_shared<ProcedureStartGame>()}); procedures.StartProcedure<ProcedurePreload>();
//
// Entering and leaving a procedure each write one line "Enter '<full class name>' procedure." /
// "Leave '...' procedure." on the log's procedure channel.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/kernel/core/fsm.h"
#include "framework/kernel/core/game_frame_module.h"

namespace gf {

class FsmManager;
class ProcedureBase;

class IProcedureManager {
public:
    virtual ~IProcedureManager() = default;
    // nullptr before a procedure started.
    virtual ProcedureBase* CurrentProcedure() const = 0;
    virtual float CurrentProcedureTime() const = 0;
    virtual void StartProcedure(std::string_view procedureType) = 0;
    virtual bool HasProcedure(std::string_view procedureType) const = 0;
    virtual ProcedureBase* GetProcedure(std::string_view procedureType) const = 0;

    template <class T>
    void StartProcedure() {
        StartProcedure(TypeName<T>());
    }
    template <class T>
    bool HasProcedure() const {
        return HasProcedure(TypeName<T>());
    }
    template <class T>
    T* GetProcedure() const {
        return dynamic_cast<T*>(GetProcedure(TypeName<T>()));
    }
};

using ProcedureOwner = IFsm<IProcedureManager>;

class ProcedureBase : public FsmState<IProcedureManager> {
protected:
    void OnEnter(ProcedureOwner& fsm) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;
};

class ProcedureManager : public GameFrameModule, public IProcedureManager {
public:
    int Priority() const override { return ModulePriority::ProcedurePriority; }
    void Init(const Args& args) override;
    void OnStart() override {}
    // The procedures are ticked by the state-machine manager.
    void OnUpdate(float, float) override {}
    // Destroys the procedure machine (the current procedure leaves with the shutdown flag).
    void Shutdown() override;

    // Builds the procedure machine (every procedure's OnInit runs); a second call raises
    // "Already exist FSM '...'.".
    void Register(const std::vector<std::shared_ptr<ProcedureBase>>& procedures);

    // Before Register each raises "You must initialize procedure first.".
    ProcedureBase* CurrentProcedure() const override;
    float CurrentProcedureTime() const override;
    void StartProcedure(std::string_view procedureType) override;
    bool HasProcedure(std::string_view procedureType) const override;
    ProcedureBase* GetProcedure(std::string_view procedureType) const override;
    using IProcedureManager::GetProcedure;
    using IProcedureManager::HasProcedure;
    using IProcedureManager::StartProcedure;

private:
    const ProcedureOwner& Machine() const;

    FsmManager* fsmManager_ = nullptr;
    std::shared_ptr<ProcedureOwner> machine_;
};

}  // namespace gf
