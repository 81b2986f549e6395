/*
 * Runs a question's repeating tick and its time bar as a pair that starts, pauses and ends
 * together.
 */
#include "app/learning/QuestionClock.h"

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"

void QuestionClock::start(const engine::Component& owner, engine::Tween bar, std::function<void()> onTick) {
    bar_.kill();
    bar_ = owner.tween(bar);
    // A living tick is only resumed and keeps its first callback; just the bar is new per
    // question.
    if (!tick_.isActive())
        tick_ = owner.tween(engine::TweenManager::get().timer(0.1f)).setLoops(-1).onStepComplete(std::move(onTick));
    else
        tick_.play();
}

void QuestionClock::pause(bool pause) {
    if (pause) {
        tick_.pause();
        bar_.pause();
    } else {
        tick_.play();
        bar_.play();
    }
}

void QuestionClock::kill() {
    tick_.kill();
    bar_.kill();
}
