// Easing curves: map the linear progress of a tween (0..1) to the eased progress.
#pragma once

#include <string_view>

namespace eng {

// Back curves overshoot by the standard 1.70158.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    InSine,
    OutSine,
    InOutSine,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at linear progress t in [0, 1]; back and elastic leave [0, 1] on the way.
float evaluate(Ease ease, float t);

// "outBack", "inOutQuad", "linear", ...; false when the name is unknown.
bool parseEase(std::string_view name, Ease& out);

}  // namespace eng
