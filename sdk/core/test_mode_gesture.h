// The hidden test-mode gesture: five taps within 100 pixels of the bottom or top edge (bounds
// included), all within one second of the first and with no tap in the middle band between.
// Counted on the unscaled clock, so a paused game cannot stretch the window.
#pragma once

#include <optional>

namespace sdk {

class TestModeGesture {
public:
    explicit TestModeGesture(float screenHeight);

    // One frame: the y (pixels from the bottom edge) of the first touch when it began in this
    // frame; now is unscaled seconds. True on the fifth edge tap.
    bool Step(std::optional<float> touchBeganY, double now);
    int EffectiveClick() const { return effectiveClick_; }

private:
    float touchPointY_ = 0;  // 0: none
    float minTouchPoint_ = 100;
    float maxTouchPoint_;
    int effectiveClick_ = 0;
    double clearTimer_ = 0;
};

}  // namespace sdk
