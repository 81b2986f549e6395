/*
 * Returns a tween record to its defaults so that the next tween can use it. The generation is the
 * one field left alone, because handles compare it to tell a reused record from the tween they
 * were made for.
 */
#include "engine/tween/TweenRecord.h"

namespace engine {

void TweenRecord::reset() {
    state = State::Free;
    isSequence = false;
    parent = -1;
    target = nullptr;
    link.reset();
    owner.reset();
    delay = 0;
    duration = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::Default;
    overshoot = kBackOvershoot;
    amplitude = 0;
    period = 0;
    customEase = nullptr;
    unscaled = false;
    paused = false;
    relative = false;
    started = false;
    finished = false;
    delayElapsed = 0;
    position = 0;
    completedLoops = 0;
    // Destroys the getter and setter along with whatever they captured.
    property = std::monostate{};
    children.clear();  // keeps its capacity for the next sequence
    lastAppendBegin = 0;
    lastLocal = 0;
    lastLoop = -1;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

}  // namespace engine
