/*
 * Picks the time source anew at each call, so an engine that starts later takes over from the
 * system clock at once.
 */
#include "app/core/StoreClock.h"

#include "engine/core/Engine.h"

namespace StoreClock {

const engine::Clock& clock() {
    static engine::SystemClock system;
    if (auto* e = engine::Engine::currentOrNull()) return e->clock();
    return system;
}

int64_t now() { return clock().unixSeconds(); }

engine::DateTime localNow() { return engine::localNow(clock()); }

int todayId() { return dateId(localNow()); }

}  // namespace StoreClock
