// Frame-rate meter: one reading per interval of real time.
#pragma once

namespace game {

class FpsCounter {
public:
    explicit FpsCounter(float readingInterval);
    void Update(float elapseSeconds, float realElapseSeconds);
    float CurrentFps() const { return currentFps; }
    float ReadingInterval() const { return readingInterval; }

private:
    float readingInterval = 0;
    float currentFps = 0;
    int frameCount = 0;
    float accumulatedTime = 0;
    float timeLeft = 0;
};

}  // namespace game
