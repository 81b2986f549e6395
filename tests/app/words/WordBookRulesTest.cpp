// The word book's tabs as lists: which words each tab holds, the counts and
// the orchard and plot filters, the starred tab's rebuild and what a
// challenge takes.
#include <gtest/gtest.h>

#include "app/core/DataBaseScript.h"
#include "app/words/WordBookRules.h"

namespace {

struct Row {
    int32_t id;
    int toggled, correct, wrong;
    int64_t learned;
};

WordRefs words(const std::vector<Row>& rows) {
    WordRefs out;
    for (const auto& r : rows) {
        auto w = std::make_shared<Data_EnglishContent>(r.id, "w" + std::to_string(r.id));
        w->is_toggled = r.toggled;
        w->correct_answer = r.correct;
        w->incorrect_answer = r.wrong;
        w->learn_time = r.learned;
        out.push_back(w);
    }
    return out;
}

std::vector<int32_t> ids(const WordRefs& list) {
    std::vector<int32_t> out;
    for (const auto& w : list) out.push_back(w->id);
    return out;
}

class WordBookRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ranks reversed: a higher id comes first.
        DataBaseScript::ids_sort_value.assign(15000, 0);
        for (int i = 0; i < 15000; ++i) DataBaseScript::ids_sort_value[size_t(i)] = 14999 - i;
    }
    void TearDown() override { DataBaseScript::ids_sort_value.clear(); }
};

// Two orchards: 0 (plots 0, 3, 7) and 1 (plots 0, 5).
const std::vector<Row> kLearner = {
    {3, 1, 3, 2, 100},    // starred, often wrong (3 < 4), learned
    {5, 0, 4, 2, 100},    // learned only (4 < 4 fails)
    {31, 1, 0, 0, 0},     // starred only, never learned
    {32, 2, 0, 1, 0},     // state 2 is not starred; often wrong
    {70, 0, 0, 0, 0},     // in no tab
    {1002, 1, 9, 1, 100}, // starred, learned
    {1051, 0, 1, 1, 100}, // often wrong, learned
};

TEST_F(WordBookRulesTest, EachTabHoldsItsWordsInRankOrderWithItsFilters) {
    WordBookRules r;
    r.Load(words(kLearner));
    EXPECT_EQ(r.total().size(), 7u) << "a word in no tab is still loaded";
    struct Case {
        int tab, orchard;
        std::set<int> plots;
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        {0, 99, {}, {1002, 31, 3}},
        {1, 99, {}, {1051, 32, 3}},
        {2, 99, {}, {1051, 1002, 5, 3}},
        {0, 0, {}, {31, 3}},
        {0, 1, {}, {1002}},
        {2, 0, {0}, {5, 3}},
        {1, 0, {3}, {32}},
        {1, 0, {3, 7}, {32}},
        {2, 1, {5}, {1051}},
        {2, 1, {7}, {}},
        {0, 5, {}, {}},
    };
    for (const auto& c : cases) {
        r.FilterData(c.tab, c.orchard, c.plots);
        EXPECT_EQ(ids(*r.shown(c.tab)), c.shown) << "tab " << c.tab << " orchard " << c.orchard;
        EXPECT_EQ(r.Count(c.tab), int(c.shown.size()));
        EXPECT_EQ(r.chosenOrchard(c.tab), c.orchard);
    }
    r.Load(words(kLearner));
    EXPECT_EQ(r.orchards(0), (std::set<int>{0, 1}));
    EXPECT_EQ(r.plots(1, 0), (std::set<int>{0, 3}));
    EXPECT_EQ(r.plots(2, 1), (std::set<int>{0, 5}));
    EXPECT_TRUE(r.plots(2, 9).empty());
}

TEST_F(WordBookRulesTest, UnstarringKeepsTheRowUntilTheTabIsOpenedAgain) {
    WordBookRules r;
    r.Load(words(kLearner));
    r.FilterData(0, 1, {});
    const auto before = r.shown(0);  // as a word detail would hold it
    (*r.find(1002))->is_toggled = 0;
    r.SetAllDirty();
    EXPECT_EQ(r.shown(0)->size(), 1u) << "the row stays";
    EXPECT_EQ(r.Count(0), 0) << "but is not counted";
    EXPECT_TRUE(r.ChallengeList(0).empty());
    EXPECT_TRUE(r.Open(0));
    EXPECT_EQ(r.chosenOrchard(0), 99) << "the orchard left the tab";
    EXPECT_EQ(ids(*r.shown(0)), (std::vector<int32_t>{31, 3}));
    EXPECT_EQ(before->size(), 1u) << "a list handed out earlier is not changed";
    EXPECT_FALSE(r.Open(0)) << "the dirty flag is used up";
    EXPECT_TRUE(r.Open(2));
}

TEST_F(WordBookRulesTest, AWordStarredElsewhereJoinsTheStarredTabAsTheSameRecord) {
    WordBookRules r;
    r.Load(words(kLearner));
    auto fresh = words({{4000, 1, 0, 0, 0}})[0];
    EXPECT_TRUE(r.Adopt(fresh));
    EXPECT_FALSE(r.Adopt(fresh));
    r.SetAllDirty();
    r.Open(0);
    EXPECT_EQ(ids(*r.shown(0)), (std::vector<int32_t>{4000, 1002, 31, 3}));
    EXPECT_EQ(r.shown(0)->front().get(), fresh.get());
    // Starting a challenge in the starred tab takes only words still starred, in order.
    (*r.find(31))->is_toggled = 0;
    EXPECT_EQ(ids(r.ChallengeList(0)), (std::vector<int32_t>{4000, 1002, 3}));
    EXPECT_EQ(ids(r.ChallengeList(2)), (std::vector<int32_t>{1051, 1002, 5, 3}));
}

TEST_F(WordBookRulesTest, NoLearningRowsLeaveEveryTabEmpty) {
    WordBookRules r;
    r.Load({});
    for (int t = 0; t < 3; ++t) {
        EXPECT_TRUE(r.shown(t)->empty());
        EXPECT_EQ(r.Count(t), 0);
        EXPECT_TRUE(r.orchards(t).empty());
    }
}

}  // namespace
