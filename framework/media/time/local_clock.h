// The device's local wall clock as a calendar date-time without a zone.
//
//   gf::LocalTime now = gf::LocalClock::Now();
//   gf::LocalClock::SetSource([] { return fixed; });   // tests: a scripted clock
#pragma once

#include <chrono>
#include <functional>

namespace gf {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class LocalClock {
public:
    static LocalTime Now();
    // An empty function restores the device clock.
    static void SetSource(std::function<LocalTime()> source);
    static LocalTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0, int millisecond = 0);
};

}  // namespace gf
