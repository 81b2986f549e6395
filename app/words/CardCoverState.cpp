/*
 * Holds one shown flag per field and works out from it what a single card's strips should show.
 */
#include "app/words/CardCoverState.h"

#include <algorithm>

bool CardCoverState::Tap(int i, bool scrolling) {
    if (scrolling || i < 0 || i >= covers()) return false;
    showStatus_[size_t(i)] = !showStatus_[size_t(i)];
    return true;
}

bool CardCoverState::AllShown() const {
    return std::all_of(showStatus_.begin(), showStatus_.end(), [](bool b) { return b; });
}

bool CardCoverState::Peek(Visual& card) const {
    if (AllShown()) return false;
    // Stops at the shorter of the two, so a card may have fewer covers than the state.
    for (size_t i = 0; i < card.size() && i < showStatus_.size(); ++i)
        if (!showStatus_[i]) card[i] = true;
    return true;
}

void CardCoverState::Apply(Visual& card) const {
    for (size_t i = 0; i < card.size() && i < showStatus_.size(); ++i) card[i] = showStatus_[i];
}
