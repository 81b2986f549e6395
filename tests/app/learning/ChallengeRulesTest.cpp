// The rules of a challenge run, as tables: the question draw by word id
// (same-plot distractors, sentence-blank options, no duplicates, words that
// cannot be asked skipped), the question times, the answered list's order,
// the integer percentages, and the result's title, score and count texts.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/core/Data_EnglishContent.h"
#include "app/learning/ChallengeDraw.h"
#include "app/learning/ChallengeResult.h"
#include "app/learning/Challenge_TypeA.h"
#include "engine/core/Random.h"

namespace {

// Meanings of the words 0-99: "m<id>", except the ids in `none`.
ChallengeDraw meanings(std::set<int> none = {}, std::map<int, std::string> same = {}) {
    ChallengeDraw d;
    // The maps are captured by value because the returned draw outlives this function's
    // parameters. The missing ids are tested before the replacement texts, so an id given in both
    // has no meaning.
    d.meaning = [none, same](int id) -> std::optional<std::string> {
        if (id < 0 || id >= 100 || none.count(id)) return std::nullopt;
        if (auto it = same.find(id); it != same.end()) return it->second;
        return "m" + std::to_string(id);
    };
    return d;
}

// The upper end is left out: range(0, 12) gives 0 to 11, and equal ends give an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

TEST(ChallengeDraw, MeaningDistractorsAreTwoOtherWordsOfThePlot) {
    // The draw is random, so one seed could pass by luck; 200 fixed seeds cover many draws and
    // still repeat exactly.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        // Each word is the only one listed from its plot (0-9, 40-49, 90-99), so the distractors
        // have to come from outside the list.
        const auto run = meanings().draw(ChallengeDraw::kMeaning, {3, 47, 90}, 3);
        ASSERT_EQ(run.questionKey.size(), 3u);
        for (int id : run.questionKey) {
            const auto& e = run.errorIds.at(id);
            for (int d : e) {
                EXPECT_EQ(d / 10, id / 10) << "the word's own plot";
                EXPECT_NE(d, id);
                // The run's ids hold the distractors as well as the questions.
                EXPECT_TRUE(run.ids.count(d));
            }
            EXPECT_NE(e[0], e[1]);
        }
    }
}

TEST(ChallengeDraw, WordsThatCannotBeAskedAreSkippedAndTheRestAsked) {
    // `none` and `same` shape the meanings, `n` is the number asked for, and `asked` is the number
    // of questions that should come out.
    struct Case {
        const char* what;
        std::set<int> none;
        std::map<int, std::string> same;
        std::vector<int> words;
        int n;
        size_t asked;
    };
    // The counts follow from what is left. Of 12 words, 2 without a meaning leave 10, still
    // enough; of 8 they leave 6. Word 30 can use just 39, one short of two distractors, so 40
    // alone is asked. For word 50 only 59 reads differently, so nothing is asked.
    const Case cases[] = {
        {"enough words", {}, {}, range(0, 20), 10, 10},
        {"fewer words than asked", {}, {}, range(0, 7), 10, 7},
        {"no meaning: drawn again from the rest", {2, 5}, {}, range(0, 12), 10, 10},
        {"no meaning and a short list", {2, 5}, {}, range(0, 8), 10, 6},
        // Word 30's plot has only one other word with a meaning.
        {"a plot without two distractors", {31, 32, 33, 34, 35, 36, 37, 38}, {}, {30, 40}, 2, 1},
        // Every other word of plot 5 reads like word 50.
        {"options that would read alike", {},
         {{51, "m50"}, {52, "m50"}, {53, "m50"}, {54, "m50"}, {55, "m50"}, {56, "m50"}, {57, "m50"}, {58, "m50"}},
         {50}, 1, 0},
        {"no content row at all", {}, {}, {500, 1}, 2, 1},
        {"a word listed twice is asked once", {}, {}, {4, 4, 4}, 3, 1},
        {"nothing asked for", {}, {}, range(0, 5), 0, 0},
    };
    for (const auto& c : cases) {
        // Seeding inside the loop keeps each case's draw the same when cases are added, removed or
        // moved.
        engine::Random::seed(7);
        const auto run = meanings(c.none, c.same).draw(ChallengeDraw::kMeaning, c.words, c.n);
        EXPECT_EQ(run.questionKey.size(), c.asked) << c.what;
        for (int id : run.questionKey) {
            const auto& e = run.errorIds.at(id);
            // The set drops equal texts, so the answer and its two distractors give a size of 3
            // just when all of them differ.
            std::set<std::string> texts{*meanings(c.none, c.same).meaning(id)};
            for (int d : e) texts.insert(*meanings(c.none, c.same).meaning(d));
            EXPECT_EQ(texts.size(), 3u) << c.what << ": three options that differ";
        }
    }
}

TEST(ChallengeDraw, SentenceBlankOptionsComeFromTheWordsRowByIdAndDiffer) {
    std::map<int, Data_SentenceBlank> rows;
    // The wrong ids encode their place: entry k of word id gets id + 100 x (k + 1). Word 2's entry
    // 3 is therefore 402, which lets the checks below work back from an id to its text.
    auto row = [](int id, std::array<std::string, 4> t) {
        Data_SentenceBlank b;
        b.id = id;
        b.error_id0 = id + 100, b.error_id1 = id + 200, b.error_id2 = id + 300, b.error_id3 = id + 400;
        b.error_text0 = t[0], b.error_text1 = t[1], b.error_text2 = t[2], b.error_text3 = t[3];
        return b;
    };
    rows[1] = row(1, {"a", "b", "c", "d"});
    rows[2] = row(2, {"x", "x", "x", "y"});        // only two different texts
    rows[3] = row(3, {"", "answer3", "", "e"});    // one usable wrong text
    rows[4] = row(4, {"answer4", "p", "q", "r"});  // one reads as the answer
    // Word 5 has a row but its sentence marks no blank; word 6 has no row.
    rows[5] = row(5, {"a", "b", "c", "d"});
    ChallengeDraw d;
    // The rows are captured by reference and handed out as pointers into the map, so `rows` must
    // stay alive and keep its entries while the draw is in use.
    d.blankRow = [&](int id) -> const Data_SentenceBlank* {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    };
    // An empty answer is how a sentence without a blank is reported, which rules word 5 out even
    // though its four wrong texts are usable.
    d.blankAnswer = [](int id) { return id == 5 ? std::string() : "answer" + std::to_string(id); };
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random::seed(seed);
        const auto run = d.draw(ChallengeDraw::kSentenceBlank, {6, 5, 3, 1, 2, 4}, 10);
        // Ten are asked for and three come out: 6 has no row, 5 no blank, and 3 just one usable
        // text, "e". Comparing sets leaves the random order out of it.
        EXPECT_EQ(std::set<int>(run.questionKey.begin(), run.questionKey.end()), (std::set<int>{1, 2, 4}));
        for (int id : run.questionKey) {
            const auto& texts = run.errorTexts.at(id);
            const auto& ids = run.errorIds.at(id);
            // Row 2 is the hard one: three of its four entries are "x", so a draw by entry alone
            // could pick the same text twice.
            EXPECT_NE(texts[0], texts[1]);
            for (size_t k = 0; k < 2; ++k) {
                EXPECT_NE(texts[k], "answer" + std::to_string(id));
                EXPECT_FALSE(texts[k].empty());
                // The id goes with its text: entry k of the row.
                const auto& r = rows.at(id);
                // Undoes the id scheme: for word 2 and id 402, (402 - 2) / 100 - 1 = 3, the entry
                // that holds "y".
                const int entry = (ids[k] - id) / 100 - 1;
                EXPECT_EQ(texts[k], r.GetErrorText(entry));
            }
        }
    }
}

TEST(ChallengeQuizTime, MeaningFiveSecondsBlankThreePerWordAtLeastFifteen) {
    EXPECT_EQ(Challenge_TypeA::kMeaningTenths, 50);
    // Pairs of word count and tenths of a second. Three seconds a word is 30 tenths: 5 words reach
    // 150 exactly, 6 give 180, and anything shorter, even 0, is raised to 150.
    const std::pair<int, int> cases[] = {{1, 150}, {4, 150}, {5, 150}, {6, 180}, {10, 300}, {0, 150}};
    for (auto [words, tenths] : cases) EXPECT_EQ(Challenge_TypeA::BlankTenths(words), tenths) << words;
}

// The flags default to off, which stands for a right answer given without peeking.
std::shared_ptr<Data_EnglishContent> word(int id, bool wrong = false, bool unsure = false, bool peek = false) {
    auto w = std::make_shared<Data_EnglishContent>(id, "w" + std::to_string(id));
    w->is_incorrect = wrong;
    w->is_unsure = unsure;
    w->is_peek = peek;
    return w;
}

TEST(ChallengeResult, AnsweredListGroupsWrongThenPeekedThenRightInAnsweringOrder) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Data_EnglishContent>> answers;
        std::vector<int> order;
    };
    // In the mixed case 2 (wrong) and 5 (unsure) form the first group, 3 and 6 (peeked) the
    // second, 1 and 4 (right) the last, each in answering order.
    const Case cases[] = {
        {"all right", {word(1), word(2), word(3)}, {1, 2, 3}},
        {"all wrong", {word(1, true), word(2, true), word(3, false, true)}, {1, 2, 3}},
        {"mixed", {word(1), word(2, true), word(3, false, false, true), word(4), word(5, false, true), word(6, false, false, true)},
         {2, 5, 3, 6, 1, 4}},
        {"peeked and wrong counts as wrong", {word(1), word(2, true, false, true), word(3, false, false, true)}, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        ChallengeResult::Words list;
        // Words go in one at a time, as answers arrive, so the list has to be in order after each
        // call and not just after a final sort.
        for (const auto& w : c.answers) ChallengeResult::Place(list, w);
        std::vector<int> ids;
        for (const auto& w : list) ids.push_back(w->id);
        EXPECT_EQ(ids, c.order) << c.what;
    }
}

TEST(ChallengeResult, PercentagesAreWholeNumbersFloored) {
    struct Case {
        int correct, answered, percent;
    };
    // 29/50 guards against floating point: 0.58 x 100 falls just under 58 in doubles and would be
    // cut to 57. 14999/15000 must not round up to 100, and 0/0 gives 0 instead of dividing by
    // zero.
    const Case cases[] = {{29, 50, 58}, {53, 100, 53}, {0, 0, 0}, {0, 5, 0}, {1, 3, 33}, {2, 3, 66}, {7, 7, 100},
                          {14999, 15000, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeResult::Percent(c.correct, c.answered), c.percent) << c.correct << "/" << c.answered;
}

std::string key(const std::string& k) { return "[" + k + "]"; }

TEST(ChallengeResult, TitlesByModeAndOutcome) {
    struct Case {
        bool challenge, stop;
        int stars;
        const char* key;
        bool red;
        int shown;
    };
    // A stopped run shows no stars even with three left, and a practice shows none when finished.
    // A challenge that was not stopped is decided by its stars: 0 is a failure, 2 and 3 a success.
    const Case cases[] = {
        {true, true, 3, "挑戰中斷", true, 0},   {true, false, 0, "挑戰失敗", true, 0},
        {true, false, 2, "挑戰成功", false, 2}, {true, false, 3, "挑戰成功", false, 3},
        {false, true, 3, "練習中斷", true, 0},  {false, false, 3, "練習完成", false, 0},
    };
    for (const auto& c : cases) {
        const auto t = ChallengeResult::TitleFor(c.challenge, c.stop, c.stars);
        EXPECT_EQ(t.key, c.key);
        EXPECT_EQ(t.red, c.red) << c.key;
        EXPECT_EQ(t.stars, c.shown) << c.key;
    }
    EXPECT_EQ(ChallengeResult::TitleText({"挑戰成功", false, 3}, key), "<color=#00bfdbff>[挑戰成功]</color>");
    EXPECT_EQ(ChallengeResult::TitleText({"挑戰失敗", true, 0}, key), "<color=#f32e50ff>[挑戰失敗]</color>");
}

TEST(ChallengeResult, ScoreTextsWithTheKoreanColon) {
    struct Case {
        bool challenge, spelling;
        ChallengeResult::Counts counts;
        const char* language;
        const char* text;
    };
    // Counts are answered, correct, peeked. Korean takes a plain colon and a space, the other
    // languages here a full-width colon. The peeked line needs a spelling practice and a count
    // above 0. In the large case 1100/1200 is 91.67, floored to 91, and both numbers get thousands
    // separators.
    const Case cases[] = {
        {true, false, {10, 9, 0}, "zh-TW", "[答對]：9 [題]"},
        {true, false, {10, 9, 0}, "ko", "[答對]: 9 [題]"},
        {false, false, {50, 29, 0}, "zh", "[答對]：29/50 (58%)"},
        {false, false, {50, 29, 0}, "ko", "[答對]: 29/50 (58%)"},
        {false, false, {0, 0, 0}, "ja", "[答對]：0/0 (0%)"},
        {false, false, {1200, 1100, 0}, "zh-TW", "[答對]：1,100/1,200 (91%)"},
        {false, true, {5, 4, 2}, "zh-TW", "[答對]：4/5 (80%)\n<color=#7AAE1F>([偷看後答對]：2)</color>"},
        {false, true, {5, 4, 2}, "ko", "[答對]: 4/5 (80%)\n<color=#7AAE1F>([偷看後答對]: 2)</color>"},
        {false, true, {5, 4, 0}, "ko", "[答對]: 4/5 (80%)"},
        {true, true, {5, 4, 2}, "zh-TW", "[答對]：4 [題]"},  // a challenge never peeks
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeResult::ScoreText(c.challenge, c.spelling, c.counts, c.language, key), c.text) << c.text;
}

TEST(ChallengeResult, CountsAndTheStartScreensCountText) {
    // One word of each kind: wrong, unsure, peeked and right. The peeked word counts as correct
    // too, which makes 2 of 4.
    ChallengeResult::Words list{word(1, true), word(2, false, true), word(3, false, false, true), word(4)};
    const auto c = ChallengeResult::Count(list);
    EXPECT_EQ(c.answered, 4);
    EXPECT_EQ(c.correct, 2);
    EXPECT_EQ(c.peeked, 1);
    EXPECT_EQ(ChallengeResult::CountText(12, 15, key), "12[題]");
    // The "all" note appears when the chosen count equals the total, which also holds for 0 of 0.
    EXPECT_EQ(ChallengeResult::CountText(15, 15, key), "15[題]<size=59><color=#00000055> ([全部])</color></size>");
    EXPECT_EQ(ChallengeResult::CountText(0, 0, key), "0[題]<size=59><color=#00000055> ([全部])</color></size>");
    EXPECT_EQ(ChallengeResult::CountText(15000, 15000, key).substr(0, 6), "15,000");
    EXPECT_EQ(Challenge_TypeA::NumText(3, 1200), "3<size=70>/1,200</size>");
}

}  // namespace
