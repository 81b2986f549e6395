/*
 * Derives a running stamp in seconds from one stored pair: a Utility::GetTimeStamp reading and the
 * play time, floored to whole seconds, at that moment. Later calls add the play time passed since,
 * so the clock is not read again until the reference is refreshed.
 */
#include "app/studio/Scripts/Utilitys/TimeStampHelper.h"

#include <cmath>
#include <stdexcept>

#include "app/studio/Scripts/Utilitys/Utility.h"
#include "engine/core/Engine.h"

namespace {

// The reference of the current engine run.
struct TimeStampReference : engine::Service {
    int64_t firstTimeStamp = 0;  // 0: none taken yet
    int64_t firstPlayTime = 0;
};

TimeStampReference& reference() { return engine::Engine::current().service<TimeStampReference>(); }
int64_t playTime() { return static_cast<int64_t>(std::floor(engine::Engine::current().time().time)); }

}  // namespace

void TimeStampHelper::RefreshTimeStampReference() {
    TimeStampReference& r = reference();
    r.firstTimeStamp = OrvantaGames::Utility::GetTimeStamp();
    r.firstPlayTime = playTime();
}

int64_t TimeStampHelper::RoughTimeStamp() {
    // Zero marks a missing reference, so the first call of a run takes one itself and no earlier
    // refresh is needed.
    if (reference().firstTimeStamp == 0) RefreshTimeStampReference();
    const TimeStampReference& r = reference();
    // A reference of 1000 taken at play time 12 gives 1000 + 75 - 12 = 1063 at play time 75.
    return r.firstTimeStamp + playTime() - r.firstPlayTime;
}

int64_t TimeStampHelper::GetRoughTimeStamp(TimeStampUnit unit) {
    switch (unit) {
        case TimeStampUnit::Second: return RoughTimeStamp();
        case TimeStampUnit::Minute: return RoughTimeStamp() / 60;
        case TimeStampUnit::Hour: return RoughTimeStamp() / 3600;
        case TimeStampUnit::Day: return RoughTimeStamp() / 86400;
    }
    throw std::invalid_argument("Invalid TimeStampUnit");
}
