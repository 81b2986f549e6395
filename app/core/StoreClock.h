#pragma once
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

// The device time the store's rules read: the current engine's clock, or the
// system clock when no engine runs (tools).
namespace StoreClock {
const engine::Clock& clock();
int64_t now();
engine::DateTime localNow();
// yyyymmdd of a local date.
inline int dateId(const engine::DateTime& d) { return d.year * 10000 + d.month * 100 + d.day; }
int todayId();
}  // namespace StoreClock
