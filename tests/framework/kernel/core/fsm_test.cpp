/*
 * Runs small state machines over a Hero and compares what their states wrote down with the
 * expected sequence. FsmManager creates, ticks and destroys the machines, and each machine passes
 * init, enter, update, leave and destroy on to its states. The states write these calls into the
 * owner's log, so one list shows the order across several states. A machine must be started before
 * events or state changes reach it, and misuse raises GameFrameException with a fixed message.
 */
#include <functional>
#include <string>
#include <vector>

#include "framework/kernel/core/fsm_manager.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "kernel_fixture.h"

namespace gf::test {

// The owner of the machines. Its log is shared by the states of each machine made for it, so
// entries appear in call order.
struct Hero {
    std::vector<std::string> log;
};

// Base for the test states. Self is the concrete class, whose short name goes in front of each log
// entry, as in "Idle:enter". It also makes the protected calls of FsmState public, so that a test
// can subscribe or change state from outside.
template <class Self>
class Noted : public FsmState<Hero> {
public:
    using Fsm = IFsm<Hero>;
    // An optional hook that lets a test act from inside an update, for example to change state
    // there.
    std::function<void(Fsm&, Noted&)> onUpdate;
    void Subscribe(int id, EventHandler h) { SubscribeEvent(id, std::move(h)); }
    void Unsubscribe(int id, const EventHandler& h) { UnsubscribeEvent(id, h); }
    template <class To>
    void Go(Fsm* fsm) {
        this->template ChangeState<To>(fsm);
    }

protected:
    void OnInit(Fsm& f) override { Note(f, "init"); }
    void OnEnter(Fsm& f) override { Note(f, "enter"); }
    void OnUpdate(Fsm& f, float, float) override {
        // Noted before the hook runs, so "Idle:update" comes ahead of the leave and enter that the
        // hook may cause.
        Note(f, "update");
        if (onUpdate) onUpdate(f, *this);
    }
    void OnLeave(Fsm& f, bool shutdown) override {
        Note(f, shutdown ? "leave(shutdown)" : "leave");
    }
    void OnDestroy(Fsm& f) override {
        // The base class does its own part of the destruction as well, so an override has to call
        // it.
        FsmState<Hero>::OnDestroy(f);
        Note(f, "destroy");
    }

private:
    void Note(Fsm& f, const char* what) {
        f.Owner().log.push_back(std::string(ShortTypeName(TypeName<Self>())) + ":" + what);
    }
};

class Idle : public Noted<Idle> {};
class Walk : public Noted<Walk> {};
// Handed to no machine, so it serves as the unknown state in lookups and failing changes.
class Unused : public Noted<Unused> {};

class FsmTest : public KernelTest {
protected:
    // The base constructor has shut the framework down by then, so this is a new manager without
    // machines from earlier tests.
    FsmManager& fsms = GameFrameEntry::GetModule<FsmManager>();
    Hero hero;
    std::shared_ptr<Idle> idle = std::make_shared<Idle>();
    std::shared_ptr<Walk> walk = std::make_shared<Walk>();
};

// Turns the expected exception into its text for comparison. Other exception types pass through
// and fail the test.
std::string Raised(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const GameFrameException& e) {
        return e.what();
    }
    return "no exception";
}

TEST_F(FsmTest, MisuseMessages) {
    auto fsm = fsms.CreateFsm<Hero>(&hero, {idle, walk});
    const std::string key = "gf::test::Hero";
    // The cases run in order on one machine. Those that need a stopped machine come first, "start
    // again" starts Idle before its second Start fails, and "change to unknown" relies on Idle
    // running. The name "x" can be tried again and again because a failed creation does not take
    // it.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no owner", [&] { fsms.CreateFsm<Hero>("x", nullptr, {idle}); }, "FSM owner is invalid."},
        {"no states", [&] { fsms.CreateFsm<Hero>("x", &hero, {}); }, "FSM states is invalid."},
        {"null state",
         [&] {
             fsms.CreateFsm<Hero>("x", &hero, {idle, nullptr});
         },
         "FSM states is invalid."},
        {"same class twice",
         [&] {
             fsms.CreateFsm<Hero>("x", &hero, {std::make_shared<Idle>(), std::make_shared<Idle>()});
         },
         "FSM 'gf::test::Hero.x' state 'gf::test::Idle' is already exist."},
        {"second unnamed", [&] { fsms.CreateFsm<Hero>(&hero, {idle}); },
         "Already exist FSM 'gf::test::Hero'."},
        {"fire before start", [&] { fsm->FireEvent(nullptr, 1); }, "Current state is invalid."},
        {"change before start", [&] { idle->Go<Walk>(fsm.get()); }, "Current state is invalid."},
        {"start unknown", [&] { fsm->Start<Unused>(); },
         "FSM 'gf::test::Hero' can not start state 'gf::test::Unused' which is not exist."},
        {"start again",
         [&] {
             fsm->Start<Idle>();
             fsm->Start<Walk>();
         },
         "FSM is running, can not start again."},
        {"change to unknown", [&] { idle->Go<Unused>(fsm.get()); },
         "FSM 'gf::test::Hero' can not change state to 'gf::test::Unused' which is not exist."},
        {"change without machine", [&] { idle->Go<Walk>(nullptr); }, "FSM is invalid."},
        {"empty data name", [&] { fsm->HasData(""); }, "Data name is invalid."},
        {"null event handler", [&] { idle->Subscribe(1, nullptr); }, "Event handler is invalid."},
        {"null handler removed", [&] { idle->Unsubscribe(1, nullptr); },
         "Event handler is invalid."},
        {"destroy null machine", [&] { fsms.DestroyFsm<Hero>(std::shared_ptr<IFsm<Hero>>()); },
         "FSM is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Raised(c.act), c.message);
    }
    EXPECT_EQ(fsms.Count(), 1);                  // no failed creation left a machine behind
    EXPECT_EQ(fsm->CurrentState(), idle.get());  // the failed change changed nothing
}

TEST_F(FsmTest, ChangeStateLeavesThenEnters) {
    auto fsm = fsms.CreateFsm<Hero>(&hero, {idle, walk});
    // States are initialised on creation, in the order given, while enter waits for Start.
    EXPECT_EQ(hero.log, (std::vector<std::string>{"Idle:init", "Walk:init"}));
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<FsmBase>(fsm)->CurrentStateName(), "");
    fsm->Start<Idle>();
    idle->onUpdate = [](IFsm<Hero>& f, Noted<Idle>& self) {
        // The time already includes the current tick. With ticks of 0.125 the first update sees
        // 0.125 and stays, and the second sees 0.25 and changes to Walk.
        if (f.CurrentStateTime() >= 0.25f) self.Go<Walk>(&f);
    };
    hero.log.clear();
    // The two arguments differ so that the clock in use shows: counting the 0.5 would have left
    // Idle on the first tick. The third tick goes to Walk, whose time then stands at 0.125.
    for (int i = 0; i < 3; ++i) fsms.OnUpdate(0.125f, 0.5f);
    EXPECT_EQ(hero.log, (std::vector<std::string>{"Idle:update", "Idle:update", "Idle:leave",
                                                  "Walk:enter", "Walk:update"}));
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.125f);  // restarted at the change
    EXPECT_EQ(fsm->GetState<Walk>(), walk.get());
    EXPECT_EQ(fsm->GetState<Unused>(), nullptr);
    EXPECT_TRUE(fsm->HasState<Idle>());

    hero.log.clear();
    walk->Go<Walk>(fsm.get());  // to the current state: leave and enter the same object
    EXPECT_EQ(hero.log, (std::vector<std::string>{"Walk:leave", "Walk:enter"}));
}

TEST_F(FsmTest, EventsReachTheCurrentState) {
    auto fsm = fsms.CreateFsm<Hero>(&hero, {idle, walk});
    fsm->Start<Idle>();
    std::vector<std::string> got;
    // Sender and data travel as std::any and must be cast to exactly the type that was fired,
    // which is why the calls below wrap their literals in std::string. An event fired without data
    // arrives with an empty any.
    Idle::EventHandler h = [&](IFsm<Hero>&, const std::any& sender, const std::any& data) {
        got.push_back(std::any_cast<std::string>(sender) + "/" +
                      (data.has_value() ? std::any_cast<std::string>(data) : "none"));
    };
    idle->Subscribe(7, h);
    fsm->FireEvent(std::string("me"), 7);
    fsm->FireEvent(std::string("me"), 7, std::string("x"));
    fsm->FireEvent(std::string("me"), 8);  // nobody subscribed
    idle->Unsubscribe(7, h);
    // The handler is gone by now, so this event must add nothing to got.
    fsm->FireEvent(std::string("me"), 7);
    idle->Unsubscribe(9, h);  // unknown id: ignored
    EXPECT_EQ(got, (std::vector<std::string>{"me/none", "me/x"}));
}

TEST_F(FsmTest, NamedData) {
    auto fsm = fsms.CreateFsm<Hero>(&hero, {idle});
    fsm->SetData("score", std::make_shared<VariableT<int>>(3));
    EXPECT_TRUE(fsm->HasData("score"));
    EXPECT_EQ(fsm->GetData<VariableT<int>>("score")->Value, 3);
    EXPECT_EQ(fsm->GetData<VariableT<int>>("none"), nullptr);
    // A missing name gives null, but a present value of another type throws, so a wrong type is
    // not mistaken for missing data.
    EXPECT_THROW(fsm->GetData<VariableT<float>>("score"), std::bad_cast);
    // Setting a name again replaces the value, with no need to remove the old one.
    fsm->SetData("score", std::make_shared<VariableT<int>>(4));
    EXPECT_EQ(std::any_cast<int>(fsm->GetData("score")->GetValue()), 4);
    EXPECT_TRUE(fsm->RemoveData("score"));
    EXPECT_FALSE(fsm->RemoveData("score"));
}

TEST_F(FsmTest, ManagerKeysTicksAndDestroys) {
    auto plain = fsms.CreateFsm<Hero>(&hero, {idle});
    // Machines are told apart by owner type and name together, so an unnamed and a named one for
    // the same Hero can exist side by side.
    auto named = fsms.CreateFsm<Hero>("A", &hero, {walk});
    EXPECT_EQ(plain->FullName(), "gf::test::Hero");
    EXPECT_EQ(named->FullName(), "gf::test::Hero.A");
    EXPECT_TRUE(fsms.HasFsm<Hero>("A"));
    EXPECT_EQ(fsms.GetFsm<Hero>("A"), named);
    EXPECT_EQ(fsms.GetFsm<Hero>("B"), nullptr);
    EXPECT_EQ(fsms.GetAllFsms().size(), 2u);
    plain->Start<Idle>();
    named->Start<Walk>();

    hero.log.clear();
    EXPECT_TRUE(fsms.DestroyFsm<Hero>(named));
    // Destroying a running machine first leaves its current state, with the shutdown flag set, and
    // then destroys the states.
    EXPECT_EQ(hero.log, (std::vector<std::string>{"Walk:leave(shutdown)", "Walk:destroy"}));
    EXPECT_TRUE(named->IsDestroyed());
    EXPECT_FALSE(fsms.HasFsm<Hero>("A"));
    EXPECT_FALSE(fsms.DestroyFsm<Hero>("A"));
    hero.log.clear();
    // Both machines were running, so a single entry shows that the destroyed one is no longer
    // ticked.
    fsms.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(hero.log, std::vector<std::string>{"Idle:update"});

    // Sets IsInit, without which the check after Shutdown would prove nothing.
    GameFrameEntry::Initialize(fsms);
    fsms.Shutdown();
    EXPECT_EQ(fsms.Count(), 0);
    EXPECT_FALSE(fsms.IsInit);
    EXPECT_TRUE(plain->IsDestroyed());
}

}  // namespace gf::test
