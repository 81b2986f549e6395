#pragma once
#include <string>
#include <vector>

namespace engine::ui {
class Label;
}
class WordToggleScript;

// The word page of a level test: its twenty word toggles and the line that
// announces a retest. The level test and the first-run placement show the
// same page.
struct LevelTestWords {
    // Every toggle off (without its change event) with the word of `level`
    // at its position; with `isEffect` the word arrives through the toggle's flip.
    static void Show(const std::vector<WordToggleScript*>& toggles, int level, bool isEffect);
    // The toggles ticked.
    static int Known(const std::vector<WordToggleScript*>& toggles);
    // The level's name in the interface language; "初級" for any other level.
    static std::string LevelText(int level);
    // The retest line: hidden at once, then "try the words of <level>",
    // fading in to `alpha` over a second after 0.8 s.
    static void AnnounceRetest(engine::ui::Label* line, int level, float alpha);
};
