#pragma once
#include <cstdint>
#include <string>

class Data_Plot;

// The plot sheet's countdown to a green plot's deadline. Each one-second
// step reads the clock, so time spent away (when no step ran) counts too.
class PlotCountdown {
public:
    // Starts at the seconds left, at least 1.
    void start(int64_t deadline, int64_t now);
    // One step at `now`; true when the deadline is reached.
    bool step(int64_t now);
    int64_t remaining() const { return remaining_; }
    // "Water: 01 days 01 hours" in the interface language.
    std::string text() const;

    // Dries the plot at its own deadline when it is still green; false when
    // something else already changed it (the water timer, a session), so a
    // plot is never dried twice.
    static bool DryAtDeadline(Data_Plot& plot);

private:
    int64_t deadline_ = 0;
    int64_t remaining_ = 0;
};

// Days a dry plot has waited for water, or an evergreen one since its review.
int64_t PlotDaysWaiting(const Data_Plot& plot, int64_t now);
