#pragma once
#include <cstddef>
#include <vector>

// The covers of the word cards: one shared state per field (shown or
// covered) for every card, and what each card's covers show now. A peek
// shows every covered field until it ends.
class CardCoverState {
public:
    explicit CardCoverState(int covers = 0) : showStatus_(std::size_t(covers), true) {}

    int covers() const { return int(showStatus_.size()); }
    bool shown(int i) const { return showStatus_[std::size_t(i)]; }
    void Reset() { showStatus_.assign(showStatus_.size(), true); }
    // A tap on a field's cover; ignored while the cards are moving. True
    // when the state changed.
    bool Tap(int i, bool scrolling);
    bool AllShown() const;

    // One card's covers: true = open.
    using Visual = std::vector<bool>;
    // The peek pressed: every covered field opens (the hint shows instead
    // when nothing is covered; returns false then).
    bool Peek(Visual& card) const;
    // After a tap or the peek's release: each cover as the state says.
    void Apply(Visual& card) const;

private:
    std::vector<bool> showStatus_;
};
