// TimeHelper: timestamps on the game's scale and the texts of durations and dates.
//
// Timestamps count from 1970-01-01 08:00:00 local time, taken without a zone (on a UTC+8
// device they equal Unix time). Dates are written in the en-US forms.
//
//   gf::TimeHelper::ToHHMMSS(3725);            // "1:02:05"
//   gf::TimeHelper::MSecondToString(65042);    // "1:05.042"
//   gf::TimeHelper::ToDateTimeString(0);       // "Thursday, January 1, 1970"
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "framework/media/time/local_clock.h"

namespace gf {

class TimeHelper {
public:
    static LocalTime OriginTime();

    static std::int32_t ToTimestamp(LocalTime t);
    static std::int64_t ToTimestampLong(LocalTime t);
    static LocalTime ToDateTime(std::int32_t seconds);
    static LocalTime ToDateTime(std::int64_t milliseconds);

    // "dddd, MMMM d, yyyy"
    static std::string ToDateTimeString(std::int32_t seconds);
    static std::string ToDateTimeString(std::int64_t milliseconds);
    // "dddd, MMMM d, yyyy h:mm:ss tt"
    static std::string ToLongTimeString(std::int32_t seconds);
    static std::string ToLongTimeString(std::int64_t milliseconds);

    static std::string ToHHMMSS(std::int32_t seconds);
    static std::string ToDDHHMMSS(std::int32_t seconds);
    // {days, hours, minutes, seconds} in one shared array: the next call overwrites it.
    static const std::array<std::int32_t, 4>& ToDDHHMMSSByArray(std::int32_t seconds);
    static std::string MSecondToString(std::int32_t milliseconds);
    // "" for no parts; else parts[0] and parts[1], two digits each (at least two parts).
    static std::string ToMMSS(std::span<const std::int32_t> parts);

    // "yyyy-MM-dd HH:mm"
    static std::string ToSDKNotificationformat(LocalTime t);
    // The local now plus each amount that is not negative.
    static std::string ToSDKNotificationData(float days = 0, float hours = 0, float minutes = 0,
                                             float seconds = 0);
    // Today (plus days when not negative) at hour:minute:second.
    static std::string ToSDKNotificationFixedData(int days = 0, int hour = 0, int minute = 0,
                                                  int second = 0);

    // Calls action once after `seconds` of scaled game time (needs a running player).
    static void Delay(float seconds, std::function<void()> action);
};

}  // namespace gf
