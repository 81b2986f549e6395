/*
 * Interface to the device's vibration motor, with durations in milliseconds.
 */
#pragma once

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual bool hasVibrator() = 0;
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace engine
