// NormalTimeHelper: one timer of the time module for an owner that starts and stops it again
// and again (a countdown, a refresh, a repeat), and the game's current time in milliseconds:
// the device clock in development builds, the server clock in release builds through the hook
// the SDK layer installs (ServerTimeSource; none or a negative answer reads 0).
#pragma once

#include <cstdint>
#include <functional>

#include "framework/media/time/local_clock.h"
#include "framework/media/time/time_module.h"

namespace gf {

// SecTimeCount_Frame is the one-shot timer on the scaled frame clock (other callers know it as
// the scaled second count).
enum class TimeType { SecTimeCount = 0, SecTimeCount_Frame = 1, MillTimeCount = 2, EverySec = 3 };

class NormalTimeHelper {
public:
    explicit NormalTimeHelper(TimeType type) : timeType(type) {}
    NormalTimeHelper(TimeType type, float value) : timeType(type), timeValue(value) {}
    NormalTimeHelper(TimeType type, int value)
        : timeType(type), timeValue(static_cast<float>(value)) {}

    const TimeType timeType;
    float timeValue = -1;
    int timeId() const { return timeId_; }

    void AddTimeCount(TimeModule::CompleteHandler onComplete, TimeModule::EveryHandle onEvery,
                      std::function<void()> onDone);
    void RemoveTimeCount();
    void SetTimeV(int value) { timeValue = static_cast<float>(value); }

    static int GetOneDaySec(int hours, int minutes, int seconds) {
        return hours * 3600 + minutes * 60 + seconds;
    }
    static int GetOneDaySec(LocalTime t);
    static std::int64_t GetCurTimeSpan(bool = false);
    static LocalTime GetCurDataTime(bool = false);

    // Installed by the SDK layer: the server time in the server's zone, in milliseconds.
    static void SetServerTimeSource(std::function<std::int64_t()> source);

private:
    int timeId_ = -1;
};

}  // namespace gf
