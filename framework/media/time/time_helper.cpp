/*
 * Converts between LocalTime and counts from OriginTime, and formats dates and durations. Date
 * texts first go through ToDateTime and are then split into calendar parts by civil, while
 * duration texts are plain integer division. Overloads choose the unit by argument type: int32
 * means seconds, int64 means milliseconds. Delay stands apart and needs the current player's
 * update loop.
 */
#include "framework/media/time/time_helper.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/player.h"

namespace gf {
namespace {

using namespace std::chrono;

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// A time split once into date, weekday and time of day, so the formatters share the same parts.
struct Civil {
    year_month_day date;
    weekday day;
    hh_mm_ss<milliseconds> clock;
};

Civil civil(LocalTime t) {
    // floor goes to the earlier day even before 1970, so the time of day left over is not
    // negative.
    auto days = floor<std::chrono::days>(t);
    return {year_month_day(days), weekday(days), hh_mm_ss<milliseconds>(t - days)};
}

std::string longDate(const Civil& c) {
    // c_encoding counts from Sunday as 0, which matches kWeekdays; months count from 1, hence the
    // minus one.
    return fmt::format("{}, {} {}, {}", kWeekdays[c.day.c_encoding()],
                       kMonths[unsigned(c.date.month()) - 1], unsigned(c.date.day()),
                       int(c.date.year()));
}

std::string fullDateTime(LocalTime t) {
    Civil c = civil(t);
    int hour = int(c.clock.hours().count());
    // Hours 0 and 12 both show as 12; 13 shows as 1.
    int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{} {}:{:02}:{:02} {}", longDate(c), twelve, c.clock.minutes().count(),
                       c.clock.seconds().count(), hour < 12 ? "AM" : "PM");
}

}  // namespace

LocalTime TimeHelper::OriginTime() {
    return LocalClock::FromCivil(1970, 1, 1, 8);
}

std::int32_t TimeHelper::ToTimestamp(LocalTime t) {
    // The cast drops the part of a second toward zero. Times before the origin give negative
    // counts.
    return std::int32_t(duration_cast<seconds>(t - OriginTime()).count());
}

std::int64_t TimeHelper::ToTimestampLong(LocalTime t) {
    // LocalTime already counts milliseconds, so no cast of the duration is needed.
    return (t - OriginTime()).count();
}

LocalTime TimeHelper::ToDateTime(std::int32_t s) {
    return OriginTime() + seconds(s);
}

LocalTime TimeHelper::ToDateTime(std::int64_t ms) {
    return OriginTime() + milliseconds(ms);
}

std::string TimeHelper::ToDateTimeString(std::int32_t s) {
    return longDate(civil(ToDateTime(s)));
}

std::string TimeHelper::ToDateTimeString(std::int64_t ms) {
    return longDate(civil(ToDateTime(ms)));
}

std::string TimeHelper::ToLongTimeString(std::int32_t s) {
    return fullDateTime(ToDateTime(s));
}

std::string TimeHelper::ToLongTimeString(std::int64_t ms) {
    return fullDateTime(ToDateTime(ms));
}

std::string TimeHelper::ToHHMMSS(std::int32_t s) {
    // Hours don't wrap into days: 90000 gives "25:00:00".
    return fmt::format("{}:{:02}:{:02}", s / 3600, s % 3600 / 60, s % 60);
}

std::string TimeHelper::ToDDHHMMSS(std::int32_t s) {
    // From one day up the seconds give way to days: 90061 gives "1d01h01m", while 3661 gives
    // "01h01m01s".
    if (s >= 86400)
        return fmt::format("{}d{:02}h{:02}m", s / 86400, s % 86400 / 3600, s % 3600 / 60);
    return fmt::format("{:02}h{:02}m{:02}s", s / 3600, s % 3600 / 60, s % 60);
}

const std::array<std::int32_t, 4>& TimeHelper::ToDDHHMMSSByArray(std::int32_t s) {
    static std::array<std::int32_t, 4> shared{};
    // For example, 90061 gives {1, 1, 1, 1}.
    shared = {s / 86400, s % 86400 / 3600, s % 86400 % 3600 / 60, s % 60};
    return shared;
}

std::string TimeHelper::MSecondToString(std::int32_t ms) {
    // Minutes appear from 60000 on: 59999 gives "59.999".
    if (ms < 60000) return fmt::format("{}.{:03}", ms % 60000 / 1000, ms % 1000);
    return fmt::format("{}:{:02}.{:03}", ms / 60000, ms % 60000 / 1000, ms % 1000);
}

std::string TimeHelper::ToMMSS(std::span<const std::int32_t> parts) {
    if (parts.empty()) return {};
    return fmt::format("{:02}:{:02}", parts[0], parts[1]);
}

std::string TimeHelper::ToSDKNotificationformat(LocalTime t) {
    Civil c = civil(t);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", int(c.date.year()),
                       unsigned(c.date.month()), unsigned(c.date.day()), c.clock.hours().count(),
                       c.clock.minutes().count());
}

std::string TimeHelper::ToSDKNotificationData(float d, float h, float m, float s) {
    // Summed as double so that fractions count: h = 1.5 adds 5400 seconds. The cast below cuts to
    // whole milliseconds.
    double total = 0;
    if (d >= 0) total += d * 86400.0;
    if (h >= 0) total += h * 3600.0;
    if (m >= 0) total += m * 60.0;
    if (s >= 0) total += s;
    auto shift = duration_cast<milliseconds>(duration<double>(total));
    return ToSDKNotificationformat(LocalClock::Now() + shift);
}

std::string TimeHelper::ToSDKNotificationFixedData(int d, int hour, int minute, int second) {
    // Midnight of the current local day; the clock parts are added as durations, so hour 25 lands
    // at 01:00 a day later.
    auto today = floor<days>(LocalClock::Now());
    if (d >= 0) today += days(d);
    return ToSDKNotificationformat(LocalTime(today) + hours(hour) + minutes(minute) +
                                   seconds(second));
}

void TimeHelper::Delay(float secondsToWait, std::function<void()> action) {
    auto& player = eng::Player::current();
    auto waited = std::make_shared<double>(0);
    // The id is known once addSystem returns, after the lambda has been built, so the lambda reads
    // it through shared storage.
    auto id = std::make_shared<int>(0);
    // The first frame after the call counts, as a routine waiting from now would.
    *id = player.addSystem(eng::Phase::Update, [waited, id, secondsToWait, action] {
        *waited += eng::time().deltaTime;
        if (*waited < secondsToWait) return;
        eng::Player::current().removeSystem(*id);
        action();
    });
}

}  // namespace gf
