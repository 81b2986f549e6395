// The rules of the turtles' word games: the day's content kept on the
// record (validated, kept all day, chosen anew after midnight or when it does
// not parse), the questions built from it and the win that counts a word as
// learned.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "PetGamesFixture.h"
#include "app/pets/DailyContent.h"
#include "app/pets/IdiomQuestion.h"
#include "app/pets/PartQuestion.h"
#include "app/pets/SpellingWord.h"
#include "engine/core/DateTime.h"

using pets_games_test::PetGamesTest;

namespace {

TEST(DailyContent, OnlyWordIdsOfTheRightCountParse) {
    using Ids = std::optional<std::vector<int32_t>>;
    struct Case {
        const char* text;
        size_t count;
        Ids expected;
    };
    const Case cases[] = {
        {"12", 1, std::vector<int32_t>{12}},
        {"0", 1, std::vector<int32_t>{0}},
        {"14999", 1, std::vector<int32_t>{14999}},
        {"00042", 1, std::vector<int32_t>{42}},
        {"256,413,255,818,822,473", 6, std::vector<int32_t>{256, 413, 255, 818, 822, 473}},
        {"", 1, std::nullopt},
        {"15000", 1, std::nullopt},   // past the last word
        {"123456", 1, std::nullopt},  // no word id is that long
        {"99999999999999999999", 1, std::nullopt},
        {"-1", 1, std::nullopt},
        {"+1", 1, std::nullopt},
        {" 12", 1, std::nullopt},
        {"12 ", 1, std::nullopt},
        {"12a", 1, std::nullopt},
        {"0x1f", 1, std::nullopt},
        {"12,", 1, std::nullopt},
        {",12", 1, std::nullopt},
        {"1,,2", 6, std::nullopt},
        {"1,2", 1, std::nullopt},        // two where one is kept
        {"1,2,3,4,5", 6, std::nullopt},  // five where six are
        {"1,2,3,4,5,6,7", 6, std::nullopt},
        {"1.5", 1, std::nullopt},
        {"1); DROP TABLE PetDataRecord; --", 1, std::nullopt},
        {"3' OR '1'='1", 1, std::nullopt},
        {"１２", 1, std::nullopt},  // full-width digits
    };
    for (const Case& c : cases) EXPECT_EQ(DailyContent::Parse(c.text, c.count), c.expected) << '"' << c.text << '"';
}

TEST_F(PetGamesTest, TheDaysContentIsKeptAllDayAndChosenAgainAfterMidnight) {
    // 17:00 local on 17 March.
    Data_Pet p = pet(Data_Pet::Pet_Spelling);
    int picks = 0;
    std::string next = "7";
    auto pick = [&] {
        ++picks;
        return next;
    };
    EXPECT_EQ(DailyContent::Today(p, 1, pick), std::vector<int32_t>{7});
    EXPECT_EQ(picks, 1);
    Data_Pet back = stored(Data_Pet::Pet_Spelling);
    EXPECT_EQ(back.content, "7");
    EXPECT_EQ(back.content_timestamp, now());

    next = "8";
    clock->advance(6 * 3600 + 59 * 60);  // 23:59 the same day
    EXPECT_EQ(DailyContent::Today(back, 1, pick), std::vector<int32_t>{7});
    EXPECT_EQ(picks, 1);
    clock->advance(60);  // midnight
    EXPECT_EQ(DailyContent::Today(back, 1, pick), std::vector<int32_t>{8});
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(stored(Data_Pet::Pet_Spelling).content, "8");
}

TEST_F(PetGamesTest, StoredContentThatIsNotWordIdsIsDroppedAndChosenAgain) {
    // Rows a restore or a sync brought, stamped today.
    const char* bad[] = {"", "abc", "1,2", "15000", "7); DELETE FROM LearningRecord; --", "'", "12,"};
    learning(5, 1, 0);
    for (const char* content : bad) {
        Data_Pet p = pet(Data_Pet::Pet_Sentence, content, now());
        int picks = 0;
        const auto ids = DailyContent::Today(p, 1, [&] {
            ++picks;
            return std::string("42");
        });
        EXPECT_EQ(ids, std::vector<int32_t>{42}) << content;
        EXPECT_EQ(picks, 1) << content;
        EXPECT_EQ(stored(Data_Pet::Pet_Sentence).content, "42") << content;
    }
    // The text never reached a statement as SQL.
    EXPECT_EQ(learnTime(5), 0);
    // A pick that is not ids itself (it never should be) is refused, not stored.
    Data_Pet p = pet(Data_Pet::Pet_Part, "", 0);
    EXPECT_TRUE(DailyContent::Today(p, 6, [] { return std::string("1,2,x"); }).empty());
    EXPECT_EQ(stored(Data_Pet::Pet_Part).content, "");
}

TEST(IdiomQuestion, ThreeDrawsPlaceTheAnswersTopToBottom) {
    EXPECT_EQ(IdiomQuestion::Order(0), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(IdiomQuestion::Order(1), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(IdiomQuestion::Order(2), (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(IdiomQuestion::Places(false), (std::array<float, 3>{125, -125, -375}));
    EXPECT_EQ(IdiomQuestion::Places(true), (std::array<float, 3>{65, -185, -435}));
}

TEST_F(PetGamesTest, TheSentenceWordIsAStudiedWordElseTheOrchardsOwnPick) {
    struct Case {
        std::vector<std::pair<int, int64_t>> rows;  // id, learn time
        std::set<int> allowed;
    };
    const Case cases[] = {
        {{}, {0}},                                        // no row: the orchard's first word
        {{{17, 0}, {30, 0}}, {17, 30}},                   // only starred words: the orchard's rows
        {{{17, 0}, {30, 0}, {42, 1000}}, {42}},           // a studied word goes first
        {{{42, 1000}, {99, 2000}, {1500, 9}}, {42, 99}},  // never another orchard's
    };
    for (const Case& c : cases) {
        exec("DELETE FROM LearningRecord");
        for (auto [id, t] : c.rows) learning(id, t ? 0 : 1, t);
        for (int round = 0; round < 8; ++round) {
            Data_Pet p = pet(Data_Pet::Pet_Sentence);
            const auto q = IdiomQuestion::Make(p);
            ASSERT_TRUE(q);
            const int id = q->words[0].id;
            EXPECT_TRUE(c.allowed.count(id)) << id;
            EXPECT_EQ(stored(Data_Pet::Pet_Sentence).content, std::to_string(id));
            EXPECT_EQ(q->sentence, "I like <color=#67D5DE>______</color> a lot");
            EXPECT_EQ(q->answers[0], "w" + std::to_string(id));
            // Two different wrong answers of the word's sentence blank, each with its word.
            std::set<std::string> wrong{q->answers[1], q->answers[2]};
            EXPECT_EQ(wrong.size(), 2u);
            for (int k : {1, 2}) {
                const std::string& a = q->answers[size_t(k)];
                const int offset = q->words[size_t(k)].id - id;
                ASSERT_GE(offset, 1);
                ASSERT_LE(offset, 4);
                EXPECT_EQ(a, std::string(1, "xyzv"[offset - 1]) + std::to_string(id));
            }
        }
    }
}

TEST_F(PetGamesTest, AKeptSentenceWordWithoutABlankGivesWayToANewPick) {
    learning(42, 0, 1000);
    writeContent("DELETE FROM SentenceBlank WHERE id = 150");
    Data_Pet p = pet(Data_Pet::Pet_Sentence, "150", now());
    const auto q = IdiomQuestion::Make(p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->words[0].id, 42);
    EXPECT_EQ(stored(Data_Pet::Pet_Sentence).content, "42");
    // Nothing in the orchard can make a question: none is shown.
    writeContent("DELETE FROM SentenceBlank");
    Data_Pet again = pet(Data_Pet::Pet_Sentence, "42", now());
    EXPECT_FALSE(IdiomQuestion::Make(again));
}

TEST_F(PetGamesTest, TheIdiomOfTheDayAsksTheMeaningsOfItsPlot) {
    // 17 March is day 76: (76 + 0 - 1) mod 1000 = 75, past the 50 idioms
    // stored here, so no row comes: no question.
    Data_Pet p = pet(Data_Pet::Pet_Idiom);
    EXPECT_FALSE(IdiomQuestion::Make(p));
    clock->setUnixSeconds(static_cast<double>(engine::DateTime{2026, 1, 20, 4, 0, 0}.toEpochSeconds()));
    const auto q = IdiomQuestion::Make(p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->words[0].id, 14019);
    EXPECT_FALSE(q->isSentence());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(q->answers[k], "m" + std::to_string(q->words[k].id));
    // The idioms store nothing on the record.
    EXPECT_EQ(stored(Data_Pet::Pet_Idiom).content, "");
}

TEST_F(PetGamesTest, AWinCountsTheWordLearnedInOneActAndLogsLearnOnce) {
    learning(42, 1, 0);
    Data_EnglishContent w = *DataBaseScript::GetEnglishContentWithId("42");
    ASSERT_FALSE(w.is_learned());
    ASSERT_TRUE(IdiomQuestion::Win(w));
    EXPECT_EQ(learnTime(42), now());
    EXPECT_EQ(hooks->events, std::vector<std::string>{"learn"});
    clock->advance(100);
    ASSERT_TRUE(IdiomQuestion::Win(w));
    EXPECT_EQ(learnTime(42), now());
    EXPECT_EQ(hooks->events, std::vector<std::string>{"learn"});
    // A word with no learning row gets one.
    Data_EnglishContent fresh = *DataBaseScript::GetEnglishContentWithId("43");
    ASSERT_TRUE(IdiomQuestion::Win(fresh));
    EXPECT_EQ(learnTime(43), now());
}

TEST_F(PetGamesTest, ThePartOfSpeechQuestionKeepsItsSixWordsForTheDay) {
    Data_Pet p = pet(Data_Pet::Pet_Part);
    const auto q = PartQuestion::Make(p);
    ASSERT_TRUE(q);
    const std::string pos = q->pos();
    EXPECT_EQ(q->words[1].one_pos(), pos);
    for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(q->words[i].ContainsPos(pos)) << i;
    EXPECT_EQ(q->words[2].one_pos(), q->words[3].one_pos());
    EXPECT_EQ(q->words[4].one_pos(), q->words[5].one_pos());
    EXPECT_NE(q->words[2].one_pos(), q->words[4].one_pos());
    const std::string name = pos == "n." ? "名詞" : pos == "v." ? "動詞" : "形容詞";
    EXPECT_EQ(q->QuestionText(), "哪一組的兩個字都是" + name + "（" + pos + "）？");
    EXPECT_EQ(q->PairText(1), q->words[2].word + ", " + q->words[3].word);
    const std::string content = stored(Data_Pet::Pet_Part).content;
    ASSERT_TRUE(DailyContent::Parse(content, 6));
    // Opened again the same day: the same six words.
    Data_Pet again = stored(Data_Pet::Pet_Part);
    const auto q2 = PartQuestion::Make(again);
    ASSERT_TRUE(q2);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(q2->words[i].id, q->words[i].id);
    EXPECT_EQ(stored(Data_Pet::Pet_Part).content, content);
}

TEST_F(PetGamesTest, PartOfSpeechIdsWithoutWordsGiveWayToANewPick) {
    // Valid ids, but no such words in the content: chosen again.
    Data_Pet p = pet(Data_Pet::Pet_Part, "9000,9001,9002,9003,9004,9005", now());
    const auto q = PartQuestion::Make(p);
    ASSERT_TRUE(q);
    EXPECT_LT(q->words[0].id, 200);
    EXPECT_NE(stored(Data_Pet::Pet_Part).content, "9000,9001,9002,9003,9004,9005");
    // Every name the table gives has its term.
    for (const auto& [abbr, key] : PartQuestion::PosDict())
        EXPECT_FALSE(engine::Localization::get("ObjectInScene/" + key).empty()) << abbr;
    EXPECT_EQ(PartQuestion::NameKey("x."), "");
}

TEST_F(PetGamesTest, TheSpellingWordIsTheDaysStudiedWordWithItsMask) {
    learning(42, 0, 1000);
    Data_Pet p = pet(Data_Pet::Pet_Spelling);
    const auto w = SpellingWord::Make(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->word.id, 42);
    EXPECT_EQ(w->letters, "w42");
    EXPECT_EQ(w->mask, "w__");
    EXPECT_FALSE(w->solvedAtOnce());
    EXPECT_EQ(stored(Data_Pet::Pet_Spelling).content, "42");
    // A word whose mask leaves nothing to type is solved as it stands.
    Data_EnglishContent a(7, "A.");
    EXPECT_TRUE(SpellingWord::Of(a).solvedAtOnce());
    EXPECT_FALSE(SpellingWord::Of(Data_EnglishContent(8, "a")).solvedAtOnce());
}

}  // namespace
