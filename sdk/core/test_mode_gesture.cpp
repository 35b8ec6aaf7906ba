/*
 * Turns per-frame touch positions into a count of edge taps and clears that count once its window
 * has run out.
 */
#include "sdk/core/test_mode_gesture.h"

namespace sdk {

TestModeGesture::TestModeGesture(float screenHeight) : maxTouchPoint_(screenHeight - 100) {}

bool TestModeGesture::Step(std::optional<float> touchBeganY, double now) {
    if (touchBeganY) touchPointY_ = *touchBeganY;
    if (now >= clearTimer_) {
        clearTimer_ = now + 1;
        effectiveClick_ = 0;
    }
    if (touchPointY_ <= 0) return false;
    if (minTouchPoint_ < touchPointY_ && touchPointY_ < maxTouchPoint_) {
        effectiveClick_ = 0;
        touchPointY_ = 0;
        return false;
    }
    // The first edge tap restarts the window: tapped at 10.4, the count holds until 11.4.
    if (effectiveClick_++ == 0) clearTimer_ = now + 1;
    touchPointY_ = 0;
    if (effectiveClick_ < 5) return false;
    effectiveClick_ = 0;
    return true;
}

}  // namespace sdk
