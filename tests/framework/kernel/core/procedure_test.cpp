#include <string>
#include <vector>

#include "framework/data/clog.h"
#include "framework/kernel/core/fsm_manager.h"
#include "framework/kernel/core/procedure_manager.h"
#include "kernel_fixture.h"

namespace gf::test {

std::vector<std::string> gProcedure;

class ProcedureStart;

class ProcedurePreload : public ProcedureBase {
protected:
    void OnUpdate(ProcedureOwner& fsm, float, float) override { ChangeState<ProcedureStart>(&fsm); }
    void OnLeave(ProcedureOwner& fsm, bool shutdown) override {
        ProcedureBase::OnLeave(fsm, shutdown);
        gProcedure.push_back(shutdown ? "preload:leave(shutdown)" : "preload:leave");
    }
};

class ProcedureStart : public ProcedureBase {
protected:
    void OnLeave(ProcedureOwner& fsm, bool shutdown) override {
        ProcedureBase::OnLeave(fsm, shutdown);
        gProcedure.push_back(shutdown ? "start:leave(shutdown)" : "start:leave");
    }
    void OnDestroy(ProcedureOwner& fsm) override {
        ProcedureBase::OnDestroy(fsm);
        gProcedure.push_back("start:destroy");
    }
};

class ProcedureManagerTest : public KernelTest {
protected:
    ProcedureManagerTest() { gProcedure.clear(); }
    ProcedureManager& procedures = GameFrameEntry::GetModule<ProcedureManager>();
};

TEST_F(ProcedureManagerTest, EveryQueryBeforeRegisterFails) {
    const std::string message = "You must initialize procedure first.";
    auto raised = [](auto&& fn) {
        try {
            fn();
        } catch (const GameFrameException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(raised([&] { procedures.CurrentProcedure(); }), message);
    EXPECT_EQ(raised([&] { procedures.CurrentProcedureTime(); }), message);
    EXPECT_EQ(raised([&] { procedures.StartProcedure<ProcedureStart>(); }), message);
    EXPECT_EQ(raised([&] { procedures.HasProcedure<ProcedureStart>(); }), message);
    EXPECT_EQ(raised([&] { procedures.GetProcedure<ProcedureStart>(); }), message);
}

TEST_F(ProcedureManagerTest, ProceduresRunAsOneMachine) {
    GameFrameEntry::Initialize(procedures);
    auto& fsms = GameFrameEntry::GetModule<FsmManager>();
    GameFrameEntry::Initialize(fsms);
    auto preload = std::make_shared<ProcedurePreload>();
    auto start = std::make_shared<ProcedureStart>();
    procedures.Register({preload, start});
    EXPECT_TRUE(fsms.HasFsm<IProcedureManager>());
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.f);
    EXPECT_TRUE(procedures.HasProcedure<ProcedureStart>());
    EXPECT_EQ(procedures.GetProcedure<ProcedureStart>(), start.get());
    EXPECT_THROW(procedures.Register({preload}), GameFrameException);  // "Already exist FSM"
    EXPECT_THROW(procedures.StartProcedure("gf::test::Missing"), GameFrameException);

    procedures.StartProcedure<ProcedurePreload>();
    EXPECT_EQ(CountLogged("Enter 'gf::test::ProcedurePreload' procedure."), 1);
    // Procedures are ticked by the state-machine manager.
    GameFrameEntry::Start();
    GameFrameEntry::Update(0.1f, 0.1f);
    EXPECT_EQ(procedures.CurrentProcedure(), start.get());
    EXPECT_EQ(CountLogged("Leave 'gf::test::ProcedurePreload' procedure."), 1);
    EXPECT_EQ(CountLogged("Enter 'gf::test::ProcedureStart' procedure."), 1);
    EXPECT_EQ(gProcedure, std::vector<std::string>{"preload:leave"});

    // Whole shutdown, reverse order: the state machines first, then the procedure manager.
    auto keepAlive = GameFrameEntry::GetAllModule();  // the registry lets go of its modules
    GameFrameEntry::Shutdown();
    EXPECT_EQ(gProcedure, (std::vector<std::string>{"preload:leave", "start:leave(shutdown)",
                                                    "start:destroy"}));
    EXPECT_FALSE(procedures.IsInit);
    EXPECT_THROW(procedures.CurrentProcedure(), GameFrameException);
}

TEST_F(ProcedureManagerTest, ModuleShutdownDestroysTheMachine) {
    GameFrameEntry::Initialize(procedures);
    procedures.Register({std::make_shared<ProcedureStart>()});
    procedures.StartProcedure<ProcedureStart>();
    procedures.Shutdown();
    EXPECT_EQ(gProcedure, (std::vector<std::string>{"start:leave(shutdown)", "start:destroy"}));
    EXPECT_FALSE(GameFrameEntry::GetModule<FsmManager>().HasFsm<IProcedureManager>());
}

TEST_F(ProcedureManagerTest, ProcedureLinesFollowTheLogSwitch) {
    GameFrameEntry::Initialize(procedures);
    procedures.Register({std::make_shared<ProcedureStart>()});
    CLog::SetIsShowLog(false);
    procedures.StartProcedure<ProcedureStart>();
    CLog::SetIsShowLog(true);
    EXPECT_EQ(CountLogged("procedure."), 0);
}

}  // namespace gf::test
