/*
 * Maps linear progress to eased progress by choosing one of tweeny's curves, and resolves a
 * curve's textual name to its enum value. evaluate settles both ends itself and asks the library
 * only for what lies between, over the range 0 to 1, so the caller applies the factor to its own
 * values. Nothing here keeps state between calls.
 */
#include "engine/motion/ease.h"

#include <array>
#include <utility>

#include <tweeny/easing.h>

namespace eng {

namespace {

// A template because each tweeny curve is a type of its own. With 0 and 1 as ends the result is a
// plain factor: quadraticIn at 0.5 gives 0.25.
template <class Curve>
float run(const Curve& curve, float t) {
    return curve.run(t, 0.f, 1.f);
}

// Holds one entry per enumerator. A new curve needs a name here and a case in evaluate, and the
// array size must grow with it.
constexpr std::array<std::pair<std::string_view, Ease>, 19> kNames{{
    {"linear", Ease::Linear},
    {"inQuad", Ease::InQuad},
    {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic},
    {"inBack", Ease::InBack},
    {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},
    {"inElastic", Ease::InElastic},
    {"outElastic", Ease::OutElastic},
    {"inOutElastic", Ease::InOutElastic},
    {"inBounce", Ease::InBounce},
    {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce},
    {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},
}};

}  // namespace

float evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    // The ends are exact whatever the curve's float error.
    if (t <= 0.f) return 0.f;
    // Progress past the end is held at 1, so back and elastic curves overshoot only on the way.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return run(E::linear, t);
        case Ease::InQuad:
            return run(E::quadraticIn, t);
        case Ease::OutQuad:
            return run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::InCubic:
            return run(E::cubicIn, t);
        case Ease::OutCubic:
            return run(E::cubicOut, t);
        case Ease::InOutCubic:
            return run(E::cubicInOut, t);
        case Ease::InBack:
            return run(E::backIn, t);
        case Ease::OutBack:
            return run(E::backOut, t);
        case Ease::InOutBack:
            return run(E::backInOut, t);
        case Ease::InElastic:
            return run(E::elasticIn, t);
        case Ease::OutElastic:
            return run(E::elasticOut, t);
        case Ease::InOutElastic:
            return run(E::elasticInOut, t);
        case Ease::InBounce:
            return run(E::bounceIn, t);
        case Ease::OutBounce:
            return run(E::bounceOut, t);
        case Ease::InOutBounce:
            return run(E::bounceInOut, t);
        case Ease::InSine:
            return run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(E::sinusoidalInOut, t);
    }
    // Reached only by a value that matches no enumerator, which then runs as linear.
    return t;
}

// The match is exact and case-sensitive, so "OutBack" fails. On failure out is left untouched, and
// a default the caller stored there survives.
bool parseEase(std::string_view name, Ease& out) {
    for (auto& [n, e] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace eng
