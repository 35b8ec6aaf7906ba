// A tween of one value of type T reached through a getter and a setter.
#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/motion/tween.h"

namespace eng {

// Value arithmetic the tweener needs, for every tweenable type.
namespace tweenmath {
// Types with their own +, - and * by a number (float, Vec2, Vec3).
template <class T>
concept Linear = requires(T a, T b, float k) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a* k } -> std::convertible_to<T>;
};
template <Linear T>
T add(T a, T b) {
    return a + b;
}
template <Linear T>
T sub(T a, T b) {
    return a - b;
}
template <Linear T>
T mix(T a, T b, float t) {
    return a + (b - a) * t;
}
template <Linear T>
T scale(T a, float k) {
    return a * k;
}
inline Vec4 add(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vec4 sub(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vec4 scale(Vec4 a, float k) {
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}
inline Vec4 mix(Vec4 a, Vec4 b, float t) {
    return add(a, scale(sub(b, a), t));
}
inline Color add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color scale(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
inline Color mix(Color a, Color b, float t) {
    return Color::lerp(a, b, t);
}
}  // namespace tweenmath

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // Plays from `value` to the current value, and shows `value` at once.
    Tweener& from(T value) {
        end_ = get_();
        start_ = value;
        fixedStart_ = true;
        set_(start_);
        return *this;
    }
    // Starts from `value` instead of the value read when the tween begins.
    Tweener& startAt(T value) {
        start_ = value;
        fixedStart_ = true;
        return *this;
    }
    // A new end keeping the duration; with snapStart the current value becomes the start.
    Tweener& changeEnd(T value, bool snapStart = false) {
        end_ = value;
        if (snapStart) startAt(get_());
        return *this;
    }

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void begin() override {
        if (!fixedStart_) start_ = get_();
    }
    void render(float at, int loop) override {
        float f = duration_ > 0 ? at / duration_ : 1.f;
        if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) f = 1.f - f;
        T value = tweenmath::mix(start_, end_, evaluate(ease_, f));
        if (loopType_ == LoopType::Incremental && loop > 0)
            value = tweenmath::add(
                value, tweenmath::scale(tweenmath::sub(end_, start_), static_cast<float>(loop)));
        set_(value);
    }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    bool fixedStart_ = false;
};

template <class T>
using TweenerHandle = std::shared_ptr<Tweener<T>>;

}  // namespace eng
