#include "app/learning/StarToggle.h"

#include "app/core/Data_EnglishContent.h"
#include "app/words/WordsService.h"

void StarToggle::Init(Data_EnglishContent* word) {
    isMyWord_ = false;
    Refresh(word);
}

void StarToggle::Refresh(Data_EnglishContent* word) {
    word_ = word;
    // A stored state this toggle has no look for shows as starred.
    currentNum_ = word ? word->is_toggled : 0;
    if (currentNum_ < 0) currentNum_ = 0;
}

StarToggle::TapResult StarToggle::Tap() {
    currentNum_ = currentNum_ + 1 >= states_ ? 0 : currentNum_ + 1;
    TapResult r{currentNum_, currentNum_ == 1 ? "bubble_break1" : "click_2", currentNum_ == 1 ? 1.0f : 0.45f, false};
    if (word_) {
        word_->is_toggled = currentNum_;
        word_->Save();
        r.saved = true;
    }
    // A word book or search row: the word book's tabs follow the change.
    if (isMyWord_) WordsService::get().wordBookStarChanged(word_);
    return r;
}
