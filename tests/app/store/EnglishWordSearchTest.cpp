/*
 * Checks the dictionary search in the order it works: normalise the text, split the verb forms,
 * rank the matches, load the records. Query and stored words are compared in normalised form, so
 * case, spacing and notes in brackets do not matter. SearchContent then loads the ranked ids from
 * the content database, can keep just the learned words, and stops at the given limit.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/EnglishWordSearchService.h"

namespace {

using S = EnglishWordSearchService;
using Rank = EnglishWordMatchRank;

TEST(EnglishWordSearch, Normalising) {
    EXPECT_EQ(S::NormalizeText("  Give   UP "), "give up");
    // A no-break space and a tab count as spaces, and curly apostrophes become straight ones.
    EXPECT_EQ(S::NormalizeText("rock\u00A0’n’\tROLL"), "rock 'n' roll");
    EXPECT_EQ(S::NormalizeText(" \t "), "");
    EXPECT_EQ(S::NormalizeWord("Apple (n.)"), "apple");
    // The word is cut at the first bracket, so one that starts with a bracket leaves nothing.
    EXPECT_EQ(S::NormalizeWord("(the) end"), "");
}

TEST(EnglishWordSearch, VerbForms) {
    struct Case {
        const char* status;
        std::vector<std::string> forms;
    };
    // Forms are lowercased and listed once, and those with digits, a plus or a hyphen at the edge
    // are dropped. Leading line breaks are skipped, but a line of spaces counts as the first line
    // and gives no forms. The word or separates only with a space on both sides, so "work or"
    // stays whole.
    const Case cases[] = {
        {"learned (or learnt)/learned", {"learned"}},
        {"got 或 gotten/got", {"got", "gotten"}},
        {"lay; lain", {"lay", "lain"}},
        {"ran, Run OR runs", {"ran", "run", "runs"}},
        {"went/gone", {"went", "gone"}},
        {"2nd/x+y/ok", {"ok"}},
        {"\n\nfirst/one\nsecond", {"first", "one"}},
        {"   \nsecond", {}},
        {"", {}},
        {"o'clock/well-known/Tom’s", {"o'clock", "well-known", "tom's"}},
        {"color/-x/x-", {"color"}},
        {"work or/word", {"work or", "word"}},
    };
    for (const Case& c : cases) EXPECT_EQ(S::ParseVerbForms(c.status), c.forms) << c.status;
}

TEST(EnglishWordSearch, RankingEdgeTable) {
    // Entry 7 has an empty normalised word, so it can be found by its verb form alone.
    const std::vector<EnglishWordSearchIndexEntry> index = {
        {1, "go", "went/gone"},
        {2, "went", ""},
        {3, "Apple (n.)", ""},
        {4, "apply", "applied/applied"},
        {5, "Applet", ""},
        {6, "apple", ""},
        {7, "(the) wentworth", "wentworthed"},
        {8, "give up", "gave up/given up"},
    };
    struct Case {
        const char* query;
        std::vector<std::pair<int, Rank>> expected;
    };
    // Each entry is listed once: for APP, apply matches by word and by form and appears as a word
    // prefix. Equal ranks do not follow the ids, so 6 comes before 3.
    const Case cases[] = {
        {"went", {{2, Rank::WordExact}, {1, Rank::VerbFormExact}, {7, Rank::VerbFormPrefix}}},
        {"apple", {{6, Rank::WordExact}, {3, Rank::WordExact}, {5, Rank::WordPrefix}}},  // by stored word
        {"APP", {{6, Rank::WordPrefix}, {3, Rank::WordPrefix}, {5, Rank::WordPrefix}, {4, Rank::WordPrefix}}},
        {"  Give   UP ", {{8, Rank::WordExact}}},
        {"gave", {{8, Rank::VerbFormPrefix}}},
        {"xyz", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        const auto matches = S::FindMatches(c.query, index);
        std::vector<std::pair<int, Rank>> got;
        for (const auto& m : matches) got.emplace_back(m.Entry->Id, m.Rank);
        EXPECT_EQ(got, c.expected) << c.query;
    }
}

class EnglishWordSearchDbTest : public store_test::StoreTest {};

TEST_F(EnglishWordSearchDbTest, SearchLoadsRecordsInMatchOrderAndFiltersLearned) {
    writeContent(
        "INSERT INTO EnglishContentNew VALUES (1, 'go', '', '', '', 'v.', '', 'went/gone'),"
        "(2, 'went', '', '', '', 'v.', '', ''), (3, 'gone', '', '', '', 'adj.', '', '')");
    // Word 2 is toggled but has no answers and no learn time, so it does not count as learned;
    // word 1 does.
    exec("INSERT INTO LearningRecord VALUES (1, 0, 1, 0, 0, 100), (2, 1, 0, 0, 0, 0)");
    S service;
    EXPECT_TRUE(service.SearchContent("went", false, 0).empty());
    auto all = service.SearchContent("went", false, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, 2);
    EXPECT_EQ(all[1].id, 1);
    EXPECT_EQ(all[1].learn_time, 100);
    auto learned = service.SearchContent("went", true, 10);
    ASSERT_EQ(learned.size(), 1u);
    EXPECT_EQ(learned[0].id, 1);
    // Both go and gone begin with g; the limit cuts the result to one.
    EXPECT_EQ(service.SearchContent("g", false, 1).size(), 1u);
    EXPECT_EQ(service.searchIndex().size(), 3u);
}

}  // namespace
