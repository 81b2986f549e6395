#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/learning/QuestionCard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

std::vector<Data_EnglishContent> words(int n) {
    std::vector<Data_EnglishContent> list;
    for (int i = 0; i < n; ++i) list.emplace_back(100 + i, "w" + std::to_string(i));
    return list;
}

// Answers the head question right (or a learn card with Next); returns it.
CourseQuestion answerRight(CourseSession& s, QuestionCard& card) {
    const auto q = s.SetUpQuestionSet();
    EXPECT_TRUE(q.has_value());
    EXPECT_TRUE(card.SetData(*q, s));
    if (q->type == CoursePlan::TypeA) EXPECT_EQ(card.NextTap(), QuestionCard::Outcome::MovesOn);
    else EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::RightFirstTry);
    return *q;
}

TEST(CourseSession, EachSlotStandsForOneWordAndSessionsRemapAtRandom) {
    engine::Random::seed(7);
    std::set<std::vector<int32_t>> orders;
    for (int round = 0; round < 6; ++round) {
        CourseSession s(Constants::LearnType_Seed, 0, words(10));
        s.SetUpQuestionKeyAndType();
        ASSERT_EQ(s.total_question_number(), 25);
        EXPECT_EQ(s.ProgressText(), "0<size=50>/25</size>");
        std::map<char, int32_t> slotWord;
        const auto plan = CoursePlan::seed_pattern;
        std::vector<int32_t> order;
        for (size_t i = 0; i < s.queue().size(); ++i) {
            const char slot = plan[2 * i];
            EXPECT_EQ(s.queue()[i].type, static_cast<char16_t>(plan[2 * i + 1]));
            auto [it, fresh] = slotWord.emplace(slot, s.queue()[i].wordId);
            EXPECT_EQ(it->second, s.queue()[i].wordId) << "slot " << slot;
            if (fresh) order.push_back(s.queue()[i].wordId);
        }
        std::set<int32_t> distinct(order.begin(), order.end());
        EXPECT_EQ(distinct.size(), 10u);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(CourseSession, MissedQuestionsComeBackAtTheEndUntilAnsweredRight) {
    CourseSession s(Constants::LearnType_Seed, 0, words(10));
    s.SetUpQuestionKeyAndType(CoursePlan::seed_pattern);
    QuestionCard card;
    // Learn cards 0A 1A, then slot 0's B is missed once, slot 1's B is unsure.
    answerRight(s, card);
    answerRight(s, card);
    auto q = *s.SetUpQuestionSet();
    ASSERT_EQ(q.type, CoursePlan::TypeB);
    const int32_t missed = q.wordId;
    card.SetData(q, s);
    EXPECT_EQ(card.WrongTap(), QuestionCard::Outcome::Missed);
    EXPECT_EQ(card.WrongTap(), QuestionCard::Outcome::Ignored);  // one answer per card
    EXPECT_EQ(card.CorrectTap(), QuestionCard::Outcome::MovesOn);
    EXPECT_EQ(s.queue().back(), q);
    q = *s.SetUpQuestionSet();
    const int32_t unsure = q.wordId;
    card.SetData(q, s);
    EXPECT_EQ(card.NotSureTap(), QuestionCard::Outcome::Missed);
    EXPECT_EQ(card.NextTap(), QuestionCard::Outcome::MovesOn);
    EXPECT_EQ(s.correct_question_number(), 2);
    EXPECT_EQ(s.total_question_number(), 25);

    std::map<int32_t, int> asked;
    asked[missed] = 2;  // A and the missed B
    asked[unsure] = 2;
    while (!s.IsQueueEmpty()) ++asked[answerRight(s, card).wordId];
    EXPECT_EQ(s.correct_question_number(), 25);
    EXPECT_FLOAT_EQ(s.ProgressFraction(), 1.0f);
    // Slot 0 is planned A, B, E and slot 1 A, B; each miss adds one repeat.
    EXPECT_EQ(asked[missed], 4);
    EXPECT_EQ(asked[unsure], 3);
    EXPECT_TRUE(s.word(missed)->is_incorrect);
    EXPECT_TRUE(s.word(unsure)->is_unsure);
    EXPECT_FALSE(s.word(unsure)->is_incorrect);
    EXPECT_EQ(s.WrongWords(), 1);
    EXPECT_EQ(s.UnsureWords(), 1);
}

TEST(CourseSession, WrongAndUnsureOnOneWordCountsOnceAsWrong) {
    CourseSession s(Constants::LearnType_Water, 2, words(10));
    s.word(100)->is_incorrect = true;
    s.word(100)->is_unsure = true;
    s.word(101)->is_unsure = true;
    EXPECT_EQ(s.WrongWords(), 1);
    EXPECT_EQ(s.UnsureWords(), 1);
    EXPECT_EQ(s.Mistakes(), 2);
}

TEST(CourseSession, ShortPlotLeavesMissingSlotsOutAndStillEnds) {
    engine::Log::Capture cap;
    CourseSession s(Constants::LearnType_Water, 1, words(3));
    EXPECT_TRUE(cap.contains("3 of 10 words"));
    s.SetUpQuestionKeyAndType(CoursePlan::water_pattern_12[0]);
    EXPECT_EQ(s.total_question_number(), 6);  // two questions for each of three words
    QuestionCard card;
    int guard = 0;
    while (!s.IsQueueEmpty() && ++guard < 100) {
        const auto q = *s.SetUpQuestionSet();
        ASSERT_TRUE(card.SetData(q, s));
        for (int32_t id : {card.wrongId1(), card.wrongId2()}) EXPECT_NE(id, q.wordId);
        card.CorrectTap();
    }
    EXPECT_EQ(s.correct_question_number(), s.total_question_number());
    // A question whose word is gone is left out, not a crash.
    EXPECT_FALSE(card.SetData({999, CoursePlan::TypeB}, s));
}

TEST(CourseSession, NoListeningTurnsQueuedListeningIntoMeaningQuestions) {
    struct Case {
        std::vector<CourseQuestion> queue;
        CourseQuestion current;
        std::vector<CourseQuestion> after;
    };
    const Case cases[] = {
        // F with a B queued for its word becomes C; without, B.
        {{{100, u'F'}, {100, u'B'}, {101, u'E'}}, {102, u'C'},
         {{100, u'C'}, {100, u'B'}, {101, u'B'}, {102, u'C'}}},
        // No listening left: only the current question goes back.
        {{{100, u'B'}}, {101, u'C'}, {{100, u'B'}, {101, u'C'}}},
        // The current listening question is converted too; letters written
        // in this pass do not count as a B for its other entries.
        {{{101, u'F'}}, {101, u'E'}, {{101, u'B'}, {101, u'B'}}},
    };
    for (const auto& c : cases) {
        CourseSession s(Constants::LearnType_Water, 6, words(10));
        s.SetUpQuestionKeyAndType("");
        for (const auto& q : c.queue) s.AppendQuestionKeyAndType(q.wordId, q.type);
        s.SetProgress();
        s.NoListeningDo(c.current);
        EXPECT_EQ(std::vector<CourseQuestion>(s.queue().begin(), s.queue().end()), c.after);
        EXPECT_EQ(s.total_question_number(), 1 + static_cast<int>(c.after.size()));
    }
}

}  // namespace
