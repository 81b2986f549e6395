#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;
class TweenManager;

// A handle to a tween, a timer or a sequence. It reads as inactive once the
// tween is killed or has finished, and never reaches a record that was reused.
// Settings made right after creation take effect at the first update, which
// comes in the next frame; a tween never starts inside the call that made it.
// Every call on an inactive handle does nothing.
class Tween {
public:
    Tween() = default;

    bool isActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool isPlaying() const;
    // Seconds played since the delay ended, and loops done.
    double elapsed() const;
    int completedLoops() const;
    float duration() const;
    const void* target() const;

    // The key that killAll/pauseAll/playAll/isTweening(target) find it by.
    Tween& setTarget(const void* target);
    // The tween is killed (only onKill runs) once this object is destroyed, so
    // setters that reach into it never touch freed memory.
    Tween& setLink(const Object& object);
    // The component that started it: once that is destroyed the tween is
    // killed (only onKill runs), so onComplete and the other callbacks may use
    // the component freely; onKill runs after it is gone and must not reach
    // it. Components set it through Component::tween.
    Tween& setOwner(const Object& owner);
    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    Tween& setEase(Ease ease, float overshoot);
    // Elastic eases: amplitude (below 1 means 1) and period (0 means the default).
    Tween& setElastic(float amplitude, float period);
    Tween& setEase(EaseFunction ease);
    // loops: how many times to play, -1 for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled: ignore the time scale (runs while the game is slowed or stopped).
    Tween& setUpdate(bool unscaled);
    // The end value is added to the start value read when the tween starts.
    Tween& setRelative(bool relative = true);
    // Plays from the end value to the current one: the property jumps to the
    // end value now and moves back to where it was.
    Tween& from();

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);  // each loop's end
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);  // whenever it goes, finished or killed

    // Without `complete` only onKill runs; with it, as complete().
    void kill(bool complete = false);
    // Jumps to the end, runs onComplete and then onKill.
    void complete();
    void pause();
    void play();

    bool operator==(const Tween& o) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint64_t engineSerial, uint32_t slot, uint32_t generation)
        : engine_(engineSerial), slot_(slot), generation_(generation) {}
    TweenManager* manager() const;
    TweenRecord* record() const;
    // A setting that only a tween that has not started takes.
    TweenRecord* unstarted(const char* what) const;

    uint64_t engine_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
