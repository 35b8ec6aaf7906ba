// Routines: C++20 coroutines that wait across frames, hosted by a component.
//
//   eng::Routine Blink(Image& img) {
//       for (;;) { img.setEnabled(!img.enabled()); co_await eng::wait::seconds(0.5f); }
//   }
//   handle = startRoutine(Blink(img));
//
// Every resumption happens on the main thread inside the frame loop, never inline.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace eng {

class Component;

// Something a routine can wait on: anything with isDone().
class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

namespace detail {

struct WaitFrames {
    int frames;
};
struct WaitSeconds {
    double until;
    bool real;
};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> ready;
};
struct WaitOp {
    std::shared_ptr<AsyncOp> op;
};
struct PromiseBase;
struct WaitChild {
    std::coroutine_handle<> child;
    PromiseBase* promise;
};

using Wait = std::variant<std::monostate, WaitFrames, WaitSeconds, WaitEndOfFrame, WaitUntil,
                          WaitOp, WaitChild>;

// State every routine-like promise shares with the scheduler.
struct PromiseBase {
    Wait wait;
    std::exception_ptr error;
    bool finished = false;
    std::coroutine_handle<> parent;  // a routine awaiting this one

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            h.promise().finished = true;
        }
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class W>
struct Awaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

double scaledNow();
double realNow();

}  // namespace detail

// A routine's coroutine object. Move-only; owns its frame until handed to a host.
class Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it nested: the awaiter resumes once it has finished.
    bool await_ready() const noexcept { return !h_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        h_.promise().parent = awaiting;
        auto* p = &h_.promise();
        awaiting.promise().wait = detail::WaitChild{release(), p};
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a running routine for stopRoutine; empty when it could not start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace wait {
inline auto nextFrame() {
    return detail::Awaiter<detail::WaitFrames>{{1}};
}
inline auto frames(int n) {
    return detail::Awaiter<detail::WaitFrames>{{n < 1 ? 1 : n}};
}
// Scaled seconds: stand still while the time scale is 0.
inline auto seconds(double s) {
    return detail::Awaiter<detail::WaitSeconds>{{detail::scaledNow() + s, false}};
}
// Real (unscaled) seconds.
inline auto realSeconds(double s) {
    return detail::Awaiter<detail::WaitSeconds>{{detail::realNow() + s, true}};
}
inline auto endOfFrame() {
    return detail::Awaiter<detail::WaitEndOfFrame>{};
}
// Capture only plain values and pointers in the predicate when it is written inside the
// co_await: g++ 12 may destroy such a closure temporary twice (a captured shared_ptr would lose
// a reference).
inline auto until(std::function<bool()> ready) {
    return detail::Awaiter<detail::WaitUntil>{{std::move(ready)}};
}
inline auto op(std::shared_ptr<AsyncOp> o) {
    return detail::Awaiter<detail::WaitOp>{{std::move(o)}};
}
}  // namespace wait

}  // namespace eng
