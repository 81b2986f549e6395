#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Clock;

// A calendar date and time of day, without a zone.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    int dayOfWeek() const;  // 0 = Sunday
    int dayOfYear() const;  // 1-based
    DateTime date() const { return DateTime{year, month, day, 0, 0, 0}; }
    DateTime addDays(int days) const;
    DateTime addSeconds(int64_t seconds) const;
    // Seconds since 1970 of this value read as UTC.
    int64_t toEpochSeconds() const;
    static DateTime fromEpochSeconds(int64_t seconds);
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    bool valid() const;

    auto operator<=>(const DateTime&) const = default;
};

// Local calendar time from the engine's clock: Unix seconds shifted by the
// clock's time-zone offset.
DateTime localFromUnix(const Clock& clock, int64_t unixSeconds);
DateTime localNow(const Clock& clock);
int64_t unixFromLocal(const Clock& clock, const DateTime& local);
// Unix second of the local midnight that starts the day of `unixSeconds`.
int64_t localMidnight(const Clock& clock, int64_t unixSeconds);
// "+09:00" style offset of the clock's zone at that moment.
std::string utcOffsetText(const Clock& clock, int64_t unixSeconds);

}  // namespace engine
