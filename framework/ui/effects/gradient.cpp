/*
 * Samples authored colour, alpha and float keys at a time, and turns float colours into bytes.
 * Colour and alpha go through one shared sampler, each with its own key list, and are joined again
 * at the end. Float curves hand their keys to the engine's curve.
 */
#include "framework/ui/effects/gradient.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {
// Takes the first key at or after t, so keys must already be in ascending time; nothing here sorts
// them. Two keys at one time make a hard step: the first ends the ramp before it, the second
// starts the next.
template <class Key, class V, class Get>
V sample(const std::vector<Key>& keys, float t, Get get, V fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float s = span > 0 ? (t - a.time) / span : 1;
            return get(a) + (get(b) - get(a)) * s;
        }
    return get(keys.back());
}
// Leaves alpha out, so alpha keys can sit at other times than colour keys.
struct RGB {
    float r, g, b;
    RGB operator+(RGB o) const { return {r + o.r, g + o.g, b + o.b}; }
    RGB operator-(RGB o) const { return {r - o.r, g - o.g, b - o.b}; }
    RGB operator*(float s) const { return {r * s, g * s, b * s}; }
};
}  // namespace

eng::Color ColorGradient::Evaluate(float t) const {
    RGB c = sample(
        colorKeys, t,
        [](const ColorKey& k) {
            return RGB{k.color.r, k.color.g, k.color.b};
        },
        RGB{1, 1, 1});
    float a = sample(
        alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }, 1.f);
    return {c.r, c.g, c.b, a};
}

void AnimationCurve::fields(eng::Fields& f) {
    f.list(
        "keys", keys.size(), [&](std::size_t n) { keys.resize(n); },
        [&](std::size_t i, eng::Fields& k) {
            k.field("time", keys[i].time);
            k.field("value", keys[i].value);
            k.field("inTangent", keys[i].inTangent);
            k.field("outTangent", keys[i].outTangent);
        });
}

float AnimationCurve::Evaluate(float t) const {
    return eng::Curve(keys, eng::Interpolation::Smooth).evaluate(t);
}

// Sorting may give the moved key, and others, a new index. An index past the end changes no key.
void AnimationCurve::MoveKey(std::size_t index, eng::Keyframe key) {
    if (index < keys.size()) keys[index] = key;
    std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

std::uint8_t ColorByte(float channel) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.f, 1.f) * 255.f));
}

eng::Color32 ToColor32(eng::Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

}  // namespace gf
