#pragma once
#include <array>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

// The "no" shake of a wrong answer: out to one side, back past the start,
// and settling in smaller swings to where it began. `step(offset)` makes the
// tween of one swing (along whatever axis the caller moves).
class ShakeWave {
public:
    static constexpr std::array<float, 7> kOffsets = {40.f, -45.f, 30.f, -30.f, 20.f, -20.f, 0.f};

    template <class Step>
    static engine::Sequence no(Step&& step) {
        engine::Sequence seq = engine::TweenManager::get().sequence();
        for (float x : kOffsets) seq.append(step(x));
        return seq;
    }
};
