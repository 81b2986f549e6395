/*
 * Drives sessions through CourseFlow without a window. Open chooses the first state: the
 * questions, the start screen of the last watering, or the word list in Look mode. While questions
 * are asked, a card is answered and MoveQuestionSetContainer brings the next; after the last one
 * the session is saved and the word list appears. Next leads to the result and End closes the
 * flow, while Quit leaves the questions without saving.
 */
#include "LearningFixture.h"

#include "app/core/Data_Stats.h"
#include "app/learning/CourseFlow.h"

namespace learning_test {
namespace {

using store_test::kStart;

class CourseFlowTest : public LearningTest {
protected:
    CourseFlow flow;

    // Answers as a learner reading the card would: the first question of each
    // word at a position in `wrong` is missed, everything else right.
    void answerAll(const std::set<int>& wrong) {
        // Holds word ids, not positions, because cards identify their question by word.
        std::set<int32_t> missing;
        for (int i : wrong) missing.insert(flow.session()->questionAnswerList()[static_cast<size_t>(i)].id);
        int guard = 0;
        while (flow.state() == CourseFlow::State::Questioning) {
            // A missed question comes back, so the loop has no fixed length; the limit stops a
            // session that never ends. A failed ASSERT returns from this helper only, and the
            // calling test goes on.
            ASSERT_LT(++guard, 200);
            QuestionCard& card = flow.card();
            if (card.isLearnCard()) {
                card.NextTap();
            } else if (missing.erase(card.wordId())) {
                // The condition has just erased the id, so the word is missed once and answered
                // right when it returns. Learn cards are handled before this and use up no miss.
                card.WrongTap();
                card.NextTap();
            } else {
                ASSERT_EQ(card.CorrectTap(), QuestionCard::Outcome::RightFirstTry);
            }
            flow.MoveQuestionSetContainer();
        }
    }
};

TEST_F(CourseFlowTest, SowThenWaterAfterTheDeadline) {
    Data_Plot p = plot(0, Data_Plot::Brown, 0);
    flow.Open(Constants::LearnType_Seed, p);
    ASSERT_EQ(flow.state(), CourseFlow::State::Questioning);
    EXPECT_EQ(flow.session()->total_question_number(), 25);
    answerAll({});
    ASSERT_EQ(flow.state(), CourseFlow::State::WordList);
    EXPECT_EQ(count("LearningRecord"), 10);  // saved before the word list
    flow.Next();
    EXPECT_EQ(flow.end()->ProcessResultText().score, 100);
    flow.End();
    EXPECT_EQ(flow.state(), CourseFlow::State::Closed);
    EXPECT_EQ(plotRow(0), (std::vector<int64_t>{Data_Plot::Green, 1, kStart + 43200, 1}));

    // Away past the deadline: the orchard dries the plot.
    clock->advance(43200 + 600);
    const int64_t later = kStart + 43200 + 600;
    ASSERT_TRUE(p.CheckAndUpdate(later));
    ASSERT_EQ(p.status, Data_Plot::Yellow);
    flow.Open(Constants::LearnType_Water, p);
    EXPECT_EQ(flow.session()->total_question_number(), 20);
    answerAll({2, 7});
    flow.Next();
    flow.End();
    // The wait counts from the second session, not from the old deadline: 82800 * 8/10 = 66240
    // seconds after later.
    EXPECT_EQ(plotRow(0), (std::vector<int64_t>{Data_Plot::Green, 2, later + 82800 * 8 / 10, 1}));
    for (const auto& w : flow.session()->questionAnswerList()) {
        const bool missed = w.id == flow.session()->questionAnswerList()[2].id ||
                            w.id == flow.session()->questionAnswerList()[7].id;
        // Each word was asked at least twice but is counted once. The sowing before it added
        // nothing to the counters.
        EXPECT_EQ(learningRow(w.id), (std::vector<int64_t>{0, missed ? 0 : 1, missed ? 1 : 0, 0, later}));
    }
    // Two study days, each marked once (05:10 the next morning).
    EXPECT_EQ(userValue("loginDays"), "010101011");
    EXPECT_EQ(learn->doses, 2);
    EXPECT_EQ(count("StatsDataRecord"), 2);
    Data_Stats today = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(today);
    // The second day holds only the watering, with 8 words right and 2 wrong; the sowing stays in
    // the row of the day before.
    EXPECT_EQ(today, (Data_Stats{20260318, 0, 1, 0, 0, 1, 8, 2, 0}));
}

TEST_F(CourseFlowTest, LastWateringWaitsForStartAndQuittingSavesNothing) {
    Data_Plot p = plot(3, Data_Plot::Yellow, 6, kStart - 10);
    flow.Open(Constants::LearnType_Water, p);
    EXPECT_EQ(flow.state(), CourseFlow::State::StartScreen);
    flow.MoveQuestionSetContainer();  // no card before Start
    EXPECT_EQ(flow.state(), CourseFlow::State::StartScreen);
    flow.Start();
    EXPECT_EQ(flow.state(), CourseFlow::State::Questioning);
    // One right answer is given before Quit, so the empty tables below show that a started session
    // is dropped as a whole.
    flow.card().CorrectTap();
    flow.MoveQuestionSetContainer();
    EXPECT_EQ(flow.currentContainerIndex(), 1);
    flow.Quit();
    EXPECT_EQ(flow.state(), CourseFlow::State::Closed);
    EXPECT_EQ(learn->closes, 1);
    EXPECT_EQ(count("LearningRecord"), 0);
    EXPECT_EQ(count("StatsDataRecord"), 0);
    EXPECT_EQ(p.status, Data_Plot::Yellow);
    EXPECT_FALSE(CourseFlow::UsesStartScreen(Constants::LearnType_Seed, 0));
    EXPECT_FALSE(CourseFlow::UsesStartScreen(Constants::LearnType_Review, 7));
}

TEST_F(CourseFlowTest, NoListeningLeavesNoListeningQuestion) {
    Data_Plot p = plot(4, Data_Plot::Yellow, 5, kStart - 10);
    flow.Open(Constants::LearnType_Water, p);
    // The loop has no limit of its own and relies on the level 5 plans, which hold 14 listening
    // questions among their 20.
    while (!CoursePlan::IsListening(flow.card().question().type)) {
        flow.card().CorrectTap();
        flow.MoveQuestionSetContainer();
    }
    flow.NoListeningDo();
    // Both the waiting questions and the card already on display must be converted.
    for (const auto& q : flow.session()->queue()) EXPECT_FALSE(CoursePlan::IsListening(q.type));
    EXPECT_FALSE(CoursePlan::IsListening(flow.card().question().type));
    answerAll({});
    EXPECT_EQ(flow.state(), CourseFlow::State::WordList);
    flow.Quit();  // the close button is gone after the questions
    EXPECT_EQ(flow.state(), CourseFlow::State::WordList);
}

TEST_F(CourseFlowTest, LookModeShowsTheListAndChangesNothing) {
    Data_Plot p = plot(2, Data_Plot::Green, 2, kStart + 100);
    flow.Open(Constants::LearnType_Look, p);
    EXPECT_EQ(flow.state(), CourseFlow::State::WordList);
    flow.Next();
    // Look mode has no result page, so Next changes nothing and only End leaves the list.
    EXPECT_EQ(flow.state(), CourseFlow::State::WordList);
    flow.End();
    EXPECT_EQ(flow.state(), CourseFlow::State::Closed);
    EXPECT_EQ(count("LearningRecord"), 0);
    EXPECT_TRUE(plotRow(2).empty());
}

TEST_F(CourseFlowTest, MusicSwitchIsKeptAndCoversApplyToEveryWord) {
    // Records the level and duration of each fade so that the test can compare them.
    struct Music : FakeLearningHooks {
        std::vector<std::pair<float, float>> fades;
        void fadeMusic(float v, float d) override { fades.emplace_back(v, d); }
    };
    auto music = std::make_shared<Music>();
    // Replaces the hooks the fixture installed; it has to happen before the first switch for the
    // fades to be recorded.
    learning_test::provideLearning(*engine, music, core);
    GameManager::volume_music = 0.5f;
    CourseFlow::SetCourseMusic(false);
    EXPECT_FALSE(GameManager::courseMusic);
    EXPECT_EQ(userValue("courseMusic"), "0");
    CourseFlow::SetCourseMusic(true);
    EXPECT_TRUE(GameManager::courseMusic);
    EXPECT_EQ(userValue("courseMusic"), "1");
    EXPECT_EQ(music->fades, (std::vector<std::pair<float, float>>{{0.0f, 0.1f}, {0.3f, 0.2f}}))
        << "the level is a fraction of the music volume (0.5 here), applied once by the sound manager";

    Data_Plot p = plot(2, Data_Plot::Green, 2, kStart + 100);
    flow.Open(Constants::LearnType_Look, p);
    flow.SetCovers(true, false);
    for (const auto& w : flow.session()->questionAnswerList()) {
        EXPECT_TRUE(w.english_cover_status);
        EXPECT_FALSE(w.chinese_cover_status);
    }
}

}  // namespace
}  // namespace learning_test
