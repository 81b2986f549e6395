/*
 * Turns each co_await in a routine into a record in its promise: the kind of wait, plus a wake
 * time, condition or child. Nothing here resumes a routine; the scheduler reads the record and
 * decides when to go on.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const FrameTime& frameTime() { return Engine::current().time(); }
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to reach its type and message. return_void does not run on this path, so
        // completed stays false.
        throw;
    } catch (const std::exception& e) {
        Log::tagged(LogLevel::Error, "Routine", std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::tagged(LogLevel::Error, "Routine", "routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait::NextFrame;
    suspendedFrame = frameTime().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = RoutineWait::Seconds;
    // Stored as an absolute time: at time 10, a wait of 1.5 wakes at 11.5.
    wakeAt = frameTime().time + w.seconds;
    suspendedFrame = frameTime().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = RoutineWait::SecondsRealtime;
    wakeAt = frameTime().unscaledTime + w.seconds;
    suspendedFrame = frameTime().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = RoutineWait::Until;
    condition = std::move(w.condition);
    suspendedFrame = frameTime().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    wait = RoutineWait::EndOfFrame;
    suspendedFrame = frameTime().frameCount;
    return {};
}

// Does not suspend. Callbacks add up, and empty ones are dropped.
std::suspend_never Routine::promise_type::await_transform(OnStopped s) {
    if (s.callback) onStopped.push_back(std::move(s.callback));
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& childRoutine) {
    wait = RoutineWait::Child;
    suspendedFrame = frameTime().frameCount;
    // The child runs at once to its first wait. Even if it has already ended, this routine
    // suspends and goes on in a later step.
    child = childHost ? Engine::current().routines().start(childHost, std::move(childRoutine)).state() : nullptr;
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

}  // namespace engine
