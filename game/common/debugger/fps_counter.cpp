/*
 * Averages frames over real time and publishes a new rate whenever the interval runs out; a
 * rejected interval stays 0.
 */
#include "game/common/debugger/fps_counter.h"

#include "framework/data/clog.h"

namespace game {

FpsCounter::FpsCounter(float interval) {
    if (interval <= 0) {
        gf::CLog::Error("FpsCounter:Update interval is invalid.");
        return;
    }
    readingInterval = interval;
}

void FpsCounter::Update(float, float realElapseSeconds) {
    ++frameCount;
    accumulatedTime += realElapseSeconds;
    timeLeft -= realElapseSeconds;
    if (timeLeft > 0) return;
    currentFps = accumulatedTime > 0 ? static_cast<float>(frameCount) / accumulatedTime : 0;
    frameCount = 0;
    accumulatedTime = 0;
    // Adding keeps the overshoot: with a 0.5 interval, -0.02 becomes 0.48.
    timeLeft += readingInterval;
}

}  // namespace game
