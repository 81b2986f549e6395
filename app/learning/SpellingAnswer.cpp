/*
 * Keeps the typed letters and the pressed button indices as two stacks that grow and shrink
 * together, so taking a letter out also tells which button it came from.
 */
#include "app/learning/SpellingAnswer.h"

#include <algorithm>

SpellingAnswer::SpellingAnswer(std::u32string answer, std::u32string buttons)
    : answer_(std::move(answer)), buttons_(std::move(buttons)) {}

bool SpellingAnswer::used(int j) const { return std::find(pressed_.begin(), pressed_.end(), j) != pressed_.end(); }

bool SpellingAnswer::Press(int j) {
    if (j < 0 || j >= int(buttons_.size()) || used(j) || filled()) return false;
    typed_.push_back(buttons_[size_t(j)]);
    pressed_.push_back(j);
    return true;
}

int SpellingAnswer::Back() {
    if (typed_.empty()) return -1;
    typed_.pop_back();
    const int j = pressed_.back();
    pressed_.pop_back();
    return j;
}

std::vector<bool> SpellingAnswer::Wrong() const {
    std::vector<bool> out(answer_.size());
    // For "cat" with "cu" typed this gives false, true, true: a blank not reached counts as wrong.
    for (size_t i = 0; i < answer_.size(); ++i) out[i] = i >= typed_.size() || typed_[i] != answer_[i];
    return out;
}

bool SpellingAnswer::Right() const {
    const auto w = Wrong();
    return std::none_of(w.begin(), w.end(), [](bool b) { return b; });
}
