/*
 * Wraps one TimeModule timer behind a start and stop pair, and supplies the current time on
 * TimeHelper's millisecond scale. The timer's type picks both the module call that starts it and
 * the one that removes it.
 */
#include "framework/media/time/normal_time_helper.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/time/time_helper.h"

namespace gf {

namespace {
std::function<std::int64_t()>& serverTime() {
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

void NormalTimeHelper::SetServerTimeSource(std::function<std::int64_t()> source) {
    serverTime() = std::move(source);
}

void NormalTimeHelper::AddTimeCount(TimeModule::CompleteHandler onComplete,
                                    TimeModule::EveryHandle onEvery, std::function<void()> onDone) {
    // An id of -1 means no timer is held. The id stays set after a countdown ends by itself, so
    // RemoveTimeCount must run before the next start.
    if (timeId_ != -1) return;
    auto& time = GameFrameEntry::GetModule<TimeModule>();
    // The wall-clock countdowns take whole units: 0.9 becomes 0 and starts nothing, while the
    // frame timer below accepts 0.9.
    int whole = static_cast<int>(timeValue);
    switch (timeType) {
        case TimeType::SecTimeCount:
            if (whole > 0)
                timeId_ = time.SetCountDown(whole, std::move(onComplete), std::move(onEvery));
            break;
        case TimeType::SecTimeCount_Frame:
            if (timeValue > 0) timeId_ = time.AddFrameTimer(timeValue, true, std::move(onDone));
            break;
        case TimeType::MillTimeCount:
            if (whole > 0)
                timeId_ = time.SetCountDownByMillisecond(whole, std::move(onComplete),
                                                         std::move(onEvery));
            break;
        case TimeType::EverySec:
            timeId_ = time.SetEverySecond(std::move(onEvery), 1);
            break;
    }
}

void NormalTimeHelper::RemoveTimeCount() {
    if (timeId_ == -1) return;
    // A module already shut down took its timers with it; none is made to remove from.
    if (auto* time = GameFrameEntry::HaveModule<TimeModule>()) {
        // Frame timers are kept apart from wall-clock timers, and each remove call knows just its
        // own kind.
        if (timeType == TimeType::SecTimeCount_Frame)
            time->RemoveFrameTimer(timeId_);
        else
            time->RemoveTime(timeId_);
    }
    timeId_ = -1;
}

int NormalTimeHelper::GetOneDaySec(LocalTime t) {
    // Flooring to the day leaves the time since midnight; 01:01:01.500 gives 3661.
    auto day = std::chrono::floor<std::chrono::days>(t);
    std::chrono::hh_mm_ss hms(std::chrono::floor<std::chrono::seconds>(t - day));
    return GetOneDaySec(static_cast<int>(hms.hours().count()),
                        static_cast<int>(hms.minutes().count()),
                        static_cast<int>(hms.seconds().count()));
}

std::int64_t NormalTimeHelper::GetCurTimeSpan(bool) {
    // The bool argument has no effect; the build kind alone picks the clock.
    if (!GlobalData::IsReleaseVersion()) return TimeHelper::ToTimestampLong(LocalClock::Now());
    std::int64_t server = serverTime() ? serverTime()() : 0;
    return server < 0 ? 0 : server;
}

LocalTime NormalTimeHelper::GetCurDataTime(bool) {
    // A time span of 0 reads as 1970-01-01 08:00.
    return TimeHelper::ToDateTime(GetCurTimeSpan());
}

}  // namespace gf
