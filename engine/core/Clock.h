#pragma once
#include <cstdint>

namespace engine {

// The one source of time. Frames read elapsed seconds from it; the app reads
// the device's Unix seconds and its time zone. A test or a headless run uses
// ManualClock, so nothing depends on how fast the machine is.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale (only differences matter).
    virtual double monotonicSeconds() const = 0;
    // Seconds since 1970-01-01 UTC on the device clock, with the fraction.
    virtual double unixSecondsPrecise() const = 0;
    // Offset of local time from UTC, in seconds, at the given Unix second.
    virtual int utcOffsetSeconds(int64_t unixSeconds) const = 0;

    int64_t unixSeconds() const;
};

class SystemClock final : public Clock {
public:
    double monotonicSeconds() const override;
    double unixSecondsPrecise() const override;
    int utcOffsetSeconds(int64_t unixSeconds) const override;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t unixStart = 1767225600 /* 2026-01-01 00:00 UTC */, int utcOffset = 0)
        : unix_(static_cast<double>(unixStart)), offset_(utcOffset) {}

    double monotonicSeconds() const override { return mono_; }
    double unixSecondsPrecise() const override { return unix_; }
    int utcOffsetSeconds(int64_t) const override { return offset_; }

    // Both the frame clock and the device clock move forward.
    void advance(double seconds) {
        mono_ += seconds;
        unix_ += seconds;
    }
    // Only the device clock moves: time spent away while the app was paused.
    void advanceDeviceClock(double seconds) { unix_ += seconds; }
    void setUnixSeconds(double s) { unix_ = s; }
    void setUtcOffset(int seconds) { offset_ = seconds; }

private:
    double mono_ = 0.0;
    double unix_;
    int offset_;
};

}  // namespace engine
