/*
 * Checks the question card against a small course session: where the options land, which wrong
 * words are drawn, and what each tap returns. SetData puts a question on the card and starts it
 * afresh, and the taps that follow both change the card and write to the shared session, which
 * keeps the word marks and the correct count. The answer test therefore depends on its order,
 * since marks and counts carry over from one card to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/learning/QuestionCard.h"
#include "engine/core/Random.h"

namespace {

// Ids 0 to 9 match the texts w0 to w9, so an expected text can be built from an id.
CourseSession plot() {
    std::vector<Data_EnglishContent> list;
    for (int i = 0; i < 10; ++i) list.emplace_back(i, "w" + std::to_string(i));
    return CourseSession(Constants::LearnType_Water, 3, std::move(list));
}

TEST(QuestionCard, RowChoicePutsTheRightOptionInEachRow) {
    struct Case {
        int a, right, wrong1, wrong2;
    };
    // The right option takes the chosen row and the wrong ones fill the remaining rows from the
    // top: choice 1 gives 1, 0, 2.
    for (const auto& c : {Case{0, 0, 1, 2}, Case{1, 1, 0, 2}, Case{2, 2, 0, 1}}) {
        const auto r = QuestionCard::RowsFor(c.a);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.wrong1, c.wrong1);
        EXPECT_EQ(r.wrong2, c.wrong2);
    }
}

TEST(QuestionCard, WrongWordsAreTwoOtherWordsOfThePlot) {
    engine::Random::seed(3);
    auto s = plot();
    QuestionCard card;
    for (int round = 0; round < 200; ++round) {
        // 200 rounds over ten words ask each word 20 times, with fresh wrong words drawn for each
        // card.
        const int32_t asked = round % 10;
        ASSERT_TRUE(card.SetData({asked, CoursePlan::TypeC}, s));
        EXPECT_NE(card.wrongId1(), asked);
        EXPECT_NE(card.wrongId2(), asked);
        EXPECT_NE(card.wrongId1(), card.wrongId2());
        EXPECT_GE(card.wrongId1(), 0);
        EXPECT_GE(card.wrongId2(), 0);
        const auto texts = card.OptionTexts();
        // Texts are indexed by option, the right one first and then the two wrong ones, not by row
        // on screen.
        EXPECT_EQ(texts[0], "w" + std::to_string(asked));
        EXPECT_EQ(texts[1], "w" + std::to_string(card.wrongId1()));
    }
}

TEST(QuestionCard, ListeningLabelsAndRecordingsFollowTheRows) {
    auto s = plot();
    QuestionCard card;
    // The asked word in row 2: labels A (top), B (asked), C; sound B plays it.
    ASSERT_TRUE(card.SetData({4, CoursePlan::TypeF}, s, 1));
    auto labels = card.OptionTexts();
    EXPECT_EQ(labels[0], "B");
    EXPECT_EQ(labels[1], "A");
    EXPECT_EQ(labels[2], "C");
    // Sounds are indexed by row, unlike the labels, so the asked word 4 sits at index 1 here.
    const auto sounds = card.TypeFSoundIds();
    EXPECT_EQ(sounds[0], card.wrongId1());
    EXPECT_EQ(sounds[1], 4);
    EXPECT_EQ(sounds[2], card.wrongId2());

    // A right answer leaves the bare letters; a miss appends the words.
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::RightFirstTry);
    EXPECT_EQ(card.OptionTexts()[0], "B");
    ASSERT_TRUE(card.SetData({4, CoursePlan::TypeF}, s, 1));
    EXPECT_EQ(card.WrongTap(), QuestionCard::Outcome::Missed);
    labels = card.OptionTexts();
    EXPECT_EQ(labels[0], "B. w4");
    EXPECT_EQ(labels[1], "A. w" + std::to_string(card.wrongId1()));
    EXPECT_EQ(labels[2], "C. w" + std::to_string(card.wrongId2()));
}

TEST(QuestionCard, AnswersMarkTheWordAndTakeOneAnswerPerCard) {
    auto s = plot();
    s.SetUpQuestionKeyAndType("");
    QuestionCard card;

    card.SetData({1, CoursePlan::TypeB}, s);
    EXPECT_EQ(card.NotSureTap(), QuestionCard::Outcome::Missed);
    EXPECT_TRUE(s.word(1)->is_unsure);
    EXPECT_FALSE(s.word(1)->is_incorrect);
    EXPECT_EQ(card.WrongTap(), QuestionCard::Outcome::Ignored);
    // The right option still moves a missed card on, but the correct count stays at 0.
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::MovesOn);
    EXPECT_EQ(s.correct_question_number(), 0);

    // A later miss on another card marks the same word wrong as well.
    card.SetData({1, CoursePlan::TypeE}, s);
    EXPECT_EQ(card.WrongTap(), QuestionCard::Outcome::Missed);
    EXPECT_TRUE(s.word(1)->is_incorrect);
    EXPECT_EQ(s.queue().size(), 2u);

    // A learn card has no options and counts its Next once.
    card.SetData({2, CoursePlan::TypeA}, s);
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::Ignored);
    EXPECT_EQ(card.NotSureTap(), QuestionCard::Outcome::Ignored);
    EXPECT_EQ(card.NextTap(), QuestionCard::Outcome::MovesOn);
    EXPECT_EQ(card.NextTap(), QuestionCard::Outcome::Ignored);
    // The second Next on the same learn card was ignored, so it added nothing.
    EXPECT_EQ(s.correct_question_number(), 1);

    // Next is not offered before an answer on a quiz card.
    card.SetData({3, CoursePlan::TypeC}, s);
    EXPECT_EQ(card.NextTap(), QuestionCard::Outcome::Ignored);
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::RightFirstTry);
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::Ignored);
    // One from the learn card and one from this first right tap; the repeated tap does not count.
    EXPECT_EQ(s.correct_question_number(), 2);
}

}  // namespace
