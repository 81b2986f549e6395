/*
 * Keeps suspended routines in a list and resumes those whose wait is over. start runs a body to
 * its first wait and stores it if it has not ended; each step then visits the entries once, in
 * list order. During a step new entries go to incoming_ and ended ones keep their slot with a null
 * handle, so the reference step holds stays valid; sweep and mergeIncoming tidy up afterwards.
 * Stopping goes through finishStopped, which puts off the end of a routine that is running at that
 * moment.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineHandle RoutineScheduler::start(Component* host, Routine routine) {
    if (!routine.valid() || !host) return {};
    Entry e;
    // From here the scheduler owns the coroutine frame and must destroy it itself.
    e.h = routine.release();
    e.host = host;
    e.hostLife = host->lifeToken();
    e.state = e.h.promise().state;
    e.h.promise().childHost = host;
    RoutineHandle handle(e.state);
    // Like a call: the body runs at once up to its first wait.
    resume(e);
    if (e.state->done) {
        if (e.h) e.h.destroy();
        return handle;
    }
    (stepping_ ? incoming_ : entries_).push_back(std::move(e));
    return handle;
}

void RoutineScheduler::resume(Entry& e) {
    auto& p = e.h.promise();
    // The old wait is cleared first, because the body records its next one before it suspends
    // again.
    p.wait = RoutineWait::Start;
    p.condition = nullptr;
    void* address = e.h.address();
    // A stack, since a body may start another routine and so nest a second resume.
    running_.push_back(address);
    e.h.resume();
    running_.pop_back();
    auto self = std::find(selfStopped_.begin(), selfStopped_.end(), address);
    if (self != selfStopped_.end()) {
        // It was stopped (by itself or a routine it started) while it ran; end it now that it is suspended.
        selfStopped_.erase(self);
        // A body that reached its end despite the stop request counts as completed, and its stop
        // callbacks do not run.
        if (!e.h.done()) {
            finishStopped(e);
            return;
        }
    }
    if (e.h.done()) {
        e.state->done = true;
        if (!e.state->completed) e.state->stopped = true;  // it threw
    }
}

void RoutineScheduler::finishStopped(Entry& e) {
    if (!e.h) return;
    // A coroutine may be destroyed only while suspended. One that is running is noted once in
    // selfStopped_, and resume ends it when control returns.
    if (std::find(running_.begin(), running_.end(), e.h.address()) != running_.end()) {
        if (std::find(selfStopped_.begin(), selfStopped_.end(), e.h.address()) == selfStopped_.end())
            selfStopped_.push_back(e.h.address());
        return;
    }
    // Taken out first, because the promise dies with the frame. They run last, when the routine's
    // locals are gone and its handle already reports done.
    auto callbacks = std::move(e.h.promise().onStopped);
    e.state->done = true;
    e.state->stopped = true;
    e.h.destroy();  // locals of the routine are destroyed here
    e.h = nullptr;
    for (auto& cb : callbacks)
        if (cb) cb();
}

// Time waits also need a later frame, so WaitSeconds of 0 begun in frame 7 ends in frame 8 at the
// earliest. A condition has no such test and can pass in the frame it was set.
bool RoutineScheduler::ready(Entry& e, bool endOfFrame) const {
    auto& p = e.h.promise();
    if (endOfFrame) return p.wait == RoutineWait::EndOfFrame;
    switch (p.wait) {
        case RoutineWait::NextFrame: return time_.frameCount > p.suspendedFrame;
        case RoutineWait::Seconds: return time_.time >= p.wakeAt && time_.frameCount > p.suspendedFrame;
        case RoutineWait::SecondsRealtime:
            return time_.unscaledTime >= p.wakeAt && time_.frameCount > p.suspendedFrame;
        case RoutineWait::Until: return !p.condition || p.condition();
        case RoutineWait::Child: return !p.child || p.child->done;
        default: return false;
    }
}

// Converts game time to unscaled time: 2 game seconds left at a time scale of 0.5 give 4. A parent
// waiting for a child adds nothing, since the child's own wait counts.
double RoutineScheduler::secondsUntilReady() const {
    if (!incoming_.empty()) return 0;
    double soonest = 1e300;
    for (const Entry& e : entries_) {
        if (!e.h) continue;
        if (!e.hostLife->alive) return 0;  // to be swept
        const auto& p = e.h.promise();
        switch (p.wait) {
            case RoutineWait::Seconds:
                // Game time runs at the time scale; stopped time wakes nothing.
                if (time_.timeScale > 0) soonest = std::min(soonest, (p.wakeAt - time_.time) / time_.timeScale);
                break;
            case RoutineWait::SecondsRealtime: soonest = std::min(soonest, p.wakeAt - time_.unscaledTime); break;
            case RoutineWait::Child: break;  // the child is an entry of its own
            default: return 0;
        }
    }
    return std::max(soonest, 0.0);
}

void RoutineScheduler::mergeIncoming() {
    if (incoming_.empty()) return;
    for (auto& e : incoming_) entries_.push_back(std::move(e));
    incoming_.clear();
}

void RoutineScheduler::sweep() {
    if (!dirty_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; }),
                   entries_.end());
    dirty_ = false;
}

void RoutineScheduler::resumeFrame() { step(false); }

void RoutineScheduler::resumeEndOfFrame() { step(true); }

void RoutineScheduler::step(bool endOfFrame) {
    stepping_ = true;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.h) continue;
        // The end-of-frame pass looks only at routines waiting for it.
        if (endOfFrame && e.h.promise().wait != RoutineWait::EndOfFrame) continue;
        // Checked before ready, which may call a condition that uses the dead host.
        if (!e.hostLife->alive) {
            finishStopped(e);
            dirty_ = true;
            continue;
        }
        if (!ready(e, endOfFrame)) continue;
        resume(e);
        if (e.state->done) {
            // The handle is already null if the routine was stopped while it ran.
            if (e.h) e.h.destroy();
            e.h = nullptr;
            dirty_ = true;
        }
    }
    stepping_ = false;
    sweep();
    // Merged after the loop, so routines started in this pass are first looked at in the next one.
    mergeIncoming();
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    // A handle kept after its routine ended does nothing here. Live ones are matched by their
    // shared state.
    if (!handle.valid() || handle.isDone()) return;
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.h && e.state == handle.state()) {
                finishStopped(e);
                dirty_ = true;
            }
    if (!stepping_) sweep();
}

void RoutineScheduler::stopAll(const Component* host) {
    bool any = false;
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.h && e.host == host) {
                finishStopped(e);
                any = true;
            }
    if (any) {
        dirty_ = true;
        incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(), [](const Entry& e) { return !e.h; }),
                        incoming_.end());
        // During a step the slots stay in place, and step sweeps them when its loop is over.
        if (!stepping_) sweep();
    }
}

void RoutineScheduler::stopEverything() {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list) finishStopped(e);
    entries_.clear();
    incoming_.clear();
}

}  // namespace engine
