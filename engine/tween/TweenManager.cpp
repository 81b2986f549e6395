/*
 * Keeps tween records in a pool and plays them once per tween phase. make() queues a record in
 * pending_; onPhase() moves the queue to active_, calls advance() on each entry and then sweeps
 * out the dead ones. advance() handles the delay, goTo() steps through loop ends and fires
 * callbacks, and render() writes the value, with sequences driving their children through the same
 * goTo(). Ending a tween only marks it Dead; its slot is recycled in the sweep, when the
 * generation is raised so that old handles stop matching.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Frame times add up in double; a loop that ends within this of a frame ends in it.
constexpr double kEpsilon = 1e-7;
// Shorter than this is a zero-length tween: it completes one loop per update
// (every loop at once when the count is finite), never thousands per frame.
constexpr double kMinDuration = 1e-4;
// Marks a list entry emptied in place, so that loops walking the lists by index are not shifted.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr int kMaxShakePoints = 1000;

// One name for adding each animated type lets start() apply a relative end in a single generic
// visitor.
float plus(float a, float b) { return a + b; }
Vec2 plus(Vec2 a, Vec2 b) { return a + b; }
Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float easeOf(const TweenRecord& r, float t) {
    if (r.customEase) return r.customEase(t);
    return evaluateEase(r.ease, t, r.overshoot, r.amplitude, r.period);
}

// Lays out the turning points of a shake. The count is vibrato times seconds, kept between 2 and
// kMaxShakePoints: 10 turns a second for 0.5 s gives 5. With fadeOut and 5 points, the first four
// have 100, 80, 60 and 40 percent of the strength, and the last is zero.
void buildShake(ShakeAccess& s, double duration) {
    int count = static_cast<int>(static_cast<double>(std::max(s.vibrato, 0)) * duration);
    count = std::clamp(count, 2, kMaxShakePoints);
    const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    s.points.resize(static_cast<size_t>(count));
    float angle = Random::range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        const float strength = s.fadeOut ? s.strength * static_cast<float>(count - i) / static_cast<float>(count)
                                         : s.strength;
        // Each turn points straight back, give or take the randomness: from 30 degrees with 90 of
        // randomness, the next angle lies between -240 and -60.
        if (i > 0) angle = angle - 180.0f + Random::range(-randomness, randomness);
        const float rad = angle * kDegToRad;
        s.points[static_cast<size_t>(i)] = {std::cos(rad) * strength, std::sin(rad) * strength, 0};
    }
    // A zero last point brings the shake back exactly to its origin.
    s.points.back() = {};
}

// Treats progress as a walk from zero through the points, one equal segment each. With 5 points,
// progress 0.5 gives x = 2.5, halfway from points[1] to points[2].
Vec3 shakeOffset(const ShakeAccess& s, float progress) {
    if (s.points.empty()) return {};
    const float n = static_cast<float>(s.points.size());
    const float x = std::clamp(progress, 0.0f, 1.0f) * n;
    // At progress 1, x equals the point count, so the index is held to the last point and the
    // fraction below becomes 1.
    const size_t i = std::min(static_cast<size_t>(x), s.points.size() - 1);
    const Vec3 from = i == 0 ? Vec3{} : s.points[i - 1];
    return lerp(from, s.points[i], std::clamp(x - static_cast<float>(i), 0.0f, 1.0f));
}

}  // namespace

// Needs a current engine, since it registers itself there for the tween phase; the destructor
// takes the registration back.
TweenManager::TweenManager() : engine_(&Engine::current()) {
    records_.reserve(256);
    free_.reserve(256);
    active_.reserve(256);
    pending_.reserve(64);
    engine_->addSystem(Phase::Tweens, this);
}

TweenManager::~TweenManager() { engine_->removeSystem(this); }

TweenManager& TweenManager::get() { return Engine::current().service<TweenManager>(); }

// ---- making tweens ---------------------------------------------------------

Tween TweenManager::make(TweenProperty property, float seconds) {
    uint32_t slot;
    // Reuses the slot freed last before growing the pool. Records are held by pointer, so growing
    // records_ leaves references to existing ones valid, even when a callback makes a tween in the
    // middle of an update.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<TweenRecord>());
        // Keeps room in free_ for every record, so release() never has to allocate.
        if (free_.capacity() < records_.size()) free_.reserve(records_.capacity());
    }
    TweenRecord& r = rec(slot);
    r.state = TweenRecord::State::Alive;
    r.duration = seconds > 0 ? seconds : 0;  // negative and NaN lengths complete at the next update
    r.property = std::move(property);
    pending_.push_back(slot);
    return handleOf(slot);
}

Tween TweenManager::handleOf(uint32_t slot) { return Tween(engine_->serial(), slot, rec(slot).generation); }

// The generation rejects handles to a reused slot. The alive check is needed too, because a dead
// record keeps its generation until the sweep.
TweenRecord* TweenManager::lookup(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = rec(slot);
    return r.generation == generation && r.alive() ? &r : nullptr;
}

Tween TweenManager::timer(float seconds) { return make(std::monostate{}, seconds); }

Tween TweenManager::delayedCall(float seconds, std::function<void()> fn) {
    Tween t = timer(seconds);
    // The function hangs on onComplete, so killing the call without completing it means it does
    // not run.
    t.onComplete(std::move(fn));
    return t;
}

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
    // The 0 is a placeholder; start() replaces it with what the getter returns at that time.
    return make(TweenAccess<float>{std::move(get), std::move(set), 0, end}, seconds);
}
Tween TweenManager::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds) {
    return make(TweenAccess<Vec2>{std::move(get), std::move(set), {}, end}, seconds);
}
Tween TweenManager::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
    return make(TweenAccess<Vec3>{std::move(get), std::move(set), {}, end}, seconds);
}
Tween TweenManager::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds) {
    return make(TweenAccess<Color>{std::move(get), std::move(set), {}, end}, seconds);
}

Tween TweenManager::value(float from, float to, float seconds, std::function<void(float)> onValue) {
    // The last argument marks the start as given, so start() does not look for a getter.
    return make(TweenAccess<float>{nullptr, std::move(onValue), from, to, true}, seconds);
}

Tween TweenManager::intValue(int from, int to, float seconds, std::function<void(int)> onValue) {
    auto set = [fn = std::move(onValue)](float v) {
        // The wrapping lambda is never empty, so render()'s check of the setter cannot catch an
        // empty onValue; it is tested here instead. lround rounds halves away from zero: 2.5 gives
        // 3 and -2.5 gives -3.
        if (fn) fn(static_cast<int>(std::lround(v)));
    };
    return make(TweenAccess<float>{nullptr, std::move(set), static_cast<float>(from), static_cast<float>(to), true},
                seconds);
}

Tween TweenManager::shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float seconds, float strength,
                          int vibrato, float randomness, bool fadeOut) {
    ShakeAccess s;
    s.get = std::move(get);
    s.set = std::move(set);
    s.strength = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    Tween t = make(std::move(s), seconds);
    // Set before the handle is returned, so an ease chosen by the caller replaces it.
    t.setEase(Ease::Linear);
    return t;
}

Sequence TweenManager::sequence() {
    // The length starts at 0 and grows as addChild() places tweens.
    Tween t = make(std::monostate{}, 0);
    rec(t.slot_).isSequence = true;
    return Sequence(t);
}

// ---- sequences -------------------------------------------------------------

double TweenManager::childLength(const TweenRecord& r) const {
    // The delay counts once, before the first loop: a delay of 0.5 with 3 loops of 1 second gives
    // 3.5. An endless tween counts as one loop.
    return r.delay + r.duration * std::max(r.loops, 1);
}

// Places a child on the sequence's timeline and takes it out of the manager's own lists. Returns
// false when either handle is inactive, when the first is not a sequence, or when one of them has
// started or already has a parent. A nested sequence must be filled before it is added, because
// its length is fixed in the parent from then on.
bool TweenManager::addChild(const Tween& sequence, const Tween& child, double at, bool prepend) {
    TweenRecord* s = sequence.record();
    TweenRecord* c = child.record();
    if (!s || !c || !s->isSequence) return false;
    const uint32_t seqSlot = sequence.slot_;
    if (s->started || s->delayElapsed > 0 || s->parent >= 0) {
        Log::tagged(LogLevel::Warning, "Tween", "a sequence takes tweens only before it starts");
        return false;
    }
    if (c == s || c->parent >= 0 || c->started || c->delayElapsed > 0) {
        Log::tagged(LogLevel::Warning, "Tween", "a tween joins one sequence, before it starts");
        return false;
    }
    if (c->loops < 0) {
        Log::tagged(LogLevel::Warning, "Tween", "an endless tween plays once inside a sequence");
        c->loops = 1;
    }
    const uint32_t childSlot = child.slot_;
    // Entries are blanked rather than erased, because a callback may add a child while onPhase()
    // or killAll() is walking these lists by index.
    for (auto* list : {&pending_, &active_})
        for (auto& slot : *list)
            if (slot == childSlot) slot = kNone;  // the sequence plays it from now on
    c->parent = static_cast<int32_t>(seqSlot);
    const double len = childLength(*c);
    if (prepend) {
        // Everything already placed moves later by the new length: a child at 0 to 2 moves to 1 to
        // 3 when a 1 second tween is prepended.
        for (auto& ch : s->children) {
            ch.begin += len;
            ch.end += len;
        }
        s->lastAppendBegin += len;
        s->duration += len;
        at = 0;
    }
    at = std::max(at, 0.0);
    // The child's delay is built into its begin, so the sequence starts it directly without
    // counting a delay. Placed at 2 with a delay of 0.5 and a length of 1, it runs from 2.5 to
    // 3.5.
    TweenRecord::Child entry{childSlot, at + c->delay, at + len};
    // Keeps children sorted by begin, which lets renderSequence() stop early. Those with equal
    // begins stay in the order they were added.
    auto pos = std::upper_bound(s->children.begin(), s->children.end(), entry.begin,
                                [](double b, const TweenRecord::Child& ch) { return b < ch.begin; });
    s->children.insert(pos, entry);
    s->duration = std::max(s->duration, at + len);
    if (!prepend) s->lastAppendBegin = at;
    return true;
}

// ---- running ---------------------------------------------------------------

void TweenManager::fire(const TweenRecord& r, const std::function<void()> TweenRecord::*cb) {
    // Only children of sequences are held back; a top-level tween's callbacks always pass.
    if (muted_ > 0 && r.parent >= 0) return;
    const auto& fn = r.*cb;
    // The record is never freed during an update, so the callback may kill it.
    if (fn) fn();
}

// Runs once in a record's use, so the start value and a relative end are fixed for all loops. The
// start value is read before onStart fires, so a change made in that callback does not move it.
// The started flag is set first, so timeline settings made in the callback are already refused.
void TweenManager::start(TweenRecord& r) {
    r.started = true;
    if (r.orphaned()) return;  // its getters would read a destroyed object
    std::visit(
        [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, ShakeAccess>) {
                if (a.get) a.origin = a.get();
                buildShake(a, r.duration);
            } else if constexpr (!std::is_same_v<A, std::monostate>) {
                if (!a.fromGiven && a.get) a.from = a.get();
                // With a start of 3 and a relative end of 2, the end becomes 5.
                if (r.relative) a.to = plus(a.from, a.to);
            }
        },
        r.property);
    fire(r, &TweenRecord::onStart);
}

// Shows one loop at a fraction from 0 to 1 without advancing any loop count of its own. A sequence
// turns the fraction into seconds and leaves before the ease is applied, so its own ease has no
// effect.
void TweenManager::render(TweenRecord& r, double fraction, int loopIndex) {
    if (r.isSequence) {
        renderSequence(r, fraction * r.duration, loopIndex);
        return;
    }
    if (r.orphaned()) return;
    float t = static_cast<float>(fraction);
    // Time is flipped before easing, so odd loops retrace the same curve backwards.
    if (r.loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    const float progress = easeOf(r, t);
    std::visit(
        [&](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, ShakeAccess>) {
                if (a.set) a.set(a.origin + shakeOffset(a, progress));
            } else if constexpr (!std::is_same_v<A, std::monostate>) {
                // Each finished loop adds 1 to the lerp factor: in loop index 2 at progress 0.5,
                // it is 2.5.
                const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
                if (a.set) a.set(lerp(a.from, a.to, progress + k));
            }
        },
        r.property);
}

void TweenManager::goTo(uint32_t slot, double pos) {
    TweenRecord& r = rec(slot);
    if (!r.alive() || r.finished) return;
    if (!r.started) {
        start(r);
        if (!r.alive()) return;
    }
    const double d = r.duration;
    const bool endless = r.loops < 0;
    const int loops = std::max(r.loops, 1);
    if (!endless) pos = std::min(pos, d * loops);
    while (endless || r.completedLoops < loops) {
        const double loopEnd = (r.completedLoops + 1) * d;
        if (pos + kEpsilon < loopEnd) break;
        r.position = loopEnd;
        render(r, 1.0, r.completedLoops);
        if (!r.alive()) return;
        ++r.completedLoops;
        if (!endless && r.completedLoops >= loops) {
            // The last loop fires onUpdate, then onStepComplete, and finish() follows with
            // onComplete.
            fire(r, &TweenRecord::onUpdate);
            if (!r.alive()) return;
            fire(r, &TweenRecord::onStepComplete);
            if (!r.alive()) return;
            finish(slot);
            return;
        }
        fire(r, &TweenRecord::onStepComplete);
        if (!r.alive()) return;
        // A near-zero length plays one loop per call. With d at 0 every loop end is already
        // reached, so an endless tween would never leave this loop.
        if (d < kMinDuration) {
            fire(r, &TweenRecord::onUpdate);
            return;
        }
    }
    r.position = pos;
    const double loopTime = std::clamp(pos - r.completedLoops * d, 0.0, d);
    // The short-length case also avoids dividing by zero.
    render(r, d < kMinDuration ? 1.0 : loopTime / d, r.completedLoops);
    if (!r.alive()) return;
    fire(r, &TweenRecord::onUpdate);
}

// Places a sequence's child at `local` seconds of its own run, without callbacks.
static void placeChildState(TweenRecord& c, double local, int& loopIndex, double& fraction) {
    const double d = c.duration;
    const int loops = std::max(c.loops, 1);
    // There is no meaningful fraction of a near-zero length, so the child is either at its start
    // or at its end.
    if (d < kMinDuration) {
        loopIndex = 0;
        fraction = local > kEpsilon ? 1.0 : 0.0;
    } else {
        // Holding the index to the last loop makes the very end read as complete: 2 loops of 1
        // second at local 2 give index 1 and fraction 1, not index 2 and fraction 0.
        loopIndex = std::min(static_cast<int>(local / d), loops - 1);
        fraction = std::clamp((local - loopIndex * d) / d, 0.0, 1.0);
    }
    // Cleared so that a later forward pass plays the child again, callbacks included.
    c.finished = false;
    c.completedLoops = loopIndex;
    c.position = local;
}

void TweenManager::rewindChildren(TweenRecord& s) {
    // Goes from last to first, so when several children move the same property, the earliest one's
    // start value is written last and stays.
    for (size_t i = s.children.size(); i-- > 0;) {
        TweenRecord& c = rec(s.children[i].slot);
        // A child that has not started has not read its start value, so there is nothing to put
        // back.
        if (!c.started) continue;
        int k;
        double f;
        placeChildState(c, 0, k, f);
        if (c.isSequence) {
            rewindChildren(c);
            // Makes the nested sequence treat its next render as a first loop, played from 0.
            c.lastLoop = -1;
            c.lastLocal = 0;
        } else {
            render(c, f, k);
        }
        if (!s.alive()) return;
    }
}

// Moves the playhead, kept in lastLocal, to the time for this loop and plays what lies between. On
// odd yoyo loops the time is mirrored: with a total of 4, loop time 1 means 3. A target at or past
// the old playhead goes through goTo() with callbacks; an earlier one only sets values.
void TweenManager::renderSequence(TweenRecord& s, double loopTime, int loopIndex) {
    const double total = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    const bool backwards = yoyo && loopIndex % 2 == 1;
    const double target = backwards ? total - loopTime : loopTime;
    if (loopIndex != s.lastLoop) {
        // Restart and incremental loops put the children back and begin at 0. A yoyo keeps its
        // playhead, since the next leg sets off from where the last one ended.
        if (s.lastLoop >= 0 && !yoyo) {
            rewindChildren(s);
            if (!s.alive()) return;
            s.lastLocal = 0;
        }
        if (s.lastLoop < 0) s.lastLocal = 0;
        s.lastLoop = loopIndex;
    }
    const double prev = s.lastLocal;
    s.lastLocal = target;
    if (target >= prev) {
        // Forwards, in timeline order: each child reached moves, starts and completes with its callbacks.
        for (size_t i = 0; i < s.children.size(); ++i) {
            const TweenRecord::Child ch = s.children[i];
            if (ch.begin > target + kEpsilon) break;
            if (rec(ch.slot).finished) continue;
            // Time is capped at the child's own end, so a big step still lands on it: a child from
            // 1 to 3 with the target at 5 is sent to 2 and finishes. The lower limit covers a
            // begin that is within kEpsilon after the target.
            goTo(ch.slot, std::max(std::min(target, ch.end) - ch.begin, 0.0));
            if (!s.alive()) return;
        }
    } else {
        // Backwards (the return leg of a yoyo): children in reverse order, values only.
        for (size_t i = s.children.size(); i-- > 0;) {
            const TweenRecord::Child ch = s.children[i];
            TweenRecord& c = rec(ch.slot);
            // Skips children the move did not cross. Going from 4 back to 3, one at 0 to 2 is left
            // alone, while one at 2.5 to 3.5 is placed at 0.5.
            if (!c.started || ch.begin > prev + kEpsilon || ch.end + kEpsilon < target) continue;
            int k;
            double f;
            // A child whose begin has been passed on the way back is held at 0, which restores its
            // start value.
            placeChildState(c, std::max(target - ch.begin, 0.0), k, f);
            render(c, f, k);
            if (!s.alive()) return;
        }
    }
}

void TweenManager::finish(uint32_t slot) {
    TweenRecord& r = rec(slot);
    r.finished = true;
    if (r.parent >= 0) {
        // Inside a sequence it stays until the sequence goes.
        fire(r, &TweenRecord::onComplete);
        return;
    }
    // Marked before the callbacks, so inside onComplete the handle already reads inactive and a
    // kill from there does nothing. The children's onKill runs before the sequence's own.
    r.state = TweenRecord::State::Dead;
    fire(r, &TweenRecord::onComplete);
    for (const auto& ch : r.children) killTree(ch.slot);
    fire(r, &TweenRecord::onKill);
}

void TweenManager::killTree(uint32_t slot) {
    TweenRecord& r = rec(slot);
    if (!r.alive()) return;
    // Marking first makes a nested kill of the same record return early, so onKill does not run
    // twice. The record itself stays in place until the sweep.
    r.state = TweenRecord::State::Dead;
    for (const auto& ch : r.children) killTree(ch.slot);
    fire(r, &TweenRecord::onKill);
}

void TweenManager::killRecord(uint32_t slot, bool complete) {
    TweenRecord& r = rec(slot);
    if (!r.alive()) return;
    if (r.parent >= 0) {
        Log::tagged(LogLevel::Warning, "Tween", "a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        completeRecord(slot);
        return;
    }
    killTree(slot);
}

// Jumps over any remaining delay and straight to the end of the last loop. onStart still runs if
// it had not, but the tween's own onUpdate and onStepComplete do not; finish() then runs
// onComplete and onKill.
void TweenManager::completeRecord(uint32_t slot) {
    TweenRecord& r = rec(slot);
    if (!r.alive() || r.finished) return;
    if (r.parent >= 0) {
        Log::tagged(LogLevel::Warning, "Tween", "a tween inside a sequence completes with its sequence");
        return;
    }
    if (!r.started) {
        start(r);
        if (!r.alive()) return;
    }
    // The end of the last loop; for an endless tween, of the loop it is in.
    const int last = r.loops < 0 ? r.completedLoops : std::max(r.loops, 1) - 1;
    // The index of the final loop decides where the value lands: a yoyo of 2 loops ends at index
    // 1, back at its start value.
    r.completedLoops = last;
    // A counter rather than a flag, so a completion made from inside a setter does not lift the
    // hold early.
    ++muted_;  // what a sequence plays on the way to its end keeps its callbacks
    render(r, 1.0, last);
    --muted_;
    if (!r.alive()) return;
    r.completedLoops = last + 1;
    r.position = r.duration * (last + 1);
    finish(slot);
}

void TweenManager::advance(uint32_t slot, double dt) {
    TweenRecord& r = rec(slot);
    // Checked ahead of everything else, so a tween whose linked or owning object is gone has no
    // getter, setter or ease called in this update.
    if (r.orphaned()) {
        killTree(slot);
        return;
    }
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kEpsilon < r.delay) return;
        // Time left over from the delay is played at once: a delay of 1 with 0.9 waited and a step
        // of 0.25 starts the tween 0.15 in.
        dt = std::max(r.delayElapsed - r.delay, 0.0);
        start(r);
        if (!r.alive()) return;
    }
    goTo(slot, r.position + dt);
}

void TweenManager::onPhase(Phase phase) {
    if (phase != Phase::Tweens) return;
    // Takes in the queue before anything runs, so tweens made by callbacks in this pass land in
    // the emptied pending_ and wait for the next one.
    for (uint32_t slot : pending_)
        if (slot != kNone) active_.push_back(slot);
    pending_.clear();

    const FrameTime& time = engine_->time();
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = active_[i];
        if (slot == kNone) continue;
        TweenRecord& r = rec(slot);
        if (!r.alive() || r.parent >= 0 || r.paused) continue;
        try {
            advance(slot, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
        } catch (const std::exception& e) {
            Log::tagged(LogLevel::Error, "Tween", std::string("a tween failed and was killed: ") + e.what());
            // Marks the record Dead directly, without running onKill, and the loop goes on with
            // the other tweens.
            r.state = TweenRecord::State::Dead;
        } catch (...) {
            Log::tagged(LogLevel::Error, "Tween", "a tween failed and was killed");
            r.state = TweenRecord::State::Dead;
        }
    }

    // Compacts the list in place, keeping its order, and recycles dead records. This comes after
    // the whole pass, when no goTo() or callback is still using them.
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t slot = active_[i];
        if (slot == kNone) continue;
        TweenRecord& r = rec(slot);
        // Children that joined a sequence leave the list here; they are released along with it.
        if (r.state == TweenRecord::State::Free || r.parent >= 0) continue;
        if (r.state == TweenRecord::State::Dead) {
            release(slot);
            continue;
        }
        active_[w++] = slot;
    }
    active_.resize(w);
}

void TweenManager::release(uint32_t slot) {
    TweenRecord& r = rec(slot);
    // Without this check a slot could enter free_ twice and be given to two tweens.
    if (r.state == TweenRecord::State::Free) return;
    for (const auto& ch : r.children) {
        rec(ch.slot).state = TweenRecord::State::Dead;
        release(ch.slot);
    }
    r.reset();
    // From here on, handles to the old tween fail lookup().
    ++r.generation;
    free_.push_back(slot);
}

// ---- by target -------------------------------------------------------------

bool TweenManager::matches(const TweenRecord& r, const void* target) const {
    if (r.target == target) return true;
    for (const auto& ch : r.children)
        if (matches(*records_[ch.slot], target)) return true;
    return false;
}

int TweenManager::killAll(const void* target, bool complete) {
    // Null is refused because it would match tweens whose own target is null.
    if (!target) return 0;
    int n = 0;
    for (auto* list : {&active_, &pending_}) {
        const size_t count = list->size();  // tweens made by onKill callbacks stay
        // Walks by index because onKill may make tweens, and growing pending_ would invalidate
        // iterators.
        for (size_t i = 0; i < count; ++i) {
            const uint32_t slot = (*list)[i];
            if (slot == kNone) continue;
            const TweenRecord& r = rec(slot);
            if (!r.alive() || r.parent >= 0 || !matches(r, target)) continue;
            killRecord(slot, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::pauseAll(const void* target) { return setPausedAll(target, true); }
int TweenManager::playAll(const void* target) { return setPausedAll(target, false); }

int TweenManager::setPausedAll(const void* target, bool paused) {
    if (!target) return 0;
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (uint32_t slot : *list) {
            if (slot == kNone) continue;
            TweenRecord& r = rec(slot);
            // Tweens already in the wanted state are passed over, so the result counts only those
            // that changed.
            if (!r.alive() || r.parent >= 0 || r.paused == paused || !matches(r, target)) continue;
            r.paused = paused;
            ++n;
        }
    return n;
}

bool TweenManager::isTweening(const void* target) const {
    if (!target) return false;
    for (const auto* list : {&active_, &pending_})
        for (uint32_t slot : *list) {
            if (slot == kNone) continue;
            const TweenRecord& r = *records_[slot];
            if (r.alive() && r.parent < 0 && matches(r, target)) return true;
        }
    return false;
}

void TweenManager::killEverything() {
    for (auto* list : {&active_, &pending_}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t slot = (*list)[i];
            // Children are skipped here because killTree() reaches them through their sequence.
            if (slot != kNone && rec(slot).parent < 0) killTree(slot);
        }
    }
}

// Finds how long the engine can go before the next tween update matters. Anything that moves a
// value, has an onUpdate or is a running sequence needs the next frame, so the answer is 0 at
// once.
double TweenManager::secondsUntilNeeded() const {
    if (!pending_.empty()) return 0;
    double soonest = kNeverNeeded;
    const double scale = engine_->time().timeScale;
    for (uint32_t slot : active_) {
        if (slot == kNone) continue;
        const TweenRecord& r = *records_[slot];
        if (!r.alive() || r.parent >= 0 || r.paused) continue;
        double due = 0;
        if (r.delayElapsed < r.delay) {
            due = r.delay - r.delayElapsed;  // nothing moves before its delay is over
        } else if (!r.isSequence && std::holds_alternative<std::monostate>(r.property) && !r.onUpdate && r.duration > 0) {
            // The position counts all loops, so the remainder gives the place in the current one:
            // a 2 second timer at 5 is due in 1.
            due = r.duration - std::fmod(r.position, r.duration);  // a timer: its next step's end
        } else {
            return 0;
        }
        if (!r.unscaled) {
            // Scaled tweens stand still while time is stopped, so they set no deadline. Otherwise
            // the wait becomes real time: 1 second at half speed is due in 2.
            if (scale <= 0) continue;
            due /= scale;
        }
        soonest = std::min(soonest, due);
    }
    return soonest;
}

// A sequence counts as one, whatever it holds.
size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto* list : {&active_, &pending_})
        for (uint32_t slot : *list)
            if (slot != kNone && records_[slot]->alive() && records_[slot]->parent < 0) ++n;
    return n;
}

}  // namespace engine
