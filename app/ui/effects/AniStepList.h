#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Idle motion that steps through a list of end values, one tween per step,
// each over its own time, after a start delay. The list restarts from its
// first entry on every enabling; disabling stops the target's tweens (their
// completions never run) and goes back to the first entry.
//
// A step that ends first starts the step of the current index and only then
// moves the index on, so the first entry is held for two steps; without
// looping the list stops when the index wraps, which cancels the step just
// started, and the last entry is never reached.
class AniStepList : public engine::Component {
public:
    std::vector<float> time;    // seconds of each step, one per value
    bool isRepeat = false;      // loop past the last step
    float time_startdelay = 0;  // wait after enabling before the first step
    int which = 0;              // the current step (state)

    void onEnable() override;
    void onDisable() override;

protected:
    // What the tweens are keyed on (the transform or the image).
    virtual const void* target() const = 0;
    virtual size_t valueCount() const = 0;
    // The tween of step i over `seconds`, ease Linear.
    virtual engine::Tween makeStep(size_t i, float seconds) = 0;
    // The wait before the first step: a zero-length tween delayed by the start delay.
    virtual engine::Tween makeWait() = 0;
    virtual void beforeWait() {}
    // Whether a step that ends starts the next one.
    virtual bool startsNext() const;
    virtual bool loops() const { return isRepeat; }
    // Whether the end of the list stops the target's tweens.
    virtual bool stopsAtEnd() const { return !loops(); }

    size_t steps() const;
    void stopTarget();

private:
    void runStep();
    void stepEnded();
};
