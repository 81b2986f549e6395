#pragma once
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

// An engine on a manual clock, with a linear float tween at hand.
class TweenTestBase : public testing_support::EngineTest {
protected:
    engine::TweenManager& tweens() { return engine::TweenManager::get(); }
    engine::Tween move(float& value, float end, float seconds) {
        return tweens()
            .to([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
            .setEase(engine::Ease::Linear);
    }
};
