// A keyframed float curve.
#pragma once

#include <vector>

namespace eng {

enum class Interpolation {
    Linear,
    Constant,  // holds each key's value until the next key
    Smooth,    // cubic Hermite through the keys' tangents
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (Smooth)
    float outTangent = 0;  // slope leaving the key (Smooth)
};

class Curve {
public:
    Curve() = default;
    Curve(std::vector<Keyframe> keys, Interpolation interpolation);

    // Holds the first and last values outside the keys; 0 without keys.
    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    Interpolation interpolation() const { return interpolation_; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;  // by time
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace eng
