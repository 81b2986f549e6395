// The course window on its own (no hub): cards drawn from their rules, the
// listening card's labels, the no-listening switch, the start screen, Look
// mode and leaving without saving.
#include <gtest/gtest.h>

#include "LearningFixture.h"
#include "app/learning/CourseWindow.h"
#include "app/learning/QuestionSetScript.h"
#include "app/learning/ResultParticles.h"
#include "engine/fx/ParticleEmitter.h"
#include "app/orchard/FieldProgressScript.h"
#include "app/sound/SSSParentScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiFactory.h"

using learning_test::LearningTest;

namespace {

// Fixture that builds a real course window on a test canvas and steps the engine by hand, so that
// animations and delays pass in simulated time. Tests tap buttons found by their node paths and
// then check both the nodes on screen and the state of the flow behind them.
class CourseWindowTest : public LearningTest {
protected:
    CourseWindow* w = nullptr;
    // The plot of the open session. It is a member because the window goes on using it after
    // open() returns: the sowing test reads its new status and level from here.
    Data_Plot record;

    void SetUp() override {
        LearningTest::SetUp();
        auto* canvas = engine::ui::UiFactory::canvas("Test");
        w = CourseWindow::build(canvas->node());
        // Whether the learn card's information block is open is shared by all cards and outlives a
        // window, so it is reset before and after each test.
        QuestionSetScript::isOpenInfo() = false;
    }
    void TearDown() override {
        QuestionSetScript::isOpenInfo() = false;
        LearningTest::TearDown();
    }
    // Steps whole frames of 1/60 s and drops any fraction: run(1) makes 60 steps, run(0.2) makes
    // 12.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine->stepManual(1.0 / 60);
    }
    void open(int learnType, int status, int level) {
        record = plot(1, status, level);
        w->Open(learnType, record);
        // One second lets the opening animation finish before a test looks for cards or buttons.
        run(1);
    }
    static void click(engine::Node* n) {
        // Stops before a missing node is used. The ASSERT leaves only this helper, so the test
        // itself continues with a recorded failure.
        ASSERT_NE(n, nullptr);
        n->getComponent<engine::ui::Button>()->click();
    }
    engine::Node* front() const { return w->frontCard()->node(); }
    // Answers the card in front right (Next on a learn card) and waits for the next.
    void answerRight() {
        // The card's own rules tell which row holds the right answer, so the helper works wherever
        // that row was placed.
        const QuestionCard* r = w->frontCard()->rules();
        if (r->isLearnCard()) click(front()->find("Next_Button"));
        else click(front()->find("Option_" + std::to_string(r->rows().right)));
        run(1);
    }
    int count(const std::string& table) { return LearningTest::count(table); }
};

TEST_F(CourseWindowTest, ASowingRunsThroughTheCardsTheWordListAndTheResultToTheEnd) {
    open(Constants::LearnType_Seed, Data_Plot::Brown, 0);
    EXPECT_EQ(w->node()->name(), "course");
    EXPECT_EQ(w->node()->find("ProgressBarImages/progressText")->getComponent<engine::ui::Label>()->text, "0<size=50>/25</size>");
    // The limit of 40 lies above the 25 questions of a sowing and keeps a stuck window from
    // looping forever.
    for (int i = 0; i < 40 && w->flow().state() == CourseFlow::State::Questioning; ++i) {
        EXPECT_TRUE(front()->activeInHierarchy());
        // The window has two cards that take turns as indexes 0 and 1, so 1 minus the current
        // index is the one waiting behind.
        EXPECT_FALSE(w->card(1 - w->flow().currentContainerIndex())->node()->activeSelf())
            << "only the card in front takes taps";
        answerRight();
        // Every step replays the burst at the bar's head; the last one does not.
        engine::Node* burst = w->node()->find("ProgressBarImages/ProgressRound/ProgressExplode");
        ASSERT_NE(burst, nullptr);
        // The running burst is checked after the first answer only; after the last one it must be
        // off, as the word list has taken over.
        if (w->flow().state() == CourseFlow::State::Questioning && i == 0) {
            EXPECT_TRUE(burst->activeSelf());
        }
        if (w->flow().state() == CourseFlow::State::WordList) {
            EXPECT_FALSE(burst->activeSelf());
        }
    }
    ASSERT_EQ(w->flow().state(), CourseFlow::State::WordList);
    EXPECT_EQ(w->node()->find("ProgressBarImages/progressText")->getComponent<engine::ui::Label>()->text,
              "25<size=50>/25</size>");
    EXPECT_EQ(count("LearningRecord"), 10) << "the rows are saved when the questions end";
    EXPECT_FALSE(w->node()->find("Header/CloseButton_Full")->activeSelf());
    EXPECT_EQ(w->wordList()->count(), 10);
    click(w->node()->find("BottomTrans/NextButton"));
    run(1);
    ASSERT_EQ(w->flow().state(), CourseFlow::State::Result);
    EXPECT_EQ(w->resultValues()[0], "100%");
    click(w->node()->find("BottomTrans/EndButton"));
    // The second tap must neither close again nor send a second change notice, which the counts of
    // 1 below confirm.
    click(w->node()->find("BottomTrans/EndButton"));  // a double tap ends once
    EXPECT_EQ(learn->closes, 1);
    EXPECT_EQ(record.status, Data_Plot::Green);
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(learn->changes.size(), 1u);
}

// Stands in for the particle effect and keeps each emission rate in the order it was set. It also
// stores rate_, as the override replaces the setter of the base class.
struct RecordedParticles : ResultParticles {
    std::vector<float> rates;
    void setEmissionRate(float perSecond) override {
        rate_ = perSecond;
        rates.push_back(perSecond);
    }
};

// A first level reached: the step lights up and bursts with "upgrade", the
// values come in after their delays, and the particles rise and ease off.
TEST_F(CourseWindowTest, TheResultPageBurstsThenRevealsAndCelebrates) {
    auto particles = std::make_shared<RecordedParticles>();
    ResultParticles::install(particles);
    open(Constants::LearnType_Seed, Data_Plot::Brown, 0);
    for (int i = 0; i < 40 && w->flow().state() == CourseFlow::State::Questioning; ++i) answerRight();
    ASSERT_EQ(w->flow().state(), CourseFlow::State::WordList);
    // Drops the sounds made while answering, so that only those of the result page are counted.
    learn->effects.clear();
    click(w->node()->find("BottomTrans/NextButton"));
    auto* fps = w->node()->find("ResultTrans/FPS/FieldProgress")->getComponent<FieldProgressScript>();
    ASSERT_NE(fps, nullptr);
    // Times add up from the tap on Next. At 0.65 s the burst is still to come; at 0.8 s its start
    // at 0.7 s has passed.
    run(0.65);
    EXPECT_FALSE(fps->burstShown());
    EXPECT_EQ(std::count(learn->effects.begin(), learn->effects.end(), "upgrade"), 0);
    run(0.15);  // 0.6 s, then the first level's 0.1 s
    EXPECT_TRUE(fps->burstShown());
    EXPECT_EQ(std::count(learn->effects.begin(), learn->effects.end(), "upgrade"), 1);
    const auto alphaOfValue = [&](int i) {
        return w->node()->find("ResultTrans/ResultRow_" + std::to_string(i) + "/Text_ResultValues")->getComponent<engine::ui::Label>()->color.a;
    };
    // Brings the total to 3.0 s, just before the cheer at 3.1 s, so no rate may have been set yet.
    run(3.0 - 0.8);
    EXPECT_TRUE(particles->rates.empty());
    run(0.2);  // 3.1 s in: the turtle cheers and the particles start
    EXPECT_EQ(particles->rates, std::vector<float>{10});
    // 3.2 s have passed and the last value starts at 3.275 s, so it is still fully transparent.
    // The next 0.2 s take the page past that point.
    EXPECT_EQ(alphaOfValue(3), 0.0f) << "the last value starts 1.6 + 1.675 s in";
    run(0.2);
    EXPECT_GT(alphaOfValue(3), 0.0f);
    run(3.0);
    // By 6.4 s the rate has gone down in steps to 0. The final 0 matters, since without it pieces
    // would keep coming.
    EXPECT_EQ(particles->rates, (std::vector<float>{10, 9, 8, 6, 0}));
    // Takes the recorder out again, because the installed particles are shared and would stay in
    // place for later tests.
    ResultParticles::install(nullptr);
}

// The page's own confetti: it starts with the cheer, eases off and stops
// making pieces at 4 s; the last ones have fallen a few seconds later.
TEST_F(CourseWindowTest, TheResultPageConfettiFallsWithTheCheerAndEnds) {
    // Uses the default particles instead of a recorder, so the window's own emitter does the work.
    ResultParticles::install(nullptr);
    open(Constants::LearnType_Seed, Data_Plot::Brown, 0);
    for (int i = 0; i < 40 && w->flow().state() == CourseFlow::State::Questioning; ++i) answerRight();
    ASSERT_EQ(w->flow().state(), CourseFlow::State::WordList);
    click(w->node()->find("BottomTrans/NextButton"));
    auto* fx = w->node()->find("ResultTrans/ResultParticles")->getComponent<engine::fx::ParticleEmitter>();
    ASSERT_NE(fx, nullptr);
    run(3.0);
    EXPECT_EQ(fx->aliveCount(), 0);
    run(1.0);  // the cheer at 3.1 s: ten a second
    // From 3.1 s to 4.0 s ten pieces a second make about nine. The range leaves room for frame
    // rounding and for the rate easing off.
    EXPECT_GE(fx->aliveCount(), 7);
    EXPECT_LE(fx->aliveCount(), 10);
    run(3.0);
    EXPECT_EQ(ResultParticles::get().emissionRate(), 0);
    // The emitter stops before its pieces are gone: at 7 s it makes no new ones, and 4.5 s later
    // the last have disappeared.
    EXPECT_FALSE(fx->emitting());
    run(4.5);
    EXPECT_EQ(fx->aliveCount(), 0);
}

TEST_F(CourseWindowTest, AListeningCardLabelsItsRowsAndNamesTheWordsAfterAMiss) {
    open(Constants::LearnType_Water, Data_Plot::Yellow, 3);
    CourseSession& s = *w->flow().session();
    QuestionSetScript* card = w->frontCard();
    const int32_t asked = s.questionAnswerList()[4].id;
    struct Case {
        const char* answer;
        // Whether the rows show their words after the answer. A right answer leaves the bare
        // letters, while a wrong or unsure one names all three words.
        bool named;
    };
    for (const Case c : {Case{"right", false}, Case{"wrong", true}, Case{"unsure", true}}) {
        SCOPED_TRACE(c.answer);
        QuestionCard rules;
        // The last argument fixes the right answer to row index 1, button B. Without a fixed row
        // the taps below could not be told apart as right and wrong.
        ASSERT_TRUE(rules.SetData({asked, CoursePlan::TypeF}, s, 1));  // the asked word in row 2
        card->SetData(rules, s);
        const char* buttons[3] = {"TypeF_SoundButtonA", "TypeF_SoundButtonB", "TypeF_SoundButtonC"};
        auto* b = card->node()->find(std::string("QuestionTypeF_GO/") + buttons[1])->getComponent<SSSParentScript>();
        ASSERT_TRUE(b->gate().binding());
        EXPECT_EQ(b->gate().binding()->soundString, std::to_string(asked)) << "sound B plays the asked word";
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(card->optionText(row)->text, std::string(1, char('A' + row)));
        // Row 1 holds the asked word, so tapping row 0 is a sure miss.
        if (std::string(c.answer) == "right") card->OptionTap(1);
        else if (std::string(c.answer) == "wrong") card->OptionTap(0);
        else card->NotSureDo();
        // The wrong words fill the rows around the asked one: first wrong word, asked word, second
        // wrong word. After a miss the label of row 0 reads "A. " followed by its word.
        const std::array<int32_t, 3> ids{rules.wrongId1(), asked, rules.wrongId2()};
        for (int row = 0; row < 3; ++row) {
            const std::string letter(1, char('A' + row));
            EXPECT_EQ(card->optionText(row)->text, c.named ? letter + ". " + s.word(ids[size_t(row)])->word : letter);
        }
        // The Next button appears only after a miss, when the learner needs time to read the
        // words.
        EXPECT_EQ(card->node()->find("Next_Button")->activeSelf(), c.named);
        EXPECT_TRUE(card->node()->find("QuestionTypeF_GO/TypeF_EnglishText")->activeSelf()) << "the word shows";
    }
}

TEST_F(CourseWindowTest, NoListeningTurnsTheQueuedListeningQuestionsIntoSilentOnes) {
    open(Constants::LearnType_Water, Data_Plot::Yellow, 5);
    CourseSession& s = *w->flow().session();
    // Answers until a listening card is in front. Level 5 plans have 20 questions, 14 of them
    // listening, so 30 steps are more than enough.
    for (int i = 0; i < 30 && !CoursePlan::IsListening(w->frontCard()->rules()->question().type); ++i) answerRight();
    ASSERT_TRUE(CoursePlan::IsListening(w->frontCard()->rules()->question().type));
    EXPECT_TRUE(w->node()->find("TurtleStage/NoListeningButton")->activeSelf());
    // Taken before the switch, because the total is worked out anew as answered questions plus
    // waiting ones plus the card in front.
    const int done = s.correct_question_number();
    w->NoListeningDo();
    run(1);
    EXPECT_FALSE(CoursePlan::IsListening(w->frontCard()->rules()->question().type));
    for (const auto& q : s.queue()) EXPECT_FALSE(CoursePlan::IsListening(q.type));
    EXPECT_EQ(s.total_question_number(), done + int(s.queue().size()) + 1) << "the card in front counts too";
    // The button has no use once the card in front is silent, so it must go away with the switch.
    EXPECT_FALSE(w->node()->find("TurtleStage/NoListeningButton")->activeSelf());
}

TEST_F(CourseWindowTest, TheLastWateringWaitsOnItsStartScreen) {
    open(Constants::LearnType_Water, Data_Plot::Yellow, 6);
    EXPECT_TRUE(w->node()->find("StartScreenTrans")->activeSelf());
    // The card stays hidden until Start is tapped, so no answer can be given before the session
    // begins.
    EXPECT_FALSE(w->card(0)->node()->activeSelf());
    click(w->node()->find("StartScreenTrans/StartButton"));
    run(1.5);
    EXPECT_EQ(w->flow().state(), CourseFlow::State::Questioning);
    EXPECT_TRUE(front()->activeInHierarchy());
    EXPECT_NE(w->frontCard()->rules(), nullptr);
}

TEST_F(CourseWindowTest, LookModeAndLeavingASessionSaveNothing) {
    struct Case {
        int learnType, status, rows;
    };
    // The list of a brown plot starts with a notice row named "Alert", which makes 1 + 10 = 11
    // rows; a green plot shows just its ten words. The watering never reaches a list, so its 0 is
    // not checked.
    for (const Case c : {Case{Constants::LearnType_Look, Data_Plot::Brown, 11},
                         Case{Constants::LearnType_Look, Data_Plot::Green, 10},
                         Case{Constants::LearnType_Water, Data_Plot::Yellow, 0}}) {
        SCOPED_TRACE(c.status);
        // The window and the fake hooks are used again in each case, so the count starts over.
        learn->closes = 0;
        open(c.learnType, c.status, 2);
        if (c.learnType == Constants::LearnType_Look) {
            EXPECT_EQ(w->flow().state(), CourseFlow::State::WordList);
            EXPECT_EQ(w->wordList()->count(), c.rows);
            engine::Node* first = w->wordList()->rowFor(0);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->name() == "Alert", c.status == Data_Plot::Brown);
        } else {
            // One answer makes this a session already under way; closing it must still save
            // nothing.
            answerRight();
        }
        click(w->node()->find("Header/CloseButton_Full"));
        EXPECT_EQ(learn->closes, 1);
        EXPECT_EQ(count("LearningRecord"), 0);
        EXPECT_EQ(record.status, c.status);
        EXPECT_TRUE(learn->changes.empty());
    }
}

TEST_F(CourseWindowTest, TheLearnCardsInformationBlockStaysAsTheLearnerLeftIt) {
    open(Constants::LearnType_Seed, Data_Plot::Brown, 0);
    ASSERT_TRUE(w->frontCard()->rules()->isLearnCard());
    // Closed at first because SetUp reset the shared flag.
    EXPECT_FALSE(front()->find("QuestionTypeA_Sentence_GO/TypeA_Sentence_SampleGO")->activeSelf());
    click(front()->find("QuestionTypeA_Sentence_GO/TypeA_Sentence_openInfoButtonGO"));
    EXPECT_TRUE(front()->find("QuestionTypeA_Sentence_GO/TypeA_Sentence_SampleGO")->activeSelf());
    // The sowing plan starts with two learn cards for different words. The second one is shown on
    // the other card object, so the open block proves that the state is shared and not kept by the
    // card.
    answerRight();  // the second learn card
    ASSERT_TRUE(w->frontCard()->rules()->isLearnCard());
    EXPECT_TRUE(front()->find("QuestionTypeA_Sentence_GO/TypeA_Sentence_SampleGO")->activeSelf());
}

}  // namespace

namespace {

TEST_F(CourseWindowTest, AWordRowOpensTheDetailAtItsWordAndItsCoversHideTheirText) {
    // Hooks that keep the ids and the starting word passed to the word detail instead of opening
    // it.
    struct Detail : learning_test::FakeLearningHooks {
        std::vector<int32_t> ids;
        int32_t start = -1;
        void openWordDetail(const WordRefs& words, int32_t startId, int fromType) override {
            ids.clear();
            for (const auto& w : words) ids.push_back(w->id);
            start = startId;
            EXPECT_EQ(fromType, 0);
        }
    };
    auto detail = std::make_shared<Detail>();
    // Must come before open(), so that the tap on a row reaches these hooks.
    learning_test::provideLearning(*engine, detail, core);
    open(Constants::LearnType_Look, Data_Plot::Brown, 0);
    engine::Node* row = w->wordList()->rowFor(2);  // the notice is row 0
    ASSERT_NE(row, nullptr);
    // Row 2 shows the word at index 1, as the notice takes row 0. It is a reference into the
    // session's list, so the cover changes made by the taps below can be read through it.
    const Data_EnglishContent& word = w->flow().session()->questionAnswerList()[1];
    EXPECT_EQ(row->find("EnglishText")->getComponent<engine::ui::Label>()->text, word.word);
    click(row);
    EXPECT_EQ(detail->start, word.id);
    EXPECT_EQ(detail->ids.size(), 10u) << "the notice is left out";
    click(row->find("englishCoverButton"));
    EXPECT_TRUE(word.english_cover_status);
    run(0.5);
    // A horizontal scale of 1 means that the white cover lies fully over the text, 0 that it is
    // gone. The half second before this lets it grow.
    EXPECT_FLOAT_EQ(row->find("englishCoverButton/whiteCover")->localScale.x, 1.0f);
    // The list's switch shows every English word again.
    w->node()->find("WordListTrans/CoverToggles/EnglishToggle")->getComponent<engine::ui::Toggle>()->setIsOn(false);
    // Ending with the switch on clears the cover that the row's own button had set.
    w->node()->find("WordListTrans/CoverToggles/EnglishToggle")->getComponent<engine::ui::Toggle>()->setIsOn(true);
    EXPECT_FALSE(word.english_cover_status);
    run(0.1);  // the shown rows are drawn again on the next frame
    EXPECT_FLOAT_EQ(row->find("englishCoverButton/whiteCover")->localScale.x, 0.0f);
}

}  // namespace

namespace {

// The learner opens the next plot while the last session's window still slides away.
TEST_F(CourseWindowTest, ASessionOpenedDuringTheLastOnesCloseStaysOpen) {
    open(Constants::LearnType_Look, Data_Plot::Green, 1);
    w->CloseWindow();
    // Long enough for the closing slide to start, short enough that it is still running when the
    // second plot is opened.
    run(0.2);
    Data_Plot next = plot(2, Data_Plot::Brown, 0);
    w->Open(Constants::LearnType_Look, next);
    // Runs past the end of the first close. If its finish were still pending, it would hide the
    // window that now belongs to the second session.
    run(1.5);
    EXPECT_TRUE(w->node()->activeSelf());
    EXPECT_EQ(w->flow().state(), CourseFlow::State::WordList);
    // The green plot's list had 10 rows and the brown plot's has 11 with its notice, so the count
    // tells which of the two is on display.
    EXPECT_EQ(w->wordList()->count(), 11) << "the second plot's list";
}

}  // namespace
