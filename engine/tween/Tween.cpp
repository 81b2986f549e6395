/*
 * Turns calls on a small copyable handle into reads and writes of a pooled TweenRecord. Each call
 * looks the record up again through record(), which goes by way of manager() to
 * TweenManager::lookup, so a stale handle finds null and does nothing. Settings that shape the
 * timeline pass through unstarted(), which refuses them once the tween runs or has joined a
 * sequence. Killing and completing are handed to the manager, because they run callbacks and may
 * touch child records.
 */
#include "engine/tween/Tween.h"

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The engine serial ties a handle to the engine that made it. A default handle carries 0, and one
// left over from an earlier engine fails the comparison, so neither reaches a record of the
// current one.
TweenManager* Tween::manager() const {
    Engine* e = Engine::currentOrNull();
    if (!e || engine_ == 0 || e->serial() != engine_) return nullptr;
    return e->findService<TweenManager>();
}

TweenRecord* Tween::record() const {
    TweenManager* m = manager();
    return m ? m->lookup(slot_, generation_) : nullptr;
}

// An inactive handle gives null silently, while a late setting gives null with a warning. Joining
// a sequence closes the gate because addChild has already worked out the child's begin and end
// from its delay, length and loops.
TweenRecord* Tween::unstarted(const char* what) const {
    TweenRecord* r = record();
    if (!r) return nullptr;
    if (r->started || r->delayElapsed > 0 || r->parent >= 0) {
        Log::tagged(LogLevel::Warning, "Tween",
                    std::string(what) + " is set before a tween starts and before it joins a sequence; ignored");
        return nullptr;
    }
    return r;
}

bool Tween::isActive() const { return record() != nullptr; }

bool Tween::isPlaying() const {
    const TweenRecord* r = record();
    if (!r) return false;
    // The manager does not update a sequence's child on its own, so the answer comes from the
    // paused flag of the sequence that holds it.
    if (r->parent >= 0) {
        TweenManager* m = manager();
        return m && !m->rec(static_cast<uint32_t>(r->parent)).paused;
    }
    return !r->paused;
}

// Runs on across loops: one second into the third loop of a 2 second tween gives 5.
double Tween::elapsed() const {
    const TweenRecord* r = record();
    return r ? r->position : 0;
}

int Tween::completedLoops() const {
    const TweenRecord* r = record();
    return r ? r->completedLoops : 0;
}

// The length of one loop, without the delay.
float Tween::duration() const {
    const TweenRecord* r = record();
    return r ? static_cast<float>(r->duration) : 0;
}

const void* Tween::target() const {
    const TweenRecord* r = record();
    return r ? r->target : nullptr;
}

Tween& Tween::setTarget(const void* target) {
    if (TweenRecord* r = record()) r->target = target;
    return *this;
}

Tween& Tween::setLink(const Object& object) {
    if (TweenRecord* r = record()) r->link = object.lifeToken();
    return *this;
}

Tween& Tween::setOwner(const Object& owner) {
    if (TweenRecord* r = record()) r->owner = owner.lifeToken();
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // The comparison is false for NaN as well, so NaN and negative delays both become 0.
    if (TweenRecord* r = unstarted("a delay")) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenRecord* r = record()) {
        r->ease = ease;
        // easeOf() tries the custom function first, so one left in place would override the ease
        // chosen here.
        r->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::setEase(Ease ease, float overshoot) {
    if (TweenRecord* r = record()) {
        r->ease = ease;
        r->overshoot = overshoot;
        r->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::setElastic(float amplitude, float period) {
    if (TweenRecord* r = record()) {
        r->amplitude = amplitude;
        r->period = period > 0 ? period : 0;
    }
    return *this;
}

Tween& Tween::setEase(EaseFunction ease) {
    if (TweenRecord* r = record()) r->customEase = std::move(ease);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenRecord* r = unstarted("the loops")) {
        // Negative counts become -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    if (TweenRecord* r = record()) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (TweenRecord* r = unstarted("relative")) r->relative = relative;
    return *this;
}

Tween& Tween::from() {
    TweenRecord* r = unstarted("from");
    if (!r) return *this;
    std::visit(
        [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate> && !std::is_same_v<A, ShakeAccess>) {
                // Both ends are already known, so swapping them is enough: 0 to 10 becomes 10 to
                // 0.
                if (a.fromGiven) {
                    std::swap(a.from, a.to);
                } else if (a.get && a.set) {
                    // With the property at 3 and an end of 8, it is set to 8 now and 3 becomes the
                    // end. start() later reads 8 through the getter, so the tween runs from 8 to
                    // 3.
                    const auto current = a.get();
                    a.set(a.to);
                    a.to = current;
                }
                // The end is now an absolute value; left relative, start() would add the start
                // value to it.
                r->relative = false;
            }
        },
        r->property);
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    if (TweenRecord* r = record()) r->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (TweenRecord* r = record()) r->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenRecord* r = record()) r->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (TweenRecord* r = record()) r->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    // A live record implies a live manager, so the second lookup needs no check of its own.
    if (record()) manager()->killRecord(slot_, complete);
}

void Tween::complete() {
    if (record()) manager()->completeRecord(slot_);
}

void Tween::pause() {
    TweenRecord* r = record();
    if (!r) return;
    if (r->parent >= 0) {
        Log::tagged(LogLevel::Warning, "Tween", "a tween inside a sequence pauses with its sequence");
        return;
    }
    r->paused = true;
}

void Tween::play() {
    TweenRecord* r = record();
    if (r && r->parent < 0) r->paused = false;
}

}  // namespace engine
