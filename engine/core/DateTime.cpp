/*
 * Converts between calendar fields and seconds since 1970, and between Unix time and local time
 * using the offset a Clock reports. Date arithmetic goes through a day count: fields become
 * seconds, the shift is added, and the fields are rebuilt, which carries over month and year ends.
 * DateTime itself holds no time zone; the free functions at the end apply one.
 */
#include "engine/core/DateTime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153 formula gives the days before a month counted from March: for April, one month on,
    // (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days so that dividing by 365 gives the year. For 1970-01-01,
    // doe is 135080 and yoe 369, which with era 4 is 1969 counted from March; January then adds
    // one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds down where C++ division rounds toward zero. Second -1 thus falls on day -1 with 86399
// seconds left, 1969-12-31 23:59:59.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool DateTime::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::valid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int64_t DateTime::toEpochSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::fromEpochSeconds(int64_t s) {
    DateTime t;
    const int64_t days = floorDiv(s, 86400);
    int64_t rest = s - days * 86400;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>((rest % 3600) / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int DateTime::dayOfWeek() const {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Sunday is 0. The remainder runs from -6 to 6, and adding 11 makes it positive while placing
    // day 0 on 4.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int DateTime::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            daysFromCivil(year, 1, 1)) +
           1;
}

DateTime DateTime::addDays(int days) const { return addSeconds(static_cast<int64_t>(days) * 86400); }

DateTime DateTime::addSeconds(int64_t seconds) const { return fromEpochSeconds(toEpochSeconds() + seconds); }

DateTime localFromUnix(const Clock& clock, int64_t unixSeconds) {
    return DateTime::fromEpochSeconds(unixSeconds + clock.utcOffsetSeconds(unixSeconds));
}

DateTime localNow(const Clock& clock) { return localFromUnix(clock, clock.unixSeconds()); }

int64_t unixFromLocal(const Clock& clock, const DateTime& local) {
    // Reads the local fields as if they were UTC, which is wrong by exactly the offset being
    // looked for.
    const int64_t asUtc = local.toEpochSeconds();
    // The offset depends on the instant; one correction step settles it except
    // inside a daylight-saving gap.
    int64_t guess = asUtc - clock.utcOffsetSeconds(asUtc);
    return asUtc - clock.utcOffsetSeconds(guess);
}

int64_t localMidnight(const Clock& clock, int64_t unixSeconds) {
    return unixFromLocal(clock, localFromUnix(clock, unixSeconds).date());
}

std::string utcOffsetText(const Clock& clock, int64_t unixSeconds) {
    const int off = clock.utcOffsetSeconds(unixSeconds);
    const int a = std::abs(off);
    char buf[16];
    // The sign is printed apart from the digits because -1800 has zero hours and would otherwise
    // lose it; it gives -00:30.
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', a / 3600, (a % 3600) / 60);
    return buf;
}

}  // namespace engine
