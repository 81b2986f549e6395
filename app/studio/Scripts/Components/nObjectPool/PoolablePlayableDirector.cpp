/*
 * Plays an effect as one of two animator states and detects its end by comparing the state's time
 * with the clip length that SetTimeline stored.
 */
#include "app/studio/Scripts/Components/nObjectPool/PoolablePlayableDirector.h"

#include "engine/core/Node.h"

engine::Animator* PoolablePlayableDirector::director() {
    if (!_playableDirector) _playableDirector = getComponent<engine::Animator>();
    if (!_playableDirector) _playableDirector = node()->addComponent<engine::Animator>();
    return _playableDirector;
}

void PoolablePlayableDirector::SetTimeline(engine::AnimClip clip) {
    // Read first, because the clip is moved into its state below.
    length_ = clip.length();
    engine::Animator* a = director();
    if (!a->hasState(kRest)) a->addState({kRest, {}, ""});
    a->addState({kTimeline, std::move(clip), ""});
}

void PoolablePlayableDirector::PlayVfx() {
    director()->setTrigger(kTimeline);
    playing_ = true;
}

void PoolablePlayableDirector::StopVfx() {
    playing_ = false;
    // The pool stops new copies while filling itself, when SetTimeline may not have run yet and
    // the rest state may be absent.
    if (director()->hasState(kRest)) director()->setTrigger(kRest);
}

bool PoolablePlayableDirector::IsVfxPlaying() {
    if (!playing_) return false;
    engine::Animator* a = director();
    // Until the animator takes the trigger up, its current state is still the old one, which would
    // read as finished.
    if (a->pendingTrigger() == kTimeline) return true;
    playing_ = a->currentState() == kTimeline && a->stateTime() < length_;
    return playing_;
}
