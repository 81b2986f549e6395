/*
 * Reports that there is no vibrator and ignores each request to vibrate.
 */
#pragma once
#include "engine/native/Vibration.h"

namespace engine {

class NullVibration final : public Vibration {
public:
    bool hasVibrator() override { return false; }
    void vibrate(int) override {}
};

}  // namespace engine
