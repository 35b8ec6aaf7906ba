// A component field whose changes show on screen. Assigning a different value raises the
// world's draw version, so a frame tells an unchanged picture from that one number instead of
// reading every renderer's fields. Read it as the value; change it by assignment, or by edit()
// for a change in place.
//
//   Shown<int> sortingOrder = 0;
//   sr.sortingOrder = 3;          // raises the draw version
//   int o = sr.sortingOrder;      // reads as int
//   sr.color->a;                  // members through ->
//   sr.material->effect;          // a handle's target through ->
//   sr.color.edit().a = 0.5f;     // a member changed in place (raises it too)
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

namespace eng {

// Raises the current player's draw version (nothing without a player).
void touchShownDraw();

template <class T>
class Shown {
public:
    Shown() = default;
    Shown(T v) : v_(std::move(v)) {}
    Shown(const Shown&) = default;
    Shown& operator=(const Shown& o) { return *this = o.v_; }
    Shown& operator=(T v) {
        if constexpr (std::equality_comparable<T>)
            if (v_ == v) return *this;
        v_ = std::move(v);
        touchShownDraw();
        return *this;
    }
    operator const T&() const { return v_; }
    const T& value() const { return v_; }
    // Members through ->; a handle (an asset reference) hands on to what it points at.
    decltype(auto) operator->() const {
        if constexpr (requires { v_.operator->(); })
            return (v_);
        else
            return &v_;
    }
    explicit operator bool() const
        requires(std::is_class_v<T>&& std::constructible_from<bool, const T&>) {
        return static_cast<bool>(v_);
    }
    // For a change in place (a list's items): the draw version is raised first.
    T& edit() {
        touchShownDraw();
        return v_;
    }

    friend bool operator==(const Shown& a, const Shown& b) requires std::equality_comparable<T> {
        return a.v_ == b.v_;
    }
    template <class U>
    requires(!std::is_same_v<U, Shown> && std::equality_comparable_with<T, U>) friend bool
    operator==(const Shown& a, const U& b) {
        return a.v_ == b;
    }

private:
    T v_{};
};

}  // namespace eng
