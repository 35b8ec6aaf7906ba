/*
 * Accumulates frame time in a step and a total, and reports the step when it is full or when the
 * timer is paused or stopped.
 */
#include "sdk/services/report/play_timer.h"

#include "engine/core/player.h"
#include "framework/data/clog.h"

namespace sdk {

Timer::Timer(StepCallback callback) : TriggerTimerStep(std::move(callback)) {}

// Discards an unreported step; call Pause first to have it sent.
void Timer::Start() {
    m_totalTime = 0;
    m_StepTime = 0;
    m_IsPause = false;
    m_IsStart = true;
}

void Timer::Update() {
    Advance(eng::time().unscaledDeltaTime);
}

void Timer::Advance(float frameSeconds) {
    if (!m_IsStart || m_IsPause || frameSeconds > LongestFrame) return;
    m_StepTime += frameSeconds;
    m_totalTime += frameSeconds;
    if (m_StepTime >= StepSeconds) RunStep();
}

void Timer::Pause() {
    if (!m_IsStart) return;
    m_IsPause = true;
    RunStep();
}

void Timer::Continue() {
    if (m_IsStart) m_IsPause = false;
}

void Timer::Stop() {
    if (!m_IsStart) return;
    RunStep();
    m_IsPause = false;
    m_IsStart = false;
    m_totalTime = 0;
}

void Timer::Reset() {
    m_totalTime = 0;
    m_StepTime = 0;
}

// Truncates to whole seconds: 30.4 reports 30, and the next step starts at 0. Under one second, no
// callback runs.
void Timer::RunStep() {
    const int step = static_cast<int>(m_StepTime);
    m_StepTime = 0;
    if (step == 0) {
        gf::CLog::Warning("上报：计时器步长为0，不触发回调");
        return;
    }
    if (TriggerTimerStep) TriggerTimerStep(step, static_cast<int>(m_totalTime));
}

}  // namespace sdk
