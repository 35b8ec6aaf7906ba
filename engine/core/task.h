// Awaitable tasks: a routine that produces a value or a failure for its awaiter.
//
//   eng::Task<int> Count() { co_await eng::wait::nextFrame(); co_return 3; }
//   eng::Routine Use() { int n = co_await Count(); ... }        // failures rethrow here
//
//   eng::TaskSource<bool> done;                                   // completed by a callback
//   loader.onLoaded([done](bool ok) mutable { done.set(ok); });
//   bool ok = co_await done.task();
#pragma once

#include <memory>
#include <optional>

#include "engine/core/routine.h"

namespace eng {

// Outcome shared by a task's promise, the Task objects and a TaskSource. It lives apart from the
// coroutine frame because the scheduler destroys a finished frame before the awaiter reads the
// result.
template <class T>
struct TaskState {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};
template <>
struct TaskState<void> {
    std::exception_ptr error;
    bool done = false;
};

namespace detail {
template <class T>
struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    // Hides the PromiseBase version, so PromiseBase::error stays empty and the scheduler logs
    // nothing; await_resume() rethrows instead.
    void unhandled_exception() {
        state->error = std::current_exception();
        state->done = true;
    }
};
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    void return_value(T v) {
        this->state->value = std::move(v);
        this->state->done = true;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { state->done = true; }
};
}  // namespace detail

template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(h, this->state);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Handle h, std::shared_ptr<TaskState<T>> s) : h_(h), state_(std::move(s)) {}
    explicit Task(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})), state_(std::move(o.state_)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
            state_ = std::move(o.state_);
        }
        return *this;
    }
    ~Task() {
        // A frame still held here was not handed to the scheduler; it sits at its initial suspend,
        // so none of the body has run.
        if (h_) h_.destroy();
    }

    bool isDone() const { return state_ && state_->done; }
    const std::shared_ptr<TaskState<T>>& state() const { return state_; }

    // An empty task does not suspend and throws in await_resume(). One with a frame has to
    // suspend, since the scheduler runs its body; a TaskSource task that is already done continues
    // at once.
    bool await_ready() const noexcept { return !state_ || (state_->done && !h_); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        if (h_) {
            h_.promise().parent = awaiting;
            detail::PromiseBase* p = &h_.promise();
            // Ownership of the frame passes to the scheduler, so the destructor no longer destroys
            // it; state_ stays for await_resume().
            awaiting.promise().wait = detail::WaitChild{std::exchange(h_, {}), p};
        } else {
            auto s = state_;
            // Without a frame there is nothing to run, so the scheduler polls done; the lambda
            // holds its own reference to the state.
            awaiting.promise().wait = detail::WaitUntil{[s] { return s->done; }};
        }
    }
    T await_resume() {
        if (!state_) throw std::runtime_error("awaited an empty task");
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
    }

    // Runs this task as a routine of host, without awaiting it.
    Routine detach() { return runDetached(std::move(*this)); }

private:
    // Taken by value so the task lives in the new coroutine's frame. Its result is dropped, but a
    // failure rethrown here lands in the Routine and is logged.
    static Routine runDetached(Task t) { co_await std::move(t); }
    Handle h_;
    std::shared_ptr<TaskState<T>> state_;
};

// Completes a task from a callback. Awaiters resume in the frame loop after set().
template <class T = void>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<TaskState<T>>()) {}
    template <class U = T>
        requires(!std::is_void_v<U>)
    void set(U v) {
        // The first outcome stands: a value set after an earlier set() or fail() is ignored.
        if (state_->done) return;
        state_->value = std::move(v);
        state_->done = true;
    }
    void set()
        requires std::is_void_v<T>
    {
        state_->done = true;
    }
    void fail(std::exception_ptr e) {
        if (state_->done) return;
        state_->error = std::move(e);
        state_->done = true;
    }
    bool isDone() const { return state_->done; }
    // The task carries the state and no frame, so it can be asked for before or after completion.
    Task<T> task() const { return Task<T>(state_); }

private:
    std::shared_ptr<TaskState<T>> state_;
};

}  // namespace eng
