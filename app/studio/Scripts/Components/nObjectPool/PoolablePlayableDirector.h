#pragma once
#include "app/studio/Scripts/Components/nObjectPool/PoolableObject.h"
#include "engine/anim/Animator.h"

// A pooled effect played as a keyframed timeline on the object's animator:
// SetTimeline gives it a resting state and the timeline's state.
class PoolablePlayableDirector : public PoolableVfx {
public:
    static constexpr const char* kRest = "Rest";
    static constexpr const char* kTimeline = "Timeline";

    PoolablePlayableDirector() { isReusableWhenPlaying = true; }
    void SetTimeline(engine::AnimClip clip);
    bool IsVfxPlaying() override;
    engine::Animator* director();

protected:
    void PlayVfx() override;
    void StopVfx() override;

private:
    engine::Animator* _playableDirector = nullptr;
    float length_ = 0;
    bool playing_ = false;
};
