#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Label;
}
class WordToggleScript;

// The word page of a level test: its twenty word toggles and the line that
// announces a retest. The level test and the first-run placement show the
// same page.
struct LevelTestWords {
    // How a chip looks off and on: a sprite each, or without one a pill of the colour.
    struct ChipLook {
        std::string offSprite, onSprite;
        engine::Color offColor = engine::Color::white();
        engine::Color onColor = engine::Color::white();
    };
    // A chip that is on or off (a level, a word of the test, an answer): "OFF"
    // and "ON" looks under a toggle, and its label in "TextHolder/Text", whose
    // long words shrink to stay inside.
    static WordToggleScript* Chip(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                                  const ChipLook& look);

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
