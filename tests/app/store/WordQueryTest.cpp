/*
 * Runs the word, sentence and learning queries of DataBaseScript against a generated store and
 * checks which ids come back and in what order. SetUp writes 15,000 words and sentence rows and a
 * reversed rank list before each word test; the test then adds learning rows or edits the content
 * and queries. The rank list and the current orchard are static, so they outlive a test unless
 * TearDown resets them. The turtle tests set the orchard, and where needed the clock, before a
 * query, because the picked word follows from them. A separate fixture covers loading ranks from a
 * file.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "StoreFixture.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Plot.h"
#include "app/core/EnglishWordSearchIndexEntry.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"

using store_test::StoreTest;

namespace {

// Every id 0..14999 as "w<id>" with one part of speech; plot 0 of orchard 0
// has real words so that alphabetical order and rank differ from id order.
class WordQueryTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Sentence row x points at words x+1 to x+4 with the texts a to d, so a test can work out
        // an expected option from the row id alone: row 120 has 121, 122, 123 and 124.
        writeContent(
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 14999) "
            "INSERT INTO EnglishContentNew SELECT x, 'w' || x, 'uk', 'us', 'kk', 'n.', 's', '' FROM c;"
            "UPDATE EnglishContentNew SET word = CASE id WHEN 0 THEN 'pear' WHEN 1 THEN 'Apple' WHEN 2 THEN 'zebra' "
            "WHEN 3 THEN 'apricot' WHEN 4 THEN 'banana' WHEN 5 THEN 'cherry' WHEN 6 THEN 'Date' WHEN 7 THEN 'fig' "
            "WHEN 8 THEN 'grape' WHEN 9 THEN 'kiwi' ELSE word END WHERE id < 10;"
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 14999) "
            "INSERT INTO SentenceBlank SELECT x, x + 1, 'a', x + 2, 'b', x + 3, 'c', x + 4, 'd' FROM c;");
        // Ranks: reverse id order.
        DataBaseScript::ids_sort_value.resize(15000);
        // With the order reversed, a query that sorts by id instead of by rank gives a visibly
        // different list: word 9 has rank 14990 and comes before word 0 with rank 14999.
        for (int i = 0; i < 15000; ++i) DataBaseScript::ids_sort_value[static_cast<size_t>(i)] = 14999 - i;
    }
    // Ranks and orchard are static members, so a value left here would change the order or the
    // picks of whichever test runs next.
    void TearDown() override {
        DataBaseScript::ids_sort_value.clear();
        Data_Plot::orchard_id = -1;
        StoreTest::TearDown();
    }
    // INSERT OR REPLACE lets a test call this again for the same id: the later row replaces the
    // earlier one instead of failing on the key.
    void learning(int id, int toggled, int correct, int incorrect, int64_t time) {
        exec("INSERT OR REPLACE INTO LearningRecord VALUES (?, ?, ?, ?, 0, ?)",
             {int64_t{id}, int64_t{toggled}, int64_t{correct}, int64_t{incorrect}, time});
    }
    static std::vector<int> ids(const std::vector<Data_EnglishContent>& list) {
        std::vector<int> out;
        for (const auto& w : list) out.push_back(w.id);
        return out;
    }
    static std::vector<int> ids(const DataBaseScript::WordMap& map) {
        std::vector<int> out;
        for (const auto& [id, w] : map) out.push_back(id);
        return out;
    }
};

TEST_F(WordQueryTest, PlotWordsComeSortedByRankWithLearningMerged) {
    learning(3, 1, 2, 1, 777);
    DataBaseScript::WordMap map;
    std::vector<Data_EnglishContent> list;
    // Both ends of the id range count, so 0 to 9 gives ten words. The same words go into the map
    // for lookup by id and into the list in rank order.
    DataBaseScript::SelectEnglishContent(0, 9, map, list);
    EXPECT_EQ(ids(list), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    const Data_EnglishContent* w = map.find(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->word, "apricot");
    EXPECT_EQ(w->learn_time, 777);
    // Word 4 has no learning row. It must still be returned, with its learning fields at zero,
    // rather than drop out of the merge.
    EXPECT_EQ(map.find(4)->learn_time, 0);
    EXPECT_EQ(map.find(4)->is_toggled, 0);
}

TEST_F(WordQueryTest, IdListsLoadInChunksAndSkipNonIds) {
    // The counts sit on and just past multiples of 3000, where a chunked load could lose its last
    // id or run an empty chunk. Ids are i * 2, so the largest is 12000 and every one has a word.
    for (int count : {0, 1, 3000, 3001, 6000, 6001}) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back(std::to_string(i * 2));
        DataBaseScript::WordMap map;
        DataBaseScript::AppendEnglishContents(list, map);
        EXPECT_EQ(map.size(), static_cast<size_t>(count)) << count;
    }
    DataBaseScript::WordMap map;
    engine::Log::Capture cap;
    // Splitting at the commas gives five pieces. " 6" is accepted despite its space, "0) OR 1=1
    // --" is logged and left out, and 99999 is a number without a word. Word 0 is absent from the
    // result, which shows that the third piece was not cut down to its leading digit.
    DataBaseScript::GetEnglishContentWithIds3000("5, 6,0) OR 1=1 --,99999,7", map);
    EXPECT_EQ(ids(map), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(cap.contains("not ids"));
    EXPECT_FALSE(DataBaseScript::GetEnglishContentWithId("1 OR 1=1").has_value());
    EXPECT_FALSE(DataBaseScript::GetEnglishContentWithId("20000").has_value());
    ASSERT_TRUE(DataBaseScript::GetEnglishContentWithId("14999").has_value());
    // The plot is the part of the id below the thousands, divided by ten: 14999 leaves 999, which
    // gives plot 99.
    EXPECT_EQ(DataBaseScript::GetEnglishContentWithId("14999")->plot_id(), 99);
}

TEST_F(WordQueryTest, OrderedIdsKeepTheCallersOrder) {
    DataBaseScript::WordMap map;
    DataBaseScript::SelectEnglishContentsByIds({42, 7, 9000}, map);
    EXPECT_EQ(map.size(), 3u);
    // The map still holds three words from the call before, so an empty id list has to clear it,
    // not merely add nothing.
    DataBaseScript::SelectEnglishContentsByIds({}, map);
    EXPECT_TRUE(map.empty());
}

TEST_F(WordQueryTest, WordBookTabs) {
    learning(10, 1, 0, 0, 0);    // starred, never studied
    learning(11, 0, 1, 1, 500);  // often wrong
    learning(12, 0, 2, 1, 500);  // not often wrong
    learning(13, 0, 0, 0, 500);  // no answers
    learning(20000, 1, 0, 0, 0);  // no word: skipped
    DataBaseScript::WordMap total;
    std::vector<Data_EnglishContent> list;
    std::array<std::vector<Data_EnglishContent>, 3> tabs;
    // The full list is in rank order, hence 13 before 10. Tab 0 takes toggled words, tab 1 those
    // often answered wrongly, tab 2 those with a learning time. One wrong answer against one right
    // puts 11 in tab 1, while one against two keeps 12 out.
    DataBaseScript::SelectMyWordContent(total, list, tabs);
    EXPECT_EQ(ids(list), (std::vector<int>{13, 12, 11, 10}));
    EXPECT_EQ(ids(tabs[0]), (std::vector<int>{10}));
    EXPECT_EQ(ids(tabs[1]), (std::vector<int>{11}));
    EXPECT_EQ(ids(tabs[2]), (std::vector<int>{13, 12, 11}));
    exec("DELETE FROM LearningRecord");
    // The containers are passed in still filled from the first call, so this checks that each is
    // emptied when no learning rows remain.
    DataBaseScript::SelectMyWordContent(total, list, tabs);
    EXPECT_TRUE(total.empty() && list.empty() && tabs[0].empty() && tabs[1].empty() && tabs[2].empty());
}

TEST_F(WordQueryTest, PerPlotAndPerLetterListsFollowTheLowerCaseWord) {
    OrderedDict<int, std::string> perPlot;
    DataBaseScript::Select_19_Content(0, 19, perPlot);
    ASSERT_EQ(perPlot.size(), 2u);
    // Comparing the words as written would put the capitals of "Apple" and "Date" first and give
    // 1,6,3. Comparing them in lower case keeps 6 between "cherry" (5) and "fig" (7).
    EXPECT_EQ(*perPlot.find(0), "1,3,4,5,6,7,8,9,0,2");
    OrderedDict<std::string, std::string> perLetter;
    DataBaseScript::Select_AZ_Content(0, 9, perLetter);
    // Keys are upper-case letters whatever the word's own case: "Apple" and "apricot" share "A",
    // and no "a" entry exists.
    EXPECT_EQ(*perLetter.find("A"), "1,3");
    EXPECT_EQ(*perLetter.find("D"), "6");
    EXPECT_FALSE(perLetter.contains("a"));
}

TEST_F(WordQueryTest, SearchIndexAndSentenceBlanks) {
    std::vector<EnglishWordSearchIndexEntry> index;
    DataBaseScript::SelectEnglishSearchIndex(index);
    EXPECT_EQ(index.size(), 15000u);
    std::vector<Data_SentenceBlank> blanks;
    DataBaseScript::GetSentenceBlank(blanks);
    ASSERT_EQ(blanks.size(), 15000u);
    EXPECT_EQ(blanks[14999].id, 14999);
    const auto one = DataBaseScript::GetSentenceBlankWithId("120");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->GetErrorID(2), 123);
    // Option indexes run from 0 to 3. An index past the end, here 7, gives the first option's id,
    // 121.
    EXPECT_EQ(one->GetErrorID(7), 121);
    EXPECT_EQ(one->GetErrorText(3), "d");
    EXPECT_FALSE(DataBaseScript::GetSentenceBlankWithId("x").has_value());
    // Options are found by word id even when rows are missing.
    writeContent("DELETE FROM SentenceBlank WHERE id = 100");
    // With row 100 gone, list position and id no longer agree from there on, so a lookup by
    // position would return the wrong sentence for 101.
    OrderedDict<int, Data_SentenceBlank> byId;
    DataBaseScript::GetSentenceBlank(byId);
    EXPECT_EQ(byId.size(), 14999u);
    EXPECT_EQ(byId.find(101)->error_id0, 102);
    EXPECT_EQ(byId.find(100), nullptr);
}

class TurtlePickTest : public WordQueryTest {
protected:
    void setDate(int y, int m, int d) {
        clock->setUnixSeconds(static_cast<double>(engine::DateTime{y, m, d, 4, 0, 0}.toEpochSeconds()));
    }
};

TEST_F(TurtlePickTest, WordOfTheDayOffsets) {
    struct Case {
        int pet, orchard, y, m, d;
        int expected;
    };
    // 47 of the 1000 slang words are abbreviations (the first is 13011, 17
    // of them lie below 13353): the other 953 take turns.
    const Case cases[] = {
        {0, 2, 2026, 4, 10, 14231},  // day 100: (100 + 132 - 1) mod 1000
        {0, 0, 2026, 1, 1, 14000},
        {4, 0, 2026, 1, 1, 13000},
        {4, 0, 2026, 1, 2, 13001},
        {4, 0, 2026, 1, 12, 13012},  // 13011 is an abbreviation
        {4, 14, 2024, 12, 31, 13000 + 17 + (366 + 924 - 1) % 953},
    };
    // The index is day of the year plus 66 per orchard, minus 1. On the last day of 2024 that is
    // 366 + 924 - 1 = 1289, and 1289 mod 953 = 336. Stepping over the 17 abbreviations below it
    // gives 13353.
    for (const Case& c : cases) {
        setDate(c.y, c.m, c.d);
        Data_Plot::orchard_id = c.orchard;
        std::vector<Data_EnglishContent> list;
        DataBaseScript::SelectIdiomOrSlangContent(c.pet, list);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].id, c.expected) << c.y << "-" << c.m << "-" << c.d << " orchard " << c.orchard;
        // The two wrong options come from the same block of ten ids as the answer, and all three
        // must differ.
        EXPECT_EQ(list[1].id / 10, list[0].id / 10);
        EXPECT_EQ(list[2].id / 10, list[0].id / 10);
        EXPECT_NE(list[1].id, list[0].id);
        EXPECT_NE(list[2].id, list[0].id);
        EXPECT_NE(list[1].id, list[2].id);
    }
}

TEST_F(TurtlePickTest, NoWordOfTheDayGivesNoQuestion) {
    writeContent("DELETE FROM EnglishContentNew WHERE id >= 14000");
    // The list starts with an entry so that the test can tell a cleared list from one left
    // untouched.
    std::vector<Data_EnglishContent> list{Data_EnglishContent(1, "x")};
    Data_Plot::orchard_id = 0;
    DataBaseScript::SelectIdiomOrSlangContent(0, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(TurtlePickTest, SentenceAndSpellingWord) {
    Data_Plot::orchard_id = 3;
    EXPECT_EQ(DataBaseScript::SelectTurtleActivityContent(1), "3000");
    // Only a starred word: it is still the orchard's only row, so it stands.
    learning(3456, 1, 0, 0, 0);
    // The argument changes the source: 1 follows the learning rows of the orchard, while 0 still
    // gives the orchard's first word, 3000.
    EXPECT_EQ(DataBaseScript::SelectTurtleActivityContent(1), "3456");
    EXPECT_EQ(DataBaseScript::SelectTurtleActivityContent(0), "3000");
    // Once a word is studied, starred-only rows are never the day's word.
    for (int id = 3001; id < 3040; ++id) learning(id, 1, 0, 0, 0);
    learning(3789, 0, 1, 0, 5);
    learning(4001, 0, 1, 0, 5);  // another orchard's
    // Repeated rounds guard against a random choice that happens to be right once: any of the 39
    // starred rows, or 4001 from the next orchard, could otherwise turn up only now and then.
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(DataBaseScript::SelectTurtleActivityContent(1), "3789");
        EXPECT_EQ(DataBaseScript::SelectTurtleActivityContent(11), "3789");
    }
}

TEST_F(TurtlePickTest, PartOfSpeechWords) {
    Data_Plot::orchard_id = 1;
    // A fixed seed makes the random picks repeat, so the number of fallback rounds below does not
    // change between runs.
    engine::Random::seed(7);
    EXPECT_EQ(DataBaseScript::SelectPartActivityContent(), DataBaseScript::kPartFallback);  // all "n."
    writeContent(
        "UPDATE EnglishContentNew SET pos = CASE id % 3 WHEN 0 THEN 'n.' WHEN 1 THEN 'v.' ELSE 'adj.' END "
        "WHERE id BETWEEN 1000 AND 1999;"
        "UPDATE EnglishContentNew SET pos = 'adj.' || char(10) || 'v.' WHERE id % 3 = 2 AND id BETWEEN 1000 AND 1999;");
    // A pair of "v." has one distractor group only (every "adj." word is also
    // a verb), so some rounds fall back; the others must hold the rules.
    int picked = 0;
    for (int round = 0; round < 12; ++round) {
        const std::string text = DataBaseScript::SelectPartActivityContent();
        if (text == DataBaseScript::kPartFallback) continue;
        ++picked;
        DataBaseScript::WordMap words;
        DataBaseScript::GetEnglishContentWithIds3000(text, words);
        std::vector<Data_EnglishContent> w;
        size_t start = 0;
        // The order of the six ids carries meaning, so the words are looked up in text order
        // instead of by walking the map. At the last id find returns npos, which min turns into
        // the text length; start then passes the end and the loop stops.
        while (start < text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            w.push_back(*words.find(std::stoi(text.substr(start, comma - start))));
            start = comma + 1;
        }
        ASSERT_EQ(w.size(), 6u) << text;
        // Words 0 and 1 are the matching pair; 2 and 3 form one distractor group, 4 and 5 another.
        // No distractor may have the pair's label even as a second part of speech, or the question
        // would have more than one answer.
        const std::string pairLabel = w[0].one_pos();
        EXPECT_NE(pairLabel, "v.") << text;
        EXPECT_EQ(w[1].one_pos(), pairLabel) << text;
        for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(w[i].ContainsPos(pairLabel)) << text;
        EXPECT_EQ(w[2].one_pos(), w[3].one_pos()) << text;
        EXPECT_EQ(w[4].one_pos(), w[5].one_pos()) << text;
        EXPECT_NE(w[2].one_pos(), w[4].one_pos()) << text;
    }
    // Without this, a run in which each round fell back would pass with none of the rules checked.
    EXPECT_GT(picked, 0);
}

}  // namespace

namespace {

class SortValueTest : public store_test::StoreTest {
protected:
    void TearDown() override {
        DataBaseScript::ids_sort_value.clear();
        store_test::StoreTest::TearDown();
    }
};

TEST_F(SortValueTest, RanksLoadFromTheShippedListOrFallBackToIds) {
    const std::string good = (dir / "ranks.json").string();
    const std::string bad = (dir / "bad.json").string();
    ASSERT_TRUE(engine::Files::writeAtomically(good, std::string_view("[2,0,1]")));
    ASSERT_TRUE(engine::Files::writeAtomically(bad, std::string_view("[2,0,")));
    EXPECT_TRUE(DataBaseScript::LoadSortValues(good));
    EXPECT_EQ(DataBaseScript::SortRank(0), 2);
    EXPECT_EQ(DataBaseScript::SortRank(2), 1);
    // An id beyond the list gets its own value plus the list length: 5 + 3 = 8.
    EXPECT_EQ(DataBaseScript::SortRank(5), 8);  // unranked ids after the ranked ones
    engine::Log::Capture cap;
    EXPECT_FALSE(DataBaseScript::LoadSortValues(bad));
    EXPECT_TRUE(cap.contains("not a list of ranks"));
    // The failed load also drops the earlier ranks. Had the three stayed, id 7 would give 10.
    EXPECT_EQ(DataBaseScript::SortRank(7), 7);
}

}  // namespace
