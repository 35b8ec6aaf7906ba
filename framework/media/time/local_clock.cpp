/*
 * Gives the local time as a zoneless value in milliseconds, from an installed function if there is
 * one, else from the system clock. Both paths of the device reading end in FromCivil.
 */
#include "framework/media/time/local_clock.h"

#include <ctime>

namespace gf {
namespace {

std::function<LocalTime()>& source() {
    static std::function<LocalTime()> s;
    return s;
}

}  // namespace

LocalTime LocalClock::Now() {
    if (source()) return source()();
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::system_clock::to_time_t(now);
    // std::tm stops at seconds, so the fraction is taken separately.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                      now.time_since_epoch() - std::chrono::seconds(seconds))
                      .count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, int(millis));
}

void LocalClock::SetSource(std::function<LocalTime()> s) {
    source() = std::move(s);
}

LocalTime LocalClock::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                int millisecond) {
    using namespace std::chrono;
    local_days date{std::chrono::year(year) / month / day};
    // The clock parts are added as durations, so hour 24 becomes the next day's midnight.
    return LocalTime(date) + hours(hour) + minutes(minute) + seconds(second) +
           milliseconds(millisecond);
}

}  // namespace gf
