#pragma once
#include <string>

class Data_EnglishContent;

// The star of a word: cycles through `states` looks (0 = not starred,
// 1 = starred in the word book) and saves the bound word's learning row.
class StarToggle {
public:
    explicit StarToggle(int states = 2) : states_(states < 2 ? 2 : states) {}

    // Binds the toggle to `word` (or none), word-book mode off.
    void Init(Data_EnglishContent* word);
    // Binds again keeping the mode.
    void Refresh(Data_EnglishContent* word);
    // 1 switches word-book mode on; other values change nothing.
    void SetFlag(int flag) {
        if (flag == 1) isMyWord_ = true;
    }

    struct TapResult {
        int state;
        std::string effect;
        float volume;
        bool saved;  // the bound word's row was written
    };
    TapResult Tap();

    int currentNum() const { return currentNum_; }
    bool isMyWord() const { return isMyWord_; }
    const Data_EnglishContent* word() const { return word_; }

private:
    int states_;
    int currentNum_ = 0;
    bool isMyWord_ = false;
    Data_EnglishContent* word_ = nullptr;
};
