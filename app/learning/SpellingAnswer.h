#pragma once
#include <string>
#include <vector>

// The typing of one spelling question: each pressed letter button fills the
// next blank, back takes the last letter out and frees its button, and the
// check compares blank by blank, case included.
class SpellingAnswer {
public:
    SpellingAnswer() = default;
    SpellingAnswer(std::u32string answer, std::u32string buttons);

    // Writes button j's letter into the next blank; false (and nothing
    // changes) when j is out of range or used, or every blank is filled.
    bool Press(int j);
    // Takes the last letter out; returns the button it frees, or -1 when
    // nothing was typed.
    int Back();

    int blanks() const { return int(answer_.size()); }
    // The next blank to fill (blanks() once all are filled).
    int current() const { return int(typed_.size()); }
    bool filled() const { return typed_.size() >= answer_.size(); }
    bool used(int j) const;
    char32_t typedAt(int i) const { return i >= 0 && i < int(typed_.size()) ? typed_[size_t(i)] : 0; }
    const std::u32string& answer() const { return answer_; }
    const std::u32string& buttons() const { return buttons_; }
    // Per blank: true where the letter is missing or differs.
    std::vector<bool> Wrong() const;
    bool Right() const;

private:
    std::u32string answer_, buttons_, typed_;
    std::vector<int> pressed_;
};
