#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// What a suspended routine waits for.
enum class RoutineWait { Start, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Child };

// Shared between a routine and the handles to it.
struct RoutineState {
    bool done = false;       // finished its body, or was stopped
    bool completed = false;  // reached its end
    bool stopped = false;    // ended early: stopped, or its host went away
};

class Routine;

// co_await engine::NextFrame{};
struct NextFrame {};
// co_await engine::WaitSeconds{1.5};  game time, follows the time scale
struct WaitSeconds {
    double seconds;
};
// co_await engine::WaitSecondsRealtime{1.5};  unscaled time
struct WaitSecondsRealtime {
    double seconds;
};
// co_await engine::WaitUntil{[&]{ return ready; }};  tested once a frame
struct WaitUntil {
    std::function<bool()> condition;
};
// co_await engine::WaitEndOfFrame{};  after this frame's render
struct WaitEndOfFrame {};
// co_await engine::OnStopped{[]{ ... }};  registers a callback that runs if the
// routine ends early (stopped, host destroyed or deactivated); continues at once.
// g++ 12 may destroy a capturing lambda twice when it is a temporary inside a
// co_await expression: with captures that own something (a shared_ptr, a string),
// name the waiter first (`OnStopped stop{...}; co_await std::move(stop);`).
struct OnStopped {
    std::function<void()> callback;
};

// Anything with isDone() can be awaited (a web request, a scene load, ...).
template <class T>
concept DoneQueryable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

// A frame-stepped routine, written as a C++20 coroutine returning Routine and
// run by a component: host->startRoutine(myRoutine()).
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::Start;
        double wakeAt = 0;
        int64_t suspendedFrame = 0;
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::shared_ptr<RoutineState> child;
        Component* childHost = nullptr;  // the host, for nested routines
        std::vector<std::function<void()>> onStopped;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { state->completed = true; }
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_never await_transform(OnStopped s);
        // A nested routine runs on the same host; this one waits for its end.
        std::suspend_always await_transform(Routine&& child);
        template <class T>
            requires DoneQueryable<T>
        std::suspend_always await_transform(std::shared_ptr<T> op) {
            return await_transform(WaitUntil{[op] { return !op || op->isDone(); }});
        }
        template <class T>
            requires DoneQueryable<T>
        std::suspend_always await_transform(T* op) {
            return await_transform(WaitUntil{[op] { return !op || op->isDone(); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// What startRoutine returns: lets the caller test or stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool valid() const { return state_ != nullptr; }
    bool isDone() const { return !state_ || state_->done; }
    bool completed() const { return state_ && state_->completed; }
    bool stoppedEarly() const { return state_ && state_->stopped; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
