#pragma once
#include "engine/native/Vibration.h"

// A desktop cannot vibrate: each request is logged and nothing moves.
class LoggedVibration final : public engine::Vibration {
public:
    bool hasVibrator() override { return false; }
    void vibrate(int milliseconds) override;
};
