/*
 * Reads the system's clocks and time zone for the engine, and derives whole Unix seconds from
 * whichever clock is in use.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

// Floor keeps times before 1970 in order: -0.5 becomes -1, where a bare cast would give 0.
int64_t Clock::unixSeconds() const { return static_cast<int64_t>(std::floor(unixSecondsPrecise())); }

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::unixSecondsPrecise() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::utcOffsetSeconds(int64_t unixSeconds) const {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local {};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
