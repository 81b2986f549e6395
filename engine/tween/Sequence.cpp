/*
 * Places tweens on one timeline by turning each call into a start time for TweenManager::addChild.
 * Callbacks become zero-length timers that call the function on completion. A handle without a
 * record is left alone, and the sequence is still returned so that chains go on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::append(Tween tween) {
    if (TweenRecord* s = record()) manager()->addChild(*this, tween, s->duration, false);
    return *this;
}

Sequence& Sequence::prepend(Tween tween) {
    if (record()) manager()->addChild(*this, tween, 0, true);
    return *this;
}

Sequence& Sequence::insert(float seconds, Tween tween) {
    if (record()) manager()->addChild(*this, tween, seconds, false);
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    // Uses the start of the last entry, not its end, so both play together.
    if (TweenRecord* s = record()) manager()->addChild(*this, tween, s->lastAppendBegin, false);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TweenRecord* s = unstarted("an interval");
    if (s && seconds > 0) {
        // Taken before the duration grows: on a 2 s timeline, an interval of 1 makes a later join
        // start at 2 and an append at 3.
        s->lastAppendBegin = s->duration;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    TweenRecord* s = unstarted("an interval");
    if (s && seconds > 0) {
        // Children and the join point must move together, or a later join would miss its partner.
        for (auto& ch : s->children) {
            ch.begin += seconds;
            ch.end += seconds;
        }
        s->lastAppendBegin += seconds;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenRecord* s = record()) addCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
    if (record()) addCallback(seconds, std::move(fn));
    return *this;
}

void Sequence::addCallback(double at, std::function<void()> fn) {
    TweenManager* m = manager();
    Tween call = m->timer(0);
    call.onComplete(std::move(fn));
    // A timer the sequence refuses is killed so that it cannot fire on its own.
    if (!m->addChild(*this, call, at, false)) call.kill();
}

}  // namespace engine
