// Finite-state machines: an owner of type T, a fixed set of states (at most one per state
// class, keyed by the class's full name), one current state while running, named data, and
// integer events passed to the current state.
//
//   class Idle : public gf::FsmState<Hero> {
//       void OnUpdate(gf::IFsm<Hero>& fsm, float dt, float) override {
//           if (fsm.CurrentStateTime() > 2) ChangeState<Walk>(&fsm);
//       }
//   };
//   auto fsm = fsmManager.CreateFsm<Hero>(&hero, {std::make_shared<Idle>(),
//   std::make_shared<Walk>()}); fsm->Start<Idle>();
//
// Misuse raises GameFrameException with a fixed English message; nothing changes before it.
// State event handlers follow the identity rules of handler.h. Main thread only.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/kernel/core/fsm_base.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/handler.h"
#include "framework/kernel/core/type_name.h"
#include "framework/kernel/core/variable.h"

namespace gf {

// Runs one state object at a time for an owner and forwards ticks and events to it. IFsm is the
// surface that states and callers use, FsmState holds the overridable hooks plus its own event
// handlers, and Fsm implements the machine and drives the hooks. The constructor registers and
// initialises the states, Start enters the first one, and Update and FireEvent then act on the
// current state alone. A state moves on through its protected ChangeState, which casts back to
// Fsm. Shutdown leaves the current state, destroys the states and empties the data, after which no
// state can be started.
template <class T>
class Fsm;
template <class T>
class FsmState;

// A machine as its states and users see it. State types are named by their full class name
// (TypeName<TState>()).
template <class T>
class IFsm {
public:
    virtual ~IFsm() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::string& FullName() const = 0;
    virtual T& Owner() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // nullptr before Start.
    virtual FsmState<T>* CurrentState() const = 0;
    virtual float CurrentStateTime() const = 0;

    virtual void Start(std::string_view stateType) = 0;
    virtual bool HasState(std::string_view stateType) const = 0;
    virtual FsmState<T>* GetState(std::string_view stateType) const = 0;
    template <class TState>
    void Start() {
        Start(TypeName<TState>());
    }
    template <class TState>
    bool HasState() const {
        return HasState(TypeName<TState>());
    }
    // The lookup is by exact class name, so asking for a base class of a registered state gives
    // nullptr rather than the derived object.
    template <class TState>
    TState* GetState() const {
        return dynamic_cast<TState*>(GetState(TypeName<TState>()));
    }

    virtual void FireEvent(const std::any& sender, int eventId, const std::any& userData = {}) = 0;

    virtual bool HasData(const std::string& name) const = 0;
    // nullptr means either that the name is absent or that a null value was stored; HasData tells
    // the two apart.
    virtual std::shared_ptr<Variable> GetData(const std::string& name) const = 0;
    // nullptr when absent; a value of another type raises std::bad_cast.
    template <class TData>
    std::shared_ptr<TData> GetData(const std::string& name) const {
        // TData cannot be deduced from the argument, so this call picks the untyped overload and
        // does not recurse. A stored null returns before the cast, which keeps it from being
        // reported as a type mismatch.
        auto v = GetData(name);
        if (!v) return nullptr;
        auto typed = std::dynamic_pointer_cast<TData>(v);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    virtual void SetData(const std::string& name, std::shared_ptr<Variable> data) = 0;
    virtual bool RemoveData(const std::string& name) = 0;
};

template <class T>
class FsmState {
public:
    using EventHandler =
        Handler<void(IFsm<T>& fsm, const std::any& sender, const std::any& userData)>;

    FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;
    virtual ~FsmState() = default;

protected:
    virtual void OnInit(IFsm<T>& /*fsm*/) {}
    virtual void OnEnter(IFsm<T>& /*fsm*/) {}
    virtual void OnUpdate(IFsm<T>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(IFsm<T>& /*fsm*/, bool /*isShutdown*/) {}
    // An override that does not call this base version keeps its handlers unless it unsubscribes
    // them itself.
    virtual void OnDestroy(IFsm<T>& /*fsm*/) { events_.clear(); }

    void SubscribeEvent(int eventId, EventHandler handler) {
        if (!handler) throw GameFrameException("Event handler is invalid.");
        events_[eventId].push_back(std::move(handler));
    }
    // Removes the last equal handler; the id's entry stays, maybe empty.
    void UnsubscribeEvent(int eventId, const EventHandler& handler) {
        if (!handler) throw GameFrameException("Event handler is invalid.");
        auto it = events_.find(eventId);
        if (it == events_.end()) return;
        auto& list = it->second;
        auto last = std::find(list.rbegin(), list.rend(), handler);
        // A reverse iterator's base() points one past its element, so the step by next is what
        // makes erase hit the match itself. With handlers A, B, A and A to remove, the search
        // stops at index 2, next(last).base() is begin() + 2, and A, B remain in order.
        if (last != list.rend()) list.erase(std::next(last).base());
    }

    template <class TState>
    void ChangeState(IFsm<T>* fsm) {
        ChangeState(fsm, TypeName<TState>());
    }
    void ChangeState(IFsm<T>* fsm, std::string_view stateType) {
        if (!fsm) throw GameFrameException("FSM is invalid.");
        // Valid because Fsm is the only class that implements IFsm; another implementation passed
        // here would make this downcast undefined. The forward declaration is enough, since the
        // cast is compiled only when the template is instantiated.
        static_cast<Fsm<T>*>(fsm)->ChangeState(stateType);
    }

private:
    friend class Fsm<T>;

    void OnEvent(IFsm<T>& fsm, const std::any& sender, int eventId, const std::any& userData) {
        auto it = events_.find(eventId);
        if (it == events_.end() || it->second.empty()) return;
        // Handlers subscribed or removed meanwhile count from the next event on.
        auto handlers = it->second;
        // The event id is not passed on, so a handler used for several ids cannot tell them apart
        // by its arguments.
        for (auto& h : handlers) h(fsm, sender, userData);
    }

    std::map<int, std::vector<EventHandler>> events_;
};

// The one implementation of IFsm<T>; made by FsmManager::CreateFsm.
template <class T>
class Fsm final : public FsmBase, public IFsm<T> {
public:
    using StateList = std::vector<std::shared_ptr<FsmState<T>>>;

    Fsm(std::string name, T* owner, const StateList& states) : FsmBase(std::move(name)) {
        if (!owner) throw GameFrameException("FSM owner is invalid.");
        if (states.empty()) throw GameFrameException("FSM states is invalid.");
        owner_ = owner;
        for (const auto& state : states) {
            if (!state) throw GameFrameException("FSM states is invalid.");
            const std::string& type = TypeNameOf(*state);
            if (Find(type))
                throw GameFrameException(
                    fmt::format("FSM '{0}' state '{1}' is already exist.", Key(), type));
            states_.emplace_back(type, state);
            // Runs inside the constructor: the state itself and those before it can be found,
            // those after it cannot, and FullName is still empty because the manager sets it once
            // construction is done.
            state->OnInit(*this);
        }
    }

    const std::string& Name() const override { return FsmBase::Name(); }
    const std::string& FullName() const override { return FsmBase::FullName(); }
    T& Owner() const override { return *owner_; }
    const std::string& OwnerType() const override { return TypeName<T>(); }
    int FsmStateCount() const override { return static_cast<int>(states_.size()); }
    bool IsRunning() const override { return current_ != nullptr; }
    bool IsDestroyed() const override { return destroyed_; }
    FsmState<T>* CurrentState() const override { return current_.get(); }
    std::string CurrentStateName() const override {
        return current_ ? TypeNameOf(*current_) : std::string();
    }
    float CurrentStateTime() const override { return time_; }

    void Start(std::string_view stateType) override {
        if (current_) throw GameFrameException("FSM is running, can not start again.");
        auto state = Find(stateType);
        if (!state)
            throw GameFrameException(fmt::format(
                "FSM '{0}' can not start state '{1}' which is not exist.", Key(), stateType));
        time_ = 0;
        // Set before OnEnter so that the hook sees itself as the current state and may already
        // call ChangeState.
        current_ = state;
        current_->OnEnter(*this);
    }
    bool HasState(std::string_view stateType) const override { return Find(stateType) != nullptr; }
    FsmState<T>* GetState(std::string_view stateType) const override {
        return Find(stateType).get();
    }

    void FireEvent(const std::any& sender, int eventId, const std::any& userData = {}) override {
        if (!current_) throw GameFrameException("Current state is invalid.");
        // This extra reference keeps the state alive if a handler shuts the machine down, which
        // empties states_ and current_ while OnEvent is still running.
        auto state = current_;
        state->OnEvent(*this, sender, eventId, userData);
    }

    bool HasData(const std::string& name) const override {
        CheckDataName(name);
        return data_.count(name) > 0;
    }
    std::shared_ptr<Variable> GetData(const std::string& name) const override {
        CheckDataName(name);
        auto it = data_.find(name);
        return it == data_.end() ? nullptr : it->second;
    }
    using IFsm<T>::Start;
    using IFsm<T>::HasState;
    using IFsm<T>::GetState;
    using IFsm<T>::GetData;
    void SetData(const std::string& name, std::shared_ptr<Variable> data) override {
        CheckDataName(name);
        data_[name] = std::move(data);
    }
    bool RemoveData(const std::string& name) override {
        CheckDataName(name);
        return data_.erase(name) > 0;
    }

    // Leave with the shutdown flag false, time back to 0, enter the target (the same state
    // when it is already current).
    void ChangeState(std::string_view stateType) {
        if (!current_) throw GameFrameException("Current state is invalid.");
        // The target is resolved before anything is left, so an unknown name keeps the current
        // state running.
        auto target = Find(stateType);
        if (!target)
            throw GameFrameException(fmt::format(
                "FSM '{0}' can not change state to '{1}' which is not exist.", Key(), stateType));
        auto leaving = current_;
        // OnLeave still sees the old state as current and its full time: leaving after 2.5
        // seconds, it reads 2.5, and the target's OnEnter reads 0.
        leaving->OnLeave(*this, false);
        time_ = 0;
        current_ = target;
        current_->OnEnter(*this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!current_) return;
        // Added before the hook, so the first update after entering already includes this step.
        // With steps of 0.5 and a test for more than 2, the fourth update sees 2.0 and stays, the
        // fifth sees 2.5 and can change state; the new state gets its first OnUpdate on the next
        // call.
        time_ += elapseSeconds;
        auto state = current_;
        state->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (current_) {
            auto leaving = current_;
            leaving->OnLeave(*this, true);
            current_.reset();
            time_ = 0;
        }
        // By now no state is current, but the data and the state list are still intact for the
        // OnDestroy hooks, which run in the order the states were given. IsDestroyed turns true
        // only after they have run.
        for (auto& [type, state] : states_) state->OnDestroy(*this);
        states_.clear();
        data_.clear();
        destroyed_ = true;
    }

private:
    // Built afresh rather than read from FullName, because the constructor's error messages need
    // it before the manager has set that.
    std::string Key() const { return FsmKey(TypeName<T>(), FsmBase::Name()); }
    std::shared_ptr<FsmState<T>> Find(std::string_view type) const {
        for (auto& [name, state] : states_)
            if (name == type) return state;
        return nullptr;
    }
    static void CheckDataName(const std::string& name) {
        if (name.empty()) throw GameFrameException("Data name is invalid.");
    }

    // Not owned: the object must outlive the machine, since Owner() dereferences it without a
    // check.
    T* owner_ = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<FsmState<T>>>> states_;  // in given order
    std::map<std::string, std::shared_ptr<Variable>> data_;
    std::shared_ptr<FsmState<T>> current_;
    float time_ = 0;
    bool destroyed_ = false;
};

}  // namespace gf
