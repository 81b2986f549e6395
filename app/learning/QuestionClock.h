#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class Component;
}

// A challenge question's clock: a tick every 0.1 s and the time bar running
// down beside it, both tied to the quiz that owns the clock (they die with
// it). The two always stop and go on together, so a paused question can never
// run out of time behind the learner's back.
class QuestionClock {
public:
    // A new question: `bar` (the bar's run from full to empty over the
    // question's time) replaces the last one, and the tick calls `onTick`,
    // started the first time and going on after a pause.
    void start(const engine::Component& owner, engine::Tween bar, std::function<void()> onTick);
    void pause(bool pause);
    void kill();
    // The tick is going (started and not paused).
    bool running() const { return tick_.isActive() && tick_.isPlaying(); }

private:
    engine::Tween tick_;
    engine::Tween bar_;
};
