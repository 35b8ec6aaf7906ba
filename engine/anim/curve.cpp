/*
 * Sorts keys by time on construction, which evaluate's binary search depends on.
 */
#include "engine/anim/curve.h"

#include <algorithm>

namespace eng {

Curve::Curve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a time strictly between the first and last key, so next has a key
    // before it. With two keys at time 1, the later authored one applies from 1 on, giving a step.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0 || interpolation_ == Interpolation::Constant) return a.value;
    const float u = (time - a.time) / span;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // Tangents are slopes over time, so span scales them to u. From 0 with out 2 to 1 at 0.5 with
    // in 0, time 0.25 gives 0.125 + 0.5 = 0.625.
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
}

}  // namespace eng
