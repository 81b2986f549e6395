#pragma once

// The orchard tour's buttons as its steps move: which of Next, Prev, Done and
// skip show and take taps, and the lock after every press. Times are the
// window's game time in seconds; nothing here runs by itself.
class TurtleIntroButtons {
public:
    struct View {
        bool nextShown = true, nextEnabled = true;
        bool prevEnabled = false;
        bool prevDimmed = true;  // Prev greyed (alpha 0.15) on the first step
        bool doneShown = false, doneEnabled = true;
        bool skipShown = true, skipEnabled = true;
    };

    int page() const { return page_; }
    // The buttons as they are at `now` (a lock that ran out is lifted).
    View view(double now) const;

    // A press at `now`; false (and nothing changes) when the button is not
    // shown, locked or has nothing to do. Next moves one step on, Prev one back.
    bool next(double now);
    bool prev(double now);
    // Done and skip end the tour once; a second press does nothing.
    bool done();
    bool skip();
    bool ended() const { return ended_; }

private:
    bool locked(double now) const { return now < lockedUntil_; }
    int page_ = 0;
    double lockedUntil_ = 0;
    bool ended_ = false;
};
