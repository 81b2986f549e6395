#pragma once
#include <cstdint>

enum class TimeStampUnit { Second = 0, Minute = 1, Hour = 2, Day = 3 };

// A cheap running time stamp: one wall-clock reading (the studio's UTC+8
// stamp) plus the engine's play time since. The reference belongs to the
// engine run (an engine service), so a new run takes a new one.
class TimeStampHelper {
public:
    static int64_t RoughTimeStamp();
    static void RefreshTimeStampReference();
    // Whole minutes, hours or days of the stamp, by integer division.
    // std::invalid_argument("Invalid TimeStampUnit") for another unit.
    static int64_t GetRoughTimeStamp(TimeStampUnit timeStampUnit);
};
