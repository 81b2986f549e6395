/*
 * Holds the tour's page, press lock and ended flag, and works out the button state from them on
 * demand. next and prev ask view first, so a press obeys the same rules the window shows; done and
 * skip ignore the lock.
 */
#include "app/onboarding/TurtleIntroButtons.h"

#include "app/onboarding/TurtleIntroSteps.h"

namespace {
constexpr int kLast = TurtleIntroSteps::kTotal - 1;
}

TurtleIntroButtons::View TurtleIntroButtons::view(double now) const {
    View v;
    const bool open = !ended_ && !locked(now);
    const bool last = page_ == kLast;
    // The last step trades Next and skip for Done.
    v.nextShown = !last;
    v.doneShown = last;
    v.skipShown = !last;
    v.nextEnabled = open && !last;
    v.prevEnabled = open && page_ > 0;
    // Dimming follows the page alone, so the lock disables Prev without greying it.
    v.prevDimmed = page_ == 0;
    v.doneEnabled = !ended_;
    v.skipEnabled = !ended_;
    return v;
}

bool TurtleIntroButtons::next(double now) {
    if (!view(now).nextEnabled) return false;
    ++page_;
    lockedUntil_ = now + TurtleIntroSteps::kButtonLock;
    return true;
}

bool TurtleIntroButtons::prev(double now) {
    if (!view(now).prevEnabled) return false;
    --page_;
    lockedUntil_ = now + TurtleIntroSteps::kButtonLock;
    return true;
}

bool TurtleIntroButtons::done() {
    if (ended_ || page_ != kLast) return false;
    ended_ = true;
    return true;
}

bool TurtleIntroButtons::skip() {
    if (ended_ || page_ == kLast) return false;
    ended_ = true;
    return true;
}
