#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "app/core/Data_EnglishContent.h"
#include "app/learning/SpellingAnswer.h"
#include "app/learning/SpellingRules.h"
#include "engine/locale/Utf8.h"

namespace {

using engine::utf8::toUtf32;
using engine::utf8::toUtf8;

// The rows as text: a given character as itself, a blank as '_'.
std::vector<std::string> shown(const SpellingRules::Layout& l) {
    std::vector<std::string> out;
    for (const auto& row : l.rows) {
        std::u32string s;
        for (const auto& c : row) s.push_back(c.blank ? U'_' : c.letter);
        out.push_back(toUtf8(s));
    }
    return out;
}

struct LayoutCase {
    int id;
    const char* word;
    std::vector<std::string> rows;
    const char* answer;
    int buttons;
};

TEST(SpellingRules, TheMaskOfRealWordsGivesRowsBlanksAndButtons) {
    const std::vector<LayoutCase> cases = {
        // A one-letter word is one blank, its first letter not given.
        {5, "a", {"_"}, "a", 5},
        {12, "cat", {"c__"}, "at", 5},
        {20, "apple", {"a____"}, "pple", 5},
        {21, "orange", {"o_____"}, "range", 10},
        // The first letter and the hyphen are given: 7 blanks, 10 buttons.
        {300, "ice-cream", {"i__-_____"}, "cecream", 10},
        // A phrase is a row per word; punctuation inside is given.
        {9000, "take off", {"t___", "___"}, "akeoff", 10},
        {9001, "rock 'n' roll", {"r___", "'_'", "____"}, "ocknroll", 10},
        // The idiom orchard's placeholders are fixed text.
        {14001, "pull sb's leg", {"p___", "sb's", "___"}, "ullleg", 10},
        {14002, "make up one's mind", {"m___", "__", "one's", "____"}, "akeupmind", 10},
        {14003, "give sth a go", {"g___", "sth", "_", "__"}, "iveago", 10},
        // A long word: 16 blanks make 20 buttons.
        {8857, "indistinguishable", {"i________________"}, "ndistinguishable", 20},
    };
    for (const auto& c : cases) {
        Data_EnglishContent w(c.id, c.word);
        const auto l = SpellingRules::Build(toUtf32(w.word_processed()), toUtf32(w.word_spelling_processed()));
        EXPECT_EQ(shown(l), c.rows) << c.word;
        EXPECT_EQ(toUtf8(l.answer), c.answer) << c.word;
        EXPECT_EQ(SpellingRules::ButtonCount(int(l.answer.size())), c.buttons) << c.word;
    }
}

TEST(SpellingRules, MaskEdgesAndCountsByTable) {
    // No blank at all: nothing to type.
    EXPECT_EQ(SpellingRules::Build(U"I.", U"I.").answer, U"");
    // A mask shorter than the word shows the rest as given; doubled spaces make no empty row.
    const auto l = SpellingRules::Build(U"ab  cd ", U"a_");
    EXPECT_EQ(shown(l), (std::vector<std::string>{"a_", "cd"}));

    const std::vector<std::pair<int, int>> buttons = {{0, 5}, {1, 5}, {4, 5}, {5, 10}, {9, 10}, {10, 15}, {14, 15},
                                                      {15, 20}, {35, 40}};
    for (auto [n, b] : buttons) EXPECT_EQ(SpellingRules::ButtonCount(n), b) << n;
    const std::vector<std::pair<int, float>> spacing = {{1, 8}, {11, 8}, {12, 0}, {15, 0}, {16, -5}, {30, -5}};
    for (auto [cells, s] : spacing) EXPECT_EQ(SpellingRules::RowSpacing(cells), s) << cells;
    const std::vector<std::pair<int, int>> times = {{0, 90}, {1, 90}, {3, 90}, {4, 120}, {7, 210}, {35, 1050}};
    for (auto [n, t] : times) EXPECT_EQ(SpellingRules::TimeTenths(n), t) << n;
}

TEST(SpellingRules, DistractorLettersComeFromTheTableInItsOrder) {
    struct Case {
        std::u32string answer, table, want;
    };
    const std::vector<Case> cases = {
        // The answer's letters, then table letters in lower case, sorted. A
        // lower-case letter of the word does not keep its table letter out:
        // two buttons write 'a', and either is accepted.
        {U"at", U"AEIOUTNSRLYH", U"aaeit"},
        {U"at", U"ETNSRLYHAIOU", U"aentt"},
        // An upper-case letter of the word does.
        {U"Aa", U"AEIOUTNSRLYH", U"Aaeio"},
        // é keeps E out.
        {U"caf\u00e9", U"EAIOUTNSRLYH", U"acf\u00e9a"},
        // The table runs out: fewer buttons.
        {U"AEIOUTNSRL", U"AEIOUTNSRLYH", U"AEILNORSTUhy"},
    };
    for (const auto& c : cases) {
        std::u32string want = c.want;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(toUtf8(SpellingRules::ButtonLetters(c.answer, c.table)), toUtf8(want)) << toUtf8(c.answer);
    }
    // Every button count holds the answer's letters whatever the shuffle.
    const std::u32string answer = U"cecream";
    const auto letters = SpellingRules::ButtonLetters(answer, SpellingRules::kTable);
    EXPECT_EQ(letters.size(), 10u);
    for (char32_t c : answer) EXPECT_NE(letters.find(c), std::u32string::npos);
}

TEST(SpellingAnswer, TypingBackAndCheck) {
    // Buttons "acdt": the answer "at" is buttons 0 and 3.
    SpellingAnswer a(U"at", U"acdt");
    EXPECT_FALSE(a.Press(9));
    EXPECT_TRUE(a.Press(2));  // d
    EXPECT_FALSE(a.Press(2)) << "a used button";
    EXPECT_EQ(a.current(), 1);
    EXPECT_TRUE(a.Press(3));
    EXPECT_TRUE(a.filled());
    EXPECT_FALSE(a.Press(0)) << "every blank is filled";
    EXPECT_EQ(a.Wrong(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(a.Right());
    // Back frees the last button only; the first letter stays.
    EXPECT_EQ(a.Back(), 3);
    EXPECT_EQ(a.typedAt(0), U'd');
    EXPECT_EQ(a.Back(), 2);
    EXPECT_EQ(a.Back(), -1);
    EXPECT_TRUE(a.Press(0));
    EXPECT_TRUE(a.Press(3));
    EXPECT_TRUE(a.Right());
    // Case counts; a missing letter is wrong.
    SpellingAnswer b(U"Ab", U"abAB");
    b.Press(0);
    EXPECT_EQ(b.Wrong(), (std::vector<bool>{true, true}));
    // Nothing to type is right at once.
    EXPECT_TRUE(SpellingAnswer(U"", U"aeiou").Right());
}

}  // namespace

namespace {

// Every word of the shipped content can be asked: each has a blank, rows of
// at most 17 cells, and keys that hold its letters (at most 40 of them).
TEST(SpellingRules, EveryWordOfTheContentLaysOut) {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string path = std::string(a ? a : "assets") + "/quillamo_content.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, word FROM EnglishContentNew", -1, &st, nullptr), SQLITE_OK);
    int words = 0;
    size_t mostKeys = 0, mostRows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++words;
        Data_EnglishContent w(sqlite3_column_int(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const auto l = SpellingRules::Build(toUtf32(w.word_processed()), toUtf32(w.word_spelling_processed()));
        ASSERT_FALSE(l.answer.empty()) << w.word;
        for (const auto& row : l.rows) ASSERT_LE(row.size(), 17u) << w.word;
        const std::u32string keys = SpellingRules::ButtonLetters(l.answer, SpellingRules::kTable);
        std::u32string left = keys;
        for (char32_t c : l.answer) {
            const size_t at = left.find(c);
            ASSERT_NE(at, std::u32string::npos) << w.word;
            left.erase(at, 1);
        }
        mostKeys = std::max(mostKeys, keys.size());
        mostRows = std::max(mostRows, l.rows.size());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(words, 15000);
    EXPECT_EQ(mostKeys, 40u);
    EXPECT_EQ(mostRows, 11u);
}

}  // namespace
