/*
 * Records vibrator queries and vibration requests, and answers the queries from a flag. A request
 * is recorded even when the flag says there is no vibrator.
 */
#pragma once
#include "engine/native/Vibration.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeVibration final : public Vibration {
public:
    CallRecorder calls;
    bool hasVibratorAnswer = true;

    bool hasVibrator() override {
        calls.record("hasVibrator");
        return hasVibratorAnswer;
    }
    void vibrate(int milliseconds) override { calls.record("vibrate", {std::to_string(milliseconds)}); }
};

}  // namespace engine
