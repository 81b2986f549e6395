#pragma once
#include <string>
#include <string_view>
#include <vector>

// How a spelling question lays a word out: which letters are given and which
// are blanks, the rows of cells (one per word of a phrase), the letter
// buttons and the time a challenge allows. The challenge's spelling quiz and
// the turtles' spelling game ask the same question.
class SpellingRules {
public:
    // The distractor letters, in upper case; a question walks them reshuffled.
    static constexpr std::u32string_view kTable = U"AEIOUTNSRLYH";
    // The spacing of a row of up to 11 cells; longer rows close up.
    static constexpr float kNormalSpacing = 8;

    struct Cell {
        char32_t letter = 0;
        bool blank = false;
    };
    struct Layout {
        // One row per word of a phrase: a space starts the next row and is no cell.
        std::vector<std::vector<Cell>> rows;
        // The letters of the blanks, in order: what the learner types.
        std::u32string answer;
    };

    // `mask` holds '_' where `word` has a letter to type; any other position
    // (and any past the mask's end) shows the word's own character.
    static Layout Build(std::u32string_view word, std::u32string_view mask);
    // The spacing of a row of `cells` cells: 0 from 12 cells, -5 from 16.
    static float RowSpacing(int cells);
    // floor(n / 5) x 5 + 5 buttons for n blanks: always at least one spare.
    static int ButtonCount(int blanks);
    // The letters on the buttons, sorted by code: the answer's own letters,
    // then letters of `table` in its order (lower case) up to ButtonCount.
    // A table letter is left out when the answer holds it in upper case, and E
    // when the answer holds é; a table too short leaves fewer buttons.
    static std::u32string ButtonLetters(std::u32string_view answer, std::u32string_view table);
    // The time a challenge gives, in tenths of a second: 3 s a blank, at least 9 s.
    static int TimeTenths(int blanks);
};
