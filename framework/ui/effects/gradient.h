// Authored colour gradients and float curves of the text effects.
#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"

namespace gf {

// Colour keys and alpha keys over 0..1, blended linearly; the ends hold outside the keys.
struct ColorGradient {
    struct ColorKey {
        eng::Color color;
        float time = 0;
        void fields(eng::Fields& f) {
            f.field("color", color);
            f.field("time", time);
        }
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        void fields(eng::Fields& f) {
            f.field("alpha", alpha);
            f.field("time", time);
        }
    };
    std::vector<ColorKey> colorKeys{{eng::Color::white(), 0}, {eng::Color::white(), 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};

    void fields(eng::Fields& f) {
        f.field("colorKeys", colorKeys);
        f.field("alphaKeys", alphaKeys);
    }
    eng::Color Evaluate(float t) const;
};

// A keyed float curve (cubic through the tangents) whose keys can be moved.
struct AnimationCurve {
    std::vector<eng::Keyframe> keys;
    void fields(eng::Fields& f);
    float Evaluate(float t) const;
    void MoveKey(std::size_t index, eng::Keyframe key);
};

// A colour channel 0..1 as a byte: clamped, times 255, rounded half to even.
std::uint8_t ColorByte(float channel);
eng::Color32 ToColor32(eng::Color c);

}  // namespace gf
