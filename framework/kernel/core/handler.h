// Callbacks with an identity, so that they can be removed again: the one scheme used by the
// event bus, the update manager and the state machines' events.
//
//   auto h = gf::Handler<void()>::Bind(this, &Window::Tick);  // equal to every other handler
//   UpdateManager::AddHandle(h);                              // of Tick on this same object
//   UpdateManager::RemoveHandle(gf::Handler<void()>::Bind(this, &Window::Tick));
//
//   gf::Handler<void()> t = [] { ... };                       // a lambda has no identity of
//   UpdateManager::AddHandle(t);                              // its own: t gets a fresh token,
//   UpdateManager::RemoveHandle(t);                           // keep t (or a copy) to remove it
//
// Identity rules:
// - a method bound to an object: equal when the object and the method are the same;
// - a plain function pointer: equal when the function is the same;
// - any other callable: a token handed out when the handler is made; copies share it;
// - an empty handler equals only another empty handler.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace gf {

struct HandlerKey {
    const void* target = nullptr;
    // The bytes of the method or function pointer (member pointers may be two words).
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::uint64_t token = 0;
    bool operator==(const HandlerKey&) const = default;
};

// A fresh token for a callable without identity; thread-safe.
std::uint64_t NextHandlerToken();

template <class Sig>
class Handler;

template <class R, class... A>
class Handler<R(A...)> {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && std::is_invocable_r_v<R, F&, A...>)
        Handler(F&& f)
        : fn_(std::forward<F>(f)) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            if (f) SetMethod(f);
        } else {
            key_.token = NextHandlerToken();
        }
        if (!fn_) key_ = {};
    }

    // Method of an object. The object must outlive the handler's registrations.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    static Handler Bind(C* target, M method) {
        Handler h;
        if (!target || !method) return h;
        h.fn_ = [target, method](A... args) -> R {
            return (target->*method)(std::forward<A>(args)...);
        };
        h.key_.target = static_cast<const void*>(target);
        h.SetMethod(method);
        return h;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    R operator()(A... args) const { return fn_(std::forward<A>(args)...); }
    const HandlerKey& Key() const { return key_; }
    bool operator==(const Handler& o) const { return key_ == o.key_; }

private:
    template <class P>
    void SetMethod(P pointer) {
        static_assert(sizeof(P) <= sizeof(HandlerKey::method));
        std::memcpy(key_.method.data(), &pointer, sizeof(P));
    }

    std::function<R(A...)> fn_;
    HandlerKey key_;
};

}  // namespace gf
