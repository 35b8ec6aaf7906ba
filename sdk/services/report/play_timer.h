// Play-time step timer: counts unscaled frame time while running and calls its owner back after
// every 30 counted seconds with the whole seconds of the step and of the total.
//
//   sdk::Timer timer([](int step, int total) { report(step); });
//   timer.Start();
//   timer.Update();   // once per frame, by the owner
//   timer.Pause();    // reports the unfinished step at once
//
// Frames longer than one second (a stall, a return from the background) are not counted.
// The fraction of a second that a step drops stays in the total. Main thread only.
#pragma once

#include <functional>

namespace sdk {

class Timer {
public:
    using StepCallback = std::function<void(int step, int total)>;
    static constexpr float StepSeconds = 30.f;
    static constexpr float LongestFrame = 1.f;

    explicit Timer(StepCallback callback);

    int TotalTime() const { return static_cast<int>(m_totalTime); }
    int StepTime() const { return static_cast<int>(m_StepTime); }
    bool IsStarted() const { return m_IsStart; }
    bool IsPaused() const { return m_IsPause; }

    void Start();
    // Advances by the engine's unscaled frame time.
    void Update();
    // Advances by `frameSeconds` of unscaled time.
    void Advance(float frameSeconds);
    void Pause();
    void Continue();
    void Stop();
    void Reset();

private:
    void RunStep();

    float m_totalTime = 0;
    float m_StepTime = 0;
    bool m_IsPause = false;
    bool m_IsStart = false;
    StepCallback TriggerTimerStep;
};

}  // namespace sdk
