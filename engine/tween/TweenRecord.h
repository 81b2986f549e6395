#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a loop does when it starts again: back to the start, back and forth,
// or onwards from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// A property reached through a getter and a setter, with the values of the run.
template <class T>
struct TweenAccess {
    std::function<T()> get;           // empty for value tweens, whose start is given
    std::function<void(T)> set;
    T from{}, to{};
    bool fromGiven = false;           // `from` is fixed; the getter is not read at start
};

struct ShakeAccess {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 origin;
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::vector<Vec3> points;  // offsets of the turning points; the last is zero
};

using TweenProperty = std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vec2>, TweenAccess<Vec3>,
                                   TweenAccess<Color>, ShakeAccess>;

// One tween, timer or sequence in the manager's pool. Records never move and are
// reused once released; handles tell a reused record by its generation.
struct TweenRecord {
    // Its linked object or its owner is gone: it dies before any callback.
    bool orphaned() const { return (link && !link->alive) || (owner && !owner->alive); }
    enum class State : uint8_t { Free, Alive, Dead };
    struct Child {
        uint32_t slot;
        double begin;  // on the sequence's timeline, the child's own delay included
        double end;
    };

    uint32_t generation = 1;
    State state = State::Free;
    bool isSequence = false;
    int32_t parent = -1;  // slot of the sequence that plays it

    // Settings
    const void* target = nullptr;
    std::shared_ptr<LifeToken> link;   // dies with this object
    std::shared_ptr<LifeToken> owner;  // the component that started it
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    float overshoot = kBackOvershoot;
    float amplitude = 0;
    float period = 0;
    EaseFunction customEase;
    bool unscaled = false;
    bool paused = false;
    bool relative = false;

    // Progress
    bool started = false;
    bool finished = false;     // ran to its end (inside a sequence it stays alive)
    double delayElapsed = 0;
    double position = 0;       // since the end of the delay
    int completedLoops = 0;

    TweenProperty property;

    // Sequences
    std::vector<Child> children;  // by begin time
    double lastAppendBegin = 0;   // where join() puts the next child
    double lastLocal = 0;         // timeline position of the last render
    int lastLoop = -1;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool alive() const { return state == State::Alive; }
    void reset();
};

}  // namespace engine
