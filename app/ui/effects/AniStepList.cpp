/*
 * Chains the steps through tween completions: onEnable() queues the wait, its end runs the first
 * step, and each step's end calls stepEnded(). Killing the target's tweens drops the pending
 * completion and so ends the chain.
 */
#include "app/ui/effects/AniStepList.h"

#include <algorithm>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

size_t AniStepList::steps() const { return std::min(valueCount(), time.size()); }

void AniStepList::stopTarget() {
    if (target()) engine::TweenManager::get().killAll(target());
}

bool AniStepList::startsNext() const { return true; }

void AniStepList::onEnable() {
    stopTarget();
    which = 0;
    if (!target() || steps() == 0) return;
    beforeWait();
    tween(makeWait()).onComplete([this] { runStep(); });
}

void AniStepList::onDisable() {
    which = 0;
    stopTarget();
}

void AniStepList::runStep() {
    const size_t n = steps();
    if (n == 0 || which < 0 || static_cast<size_t>(which) >= n) return;
    const size_t i = static_cast<size_t>(which);
    tween(makeStep(i, time[i])).setEase(engine::Ease::Linear).onComplete([this] { stepEnded(); });
}

void AniStepList::stepEnded() {
    const size_t n = steps();
    // Runs before the index moves on, so three looping entries play as 0, 0, 1, 2, 0, 1, 2.
    if (startsNext()) runStep();
    ++which;
    if (static_cast<size_t>(which) >= n) {
        which = 0;
        if (stopsAtEnd()) stopTarget();
    }
}
