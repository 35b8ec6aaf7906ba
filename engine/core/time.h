// Frame time as the frame loop sees it. Read through eng::time() during a frame.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    float deltaTime = 0;          // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime = 0;  // never clamped: long frames show as such
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;  // scaled, reset at each scene load
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

}  // namespace eng
