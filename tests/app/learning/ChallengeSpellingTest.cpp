// The spelling quiz on its own, driven by a small host on a manual clock:
// typing, back, the hint letters, the stars, the timer with its pause, and
// the words the run cannot ask.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/learning/Challenge_TypeC.h"
#include "app/learning/Char_UpperQuestion.h"
#include "app/learning/SpellingQuestion.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubFacade.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

struct Result {
    bool isChallenge, isStop;
    int stars;
};

struct FakeHost : ChallengeQuizHost {
    std::deque<int> keys;
    std::map<int, std::shared_ptr<Data_EnglishContent>> records;
    std::vector<int> passed;
    std::vector<Result> results;

    void add(int id, const std::string& word) {
        keys.push_back(id);
        records[id] = std::make_shared<Data_EnglishContent>(id, word);
    }
    std::deque<int>& questionKey() override { return keys; }
    std::shared_ptr<Data_EnglishContent> record(int id) override {
        auto it = records.find(id);
        return it == records.end() ? nullptr : it->second;
    }
    std::array<int, 2> errorIds(int) const override { return {0, 0}; }
    std::array<std::string, 2> errorTexts(int) const override { return {}; }
    void AddToQuestionPassedList(int id) override { passed.push_back(id); }
    void ShowResult(bool c, bool stop, int stars) override { results.push_back({c, stop, stars}); }
};

struct Hub : HubFacade {
    int* blocks;
    explicit Hub(int* b) : blocks(b) {}
    void block(bool on) override { *blocks += on ? 1 : -1; }
};
struct Sound : SoundService {
    std::vector<std::string>* effects;
    explicit Sound(std::vector<std::string>* e) : effects(e) {}
    void playEffect(const std::string& key, float, float) override { effects->push_back(key); }
};

class ChallengeSpelling : public testing_support::EngineTest {
protected:
    FakeHost host;
    Challenge_TypeC* quiz = nullptr;
    int blocks = 0;
    std::vector<std::string> effects;

    void SetUp() override {
        engine->provide<HubService>(std::make_unique<Hub>(&blocks));
        engine->provide<SoundService>(std::make_unique<Sound>(&effects));
        auto* canvas = engine::ui::UiFactory::canvas("Test");
        engine::Node* n = Challenge_TypeC::build(canvas->node());
        n->setActive(true);
        quiz = n->getComponent<Challenge_TypeC>();
        quiz->setHost(&host);
    }
    void start(bool challenge) {
        quiz->InitData(challenge, false);
        quiz->SetUpQuestionSet();
        frame();
    }
    SpellingQuestion& q() { return *quiz->question; }
    // Presses the first free key showing `letter`.
    void press(const std::string& letter) {
        for (size_t j = 0; j < q().Char_AnswerButton_GO.size(); ++j) {
            engine::Node* holder = q().Char_AnswerButton_GO[j]->node()->parent();
            if (holder->activeSelf() && q().Char_AnswerButton_GO[j]->node()->activeSelf() &&
                q().Char_AnswerButton_Text[j]->text == letter) {
                q().Char_AnswerButton_GO[j]->click();
                return;
            }
        }
        ADD_FAILURE() << "no free key " << letter;
    }
    void type(const std::string& letters) {
        for (char c : letters) press(std::string(1, c));
    }
    // Fills the blanks left so that the next one gets a letter it does not want.
    void fillWrong() {
        const SpellingAnswer& a = q().answer();
        bool first = true;
        while (!a.filled()) {
            const char32_t want = a.answer()[size_t(a.current())];
            int pick = -1;
            for (int j = 0; j < int(a.buttons().size()) && pick < 0; ++j)
                if (!a.used(j) && (!first || a.buttons()[size_t(j)] != want)) pick = j;
            ASSERT_GE(pick, 0);
            q().Char_AnswerButton_GO[size_t(pick)]->click();
            first = false;
        }
    }
    bool hintsShown() {
        for (auto* c : q().Char_UpperQuestionList)
            if (!c->hintShown()) return false;
        return !q().Char_UpperQuestionList.empty();
    }
    int starsShown() {
        int n = 0;
        for (auto* s : quiz->StarsGO) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ChallengeSpelling, ChallengeRightThenWrongThenTimeOutEndsTheRun) {
    host.add(11, "cat");
    host.add(12, "apple");
    host.add(13, "dog");
    host.add(14, "sun");
    start(true);
    ASSERT_EQ(quiz->current_id, 11);
    EXPECT_EQ(q().shownRows(), (std::vector<std::string>{"c__"}));
    EXPECT_EQ(q().buttonCount(), 5);
    EXPECT_EQ(quiz->timeVal, 90);
    EXPECT_EQ(quiz->QuestionNumText->text, "0<size=70>/4</size>");

    // Right: counted and listed, input held while the word is spoken, then the next word.
    type("at");
    EXPECT_EQ(host.passed, (std::vector<int>{11}));
    EXPECT_EQ(quiz->currentNum, 1);
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(quiz->timerRunning());
    runFor(0.7);
    EXPECT_EQ(quiz->current_id, 11);
    runFor(0.4);  // 0.5 s, the word, 0.275 s and the covers' 0.2 s
    EXPECT_EQ(quiz->current_id, 12);
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(quiz->timerRunning());

    // Wrong: a star goes, the hint letters show after a second, the next word follows.
    EXPECT_EQ(q().shownRows(), (std::vector<std::string>{"a____"}));
    fillWrong();
    EXPECT_TRUE(host.records[12]->is_incorrect);
    EXPECT_EQ(host.passed, (std::vector<int>{11, 12}));
    EXPECT_EQ(starsShown(), 2);
    // Each wrong blank has the wrong look, each right one keeps the typed look.
    const std::vector<bool> wrong = q().answer().Wrong();
    EXPECT_TRUE(wrong[0]);
    for (size_t i = 0; i < wrong.size(); ++i) {
        const Char_UpperQuestion* c = q().Char_UpperQuestionList[i];
        EXPECT_EQ(c->CharText->color, wrong[i] ? c->WrongColor : c->AnsweredColor) << i;
    }
    runFor(0.95);
    EXPECT_FALSE(hintsShown());
    runFor(0.1);
    EXPECT_TRUE(hintsShown());
    runFor(1.2);  // 0.875 s and the covers
    EXPECT_EQ(quiz->current_id, 13);

    // Time out with blanks left: the two empty blanks are wrong, a star goes.
    runFor(8.95);
    EXPECT_EQ(host.passed.size(), 2u) << "not yet: 9 s and one more tick";
    runFor(0.2);
    EXPECT_EQ(host.passed, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(starsShown(), 1);
    for (auto* c : q().Char_UpperQuestionList) EXPECT_EQ(c->CharText->color, c->WrongColor);
    runFor(2.0);
    ASSERT_EQ(quiz->current_id, 14);

    // The last star: the run ends with none, not interrupted.
    fillWrong();
    runFor(2.0);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_TRUE(host.results[0].isChallenge);
    EXPECT_FALSE(host.results[0].isStop);
    EXPECT_EQ(host.results[0].stars, 0);
    EXPECT_EQ(blocks, 0);
}

TEST_F(ChallengeSpelling, TimeByBlanksAndPauseHoldsTimerAndBarTogether) {
    const std::vector<std::pair<std::string, int>> words = {
        {"a", 90}, {"cat", 90}, {"zebra", 120}, {"ice-cream", 210}, {"indistinguishable", 480}};
    for (const auto& [w, tenths] : words) {
        FakeHost h;
        h.add(1, w);
        quiz->setHost(&h);
        start(true);
        EXPECT_EQ(quiz->timeVal, tenths) << w;
        quiz->QuitDo();
        EXPECT_TRUE(h.results.at(0).isStop) << w;
    }
    quiz->setHost(&host);
    host.add(21, "zebra");  // 4 blanks: 12 s
    start(true);
    runFor(6.0);
    EXPECT_NEAR(quiz->barValue(), 0.5f, 0.03f);
    quiz->PauseOrResumeDo(true);
    const float bar = quiz->barValue();
    const int left = quiz->timeVal;
    runFor(60);
    EXPECT_EQ(quiz->barValue(), bar);
    EXPECT_EQ(quiz->timeVal, left);
    EXPECT_TRUE(host.passed.empty()) << "a paused question never times out";
    quiz->PauseOrResumeDo(false);
    runFor(5.9);
    EXPECT_TRUE(host.passed.empty());
    runFor(0.3);
    EXPECT_EQ(host.passed, (std::vector<int>{21}));
    // A resume while the answer plays leaves the tick stopped.
    quiz->PauseOrResumeDo(true);
    quiz->PauseOrResumeDo(false);
    EXPECT_FALSE(quiz->timerRunning());
}

TEST_F(ChallengeSpelling, PracticeWrongIsMendedWithBackThenNext) {
    host.add(31, "cat");
    host.add(32, "dog");
    start(false);
    EXPECT_FALSE(quiz->ProgressStarParentGO->activeSelf());
    EXPECT_TRUE(quiz->WatchButton->node()->activeSelf());
    EXPECT_FALSE(quiz->NextButton->node()->activeSelf());
    type("a");
    EXPECT_TRUE(q().BackButton->node()->activeSelf());
    fillWrong();
    // Wrong: blocked with the retry mark, nothing counted yet.
    EXPECT_TRUE(q().blocked());
    EXPECT_TRUE(q().GO_BackButtonTriangle->activeSelf());
    EXPECT_TRUE(host.passed.empty());
    EXPECT_EQ(quiz->currentNum, 0);
    const std::string typedFirst = q().Char_UpperQuestionList[0]->letter();
    // Back empties only the last blank; the first letter stays and loses the wrong colour.
    q().BackButton->click();
    EXPECT_FALSE(q().blocked());
    EXPECT_EQ(q().Char_UpperQuestionList[0]->letter(), typedFirst);
    EXPECT_EQ(q().Char_UpperQuestionList[0]->CharText->color, q().Char_UpperQuestionList[0]->AnsweredColor);
    EXPECT_EQ(q().Char_UpperQuestionList[1]->letter(), "");
    EXPECT_FALSE(quiz->isWrongFlag);
    EXPECT_EQ(effects.back(), "dot2");
    type("t");
    // Right at last: counted, listed (flagged wrong), Next shown, spoken after 0.5 s.
    EXPECT_EQ(host.passed, (std::vector<int>{31}));
    EXPECT_TRUE(host.records[31]->is_incorrect);
    EXPECT_TRUE(quiz->NextButton->node()->activeSelf());
    EXPECT_FALSE(quiz->WatchButton->node()->activeSelf());
    quiz->NextButton->click();
    runFor(0.3);
    EXPECT_EQ(quiz->current_id, 32);
    // Peeking shows the letters while held and marks the word.
    quiz->PeekDown();
    EXPECT_TRUE(hintsShown());
    quiz->PeekUp();
    EXPECT_FALSE(hintsShown());
    EXPECT_TRUE(host.records[32]->is_peek);
    type("og");
    EXPECT_EQ(host.passed, (std::vector<int>{31, 32}));
    quiz->NextButton->click();
    runFor(0.5);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_FALSE(host.results[0].isChallenge);
    EXPECT_FALSE(host.results[0].isStop);
    EXPECT_EQ(host.results[0].stars, 3);
}

TEST_F(ChallengeSpelling, MissingRowsAreSkippedAndAWordWithNoBlankIsAnsweredAtOnce) {
    host.keys = {41, 42, 43};
    host.records[42] = std::make_shared<Data_EnglishContent>(42, "cat");
    // A two-character word whose second character is given: nothing to type.
    host.records[43] = std::make_shared<Data_EnglishContent>(43, "I.");
    start(true);
    EXPECT_EQ(quiz->current_id, 42) << "41 has no record";
    EXPECT_EQ(quiz->totalNum, 2);
    type("at");
    runFor(1.2);
    EXPECT_EQ(quiz->current_id, 43);
    EXPECT_EQ(q().blanks(), 0);
    EXPECT_EQ(host.passed, (std::vector<int>{42, 43}));
    runFor(1.0);
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_FALSE(host.results[0].isStop);
    EXPECT_EQ(host.results[0].stars, 3);
    EXPECT_EQ(quiz->QuestionNumText->text, "2<size=70>/2</size>");

    // A run whose every row is missing ends at once.
    FakeHost none;
    none.keys = {7, 8};
    quiz->setHost(&none);
    start(true);
    ASSERT_EQ(none.results.size(), 1u);
    EXPECT_FALSE(none.results[0].isStop);
}

TEST_F(ChallengeSpelling, PhrasesAreRowsAndCellsAreReused) {
    host.add(14002, "make up one's mind");
    host.add(300, "ice-cream");
    start(false);
    EXPECT_EQ(q().shownRows(), (std::vector<std::string>{"m___", "__", "one's", "____"}));
    EXPECT_EQ(q().buttonCount(), 10);
    const size_t cells = 4 + 2 + 5 + 4;
    quiz->NextDo();  // not answered: Next is hidden on screen, but asking again must not leak cells
    frame();
    runFor(0.3);
    EXPECT_EQ(q().shownRows(), (std::vector<std::string>{"i__-_____"}));
    EXPECT_EQ(q().RecycleQueue.size(), cells - 9);
}

}  // namespace
