/*
 * Counts holders and calls onChange only on leaving or reaching zero, after the count has been
 * updated.
 */
#include "app/ui/InputBlocker.h"

void InputBlocker::block() {
    if (++count_ == 1 && onChange) onChange(true);
}

void InputBlocker::unblock() {
    if (count_ == 0) return;
    if (--count_ == 0 && onChange) onChange(false);
}

void InputBlocker::reset() {
    const bool was = count_ > 0;
    count_ = 0;
    if (was && onChange) onChange(false);
}
