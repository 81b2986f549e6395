#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Runs every tween and timer, once a frame in the tween phase. Tweens made in
// a frame first move in the next frame's update, so a zero-length tween or
// timer completes there and never inside the call that made it. Records are
// pooled: once they are warm, updating running tweens allocates nothing.
//
// Callbacks may kill, pause or make any tween, their own included; a killed
// record is kept until the update is over, so nothing runs on freed memory.
// Main thread only.
class TweenManager final : public Service, public System {
public:
    TweenManager();
    ~TweenManager() override;
    // The current engine's manager, made on first use.
    static TweenManager& get();

    // An empty tween: nothing moves, callbacks run on time.
    Tween timer(float seconds);
    Tween delayedCall(float seconds, std::function<void()> fn);

    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
    Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds);
    Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds);
    Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds);
    // A number moving from `from` to `to`, handed to `onValue` each update
    // (a count-up). The int form rounds to the nearest whole number.
    Tween value(float from, float to, float seconds, std::function<void(float)> onValue);
    Tween intValue(int from, int to, float seconds, std::function<void(int)> onValue);

    // Shakes a position in its x-y plane around where it was at the start and
    // puts it back at the end. strength: the largest offset. vibrato: turns per
    // second. randomness: degrees (0 to 180) by which each turn may stray from
    // straight back; 0 shakes along one line, 180 in any direction. fadeOut:
    // the offsets shrink towards the end. It runs Linear unless told otherwise.
    Tween shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float seconds, float strength,
                int vibrato = 10, float randomness = 90, bool fadeOut = true);

    Sequence sequence();

    // By target key. A sequence counts as a tween of every target its tweens have.
    int killAll(const void* target, bool complete = false);
    int pauseAll(const void* target);
    int playAll(const void* target);
    // Any live tween of the target, paused ones included.
    bool isTweening(const void* target) const;
    // Every tween, without completing.
    void killEverything();
    size_t activeCount() const;

    void onPhase(Phase phase) override;
    // 0 while a tween moves; for timers and delays, the time to the next one due.
    double secondsUntilNeeded() const override;

private:
    friend class Tween;
    friend class Sequence;

    Tween make(TweenProperty property, float seconds);
    TweenRecord& rec(uint32_t slot) { return *records_[slot]; }
    TweenRecord* lookup(uint32_t slot, uint32_t generation);
    Tween handleOf(uint32_t slot);

    void advance(uint32_t slot, double dt);
    void goTo(uint32_t slot, double position);
    void render(TweenRecord& r, double loopTime, int loopIndex);
    void renderSequence(TweenRecord& s, double loopTime, int loopIndex);
    void rewindChildren(TweenRecord& s);
    void start(TweenRecord& r);
    void finish(uint32_t slot);
    void killTree(uint32_t slot);  // it and its children, with their onKill
    void killRecord(uint32_t slot, bool complete);
    void completeRecord(uint32_t slot);
    void release(uint32_t slot);
    bool matches(const TweenRecord& r, const void* target) const;
    int setPausedAll(const void* target, bool paused);
    void fire(const TweenRecord& r, const std::function<void()> TweenRecord::*cb);
    bool addChild(const Tween& sequence, const Tween& child, double at, bool prepend);
    double childLength(const TweenRecord& r) const;

    Engine* engine_;
    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> pending_;  // made since the last update began
    int muted_ = 0;                  // callbacks inside sequences are held while a sequence completes at once
};

}  // namespace engine
