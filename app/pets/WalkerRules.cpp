/*
 * Moves a turtle through ready, walking and waiting, and works out which cells it holds. Tick
 * changes the caller's WalkerState in place and returns what has to be shown or asked of the
 * agent. `current` catches up with `next` only when a wait ends, so the two differ from the start
 * of a walk until the rest after it is over.
 */
#include "app/pets/WalkerRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

WalkerRules::Outcome WalkerRules::Tick(WalkerState& s, bool active, bool arrived, int satiety,
                                       const WalkChoice::Reserved& reserved) {
    Outcome out;
    if (!active) {
        // A walk cut short goes back to ready but keeps `next`, so a fed turtle seeks the same
        // target again once active; a wait is merely paused.
        if (s.isStart && !s.isEnd) s.isStart = s.isEnd = false;
        return out;
    }
    if (s.isStart && s.isEnd) {
        if (s.waitTime < 0) return out;
        // A hungry wait of 10 falls to 3 in seven ticks and holds there; once fed, three more
        // ticks end it.
        if (s.waitTime > kHungryWait || satiety > 0) --s.waitTime;
        if (s.waitTime > 0) return out;
        s.isStart = s.isEnd = false;
        s.waitTime = 0;
        s.current = s.next;
        return out;
    }
    if (s.isStart) {
        // A dropped walk leaves both cells equal and has no path to finish, so it goes to rest
        // without an arrival.
        if (!arrived && !(s.current == s.next)) return out;
        s.isEnd = true;
        s.waitTime = engine::Random::range(8, 13);
        if (!LandGrid::AlongX(s.facing)) {
            s.facing = engine::Random::range(0, 2) == 0 ? LandGrid::PlusX : LandGrid::MinusX;
            out.turned = true;
        }
        if (satiety <= 0) {
            out.anim = Anim::Rest1;
            out.spiralEyes = true;
        } else {
            out.anim = engine::Random::range(0, 2) == 0 ? Anim::Idle1 : Anim::Rest1;
        }
        s.idle = true;
        return out;
    }
    s.isStart = true;
    if (satiety <= 0) return out;
    if (s.current == s.next) {
        const WalkChoice::Result plan = WalkChoice::Choose(s.current, s.facing, reserved);
        if (plan.walks) {
            s.next = plan.next;
            out.turned = plan.direction != s.facing;
            s.facing = plan.direction;
        }
    }
    if (!(s.next == s.current)) {
        out.seekPath = true;
        out.anim = Anim::Walk;
        s.idle = false;
    }
    return out;
}

std::array<LandCell, 2> WalkerRules::ReservedCells(float x, float z, int facing, bool idle) {
    // lrint rounds halves to even under the default rounding mode.
    const LandCell at{static_cast<int>(std::lrint(x)), static_cast<int>(std::lrint(z))};
    if (idle) return {at, at};
    return {at, LandGrid::Step(at, facing)};
}

// Behind is the lower coordinate when facing a plus direction and the higher one for minus; the
// equal cells of an idle walker give r[0].
LandCell WalkerRules::WalkBackTarget(const std::array<LandCell, 2>& r, int facing) {
    switch (facing) {
        case LandGrid::PlusZ: return r[0].z <= r[1].z ? r[0] : r[1];
        case LandGrid::PlusX: return r[0].x <= r[1].x ? r[0] : r[1];
        case LandGrid::MinusZ: return r[0].z >= r[1].z ? r[0] : r[1];
        default: return r[0].x >= r[1].x ? r[0] : r[1];
    }
}
