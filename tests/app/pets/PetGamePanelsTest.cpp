// The three word games in their activity windows, on a manual clock and a
// real store: a right answer wins and offers the day's reward after the
// flash (a second win the same day only the close); a wrong one shows the
// loss and its close button and never the reward.
#include <gtest/gtest.h>

#include <deque>

#include "PetGamesFixture.h"
#include "app/learning/SpellingQuestion.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/ActivityReward.h"
#include "app/pets/ActivityTurtle.h"
#include "app/pets/Turtle_Activity_Idiom.h"
#include "app/pets/Turtle_Activity_Part.h"
#include "app/pets/Turtle_Activity_Spelling.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "tests/app/pets/FakeWalker.h"

using pets_games_test::PetGamesTest;
using pets_test::FakeWalker;

namespace {

struct Hub : HubService {
    std::vector<std::string> opened;
    void openActivity(const std::string& key) override { opened.push_back(key); }
};

// Adds a hub, a canvas and walkers to the question fixture. The template open brings a game up to
// its question, the test answers, and expectEnd checks the state all three games share at the end.
// The walkers sit in a deque so that a later open does not move those that earlier windows refer
// to.
class PetGamePanelsTest : public PetGamesTest {
protected:
    Hub* hub = nullptr;
    engine::Node* root = nullptr;
    std::deque<FakeWalker> walkers;

    void SetUp() override {
        PetGamesTest::SetUp();
        auto h = std::make_unique<Hub>();
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        root = engine::ui::UiFactory::canvas("Games", 20)->node();
    }
    void TearDown() override {
        // The windows go before the base fixture takes down what they were built on.
        engine::Node::destroyImmediate(root);
        PetGamesTest::TearDown();
    }
    // The window of `G` as the sheet opens it for turtle `petId`, its question on screen.
    template <class G>
    G* open(int petId, const std::string& content = "", int64_t contentTime = 0) {
        // The content and its time are stored with the turtle before launching, so a test can
        // dictate the question by passing a content made now.
        FakeWalker& w = walkers.emplace_back(pet(petId, content, contentTime));
        EXPECT_TRUE(TurtleActivity::Launch(w));
        run(0.3);
        EXPECT_EQ(hub->opened.back(), G::kKey);
        engine::Node* n = G::build(root);
        n->setActive(true);
        // Long enough for the question to come in and the answers to reach full opacity. A game
        // already won while opening has its result on screen by then too.
        run(1.6);
        return n->getComponent<G>();
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    static engine::Node* find(engine::Node* n, const std::string& name) {
        // Searches depth first and returns the first match, looking at each child before its
        // descendants. The starting node itself is not tested, and of several nodes with the same
        // name only the first is found.
        for (size_t i = 0; i < n->childCount(); ++i) {
            engine::Node* c = n->child(i);
            if (c->name() == name) return c;
            if (engine::Node* hit = find(c, name)) return hit;
        }
        return nullptr;
    }
    std::string text(engine::Node* under, const std::string& name) {
        engine::Node* n = find(under, name);
        // A missing node gives a question mark instead of a crash, so the comparison fails and
        // shows which text was absent.
        return n ? n->getComponent<engine::ui::Label>()->text : "?";
    }
    static bool shown(engine::Node* n) { return n && n->activeInHierarchy(); }
    static bool shown(engine::ui::Button* b) { return b && shown(b->node()); }
    void tap(engine::Node* under, const std::string& name) {
        engine::Node* n = find(under, name);
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next statement.
        ASSERT_TRUE(shown(n)) << name;
        n->getComponent<engine::ui::Button>()->click();
    }
    // The frame after the result: the reward offered, or only the close.
    static void expectEnd(TurtleActivity* g, bool won, bool rewardOffered) {
        EXPECT_EQ(g->is_win, won);
        // Exactly one of the three buttons may show: get reward for a win with a reward, the
        // success close for a win without one, the fail close for a loss. The backdrop is locked
        // only in the first case, so a waiting reward is not dismissed by a stray tap.
        EXPECT_EQ(shown(g->GetRewardButton), won && rewardOffered);
        EXPECT_EQ(shown(g->CloseButton_Success), won && !rewardOffered);
        EXPECT_EQ(shown(g->CloseButton_Fail), !won);
        EXPECT_EQ(g->halfWindowScript->can_BG_close, !(won && rewardOffered));
        EXPECT_EQ(g->turtle->eyes(), won ? "smile" : "sad");
    }
};

TEST_F(PetGamePanelsTest, TheSentenceGameRightAndWrong) {
    // The word gets a learning row stamped 1000, an old value that a right answer must move to now
    // and a wrong one must leave alone.
    learning(42, 0, 1000);
    struct Case {
        const char* button;
        bool right;
        const char* title;
    };
    const Case cases[] = {
        {"WrongButton1", false, "答錯了"}, {"WrongButton2", false, "答錯了"}, {"CorrectButton", true, "答對了！"}};
    for (const Case& c : cases) {
        auto* g = open<Turtle_Activity_Idiom>(Data_Pet::Pet_Sentence, "42", now());
        ASSERT_TRUE(g->question());
        EXPECT_EQ(text(g->node(), "Title"), "例句龜");
        EXPECT_EQ(text(g->node(), "SentenceText"), "I like <color=#67D5DE>______</color> a lot");
        EXPECT_EQ(text(g->node(), "CorrectButtonText"), "w42");
        for (const char* b : {"CorrectButton", "WrongButton1", "WrongButton2"})
            EXPECT_FLOAT_EQ(find(g->node(), b)->getComponent<engine::ui::CanvasGroup>()->alpha, 1) << b;
        // The backdrop may close the window once the answers are in.
        EXPECT_TRUE(g->halfWindowScript->can_BG_close);
        // Words are ordered with the right one first. Character 11 of WrongButton1 is the digit 1,
        // which picks words[1]; CorrectButton uses index 0.
        const std::string answerWord = g->question()->words[c.right ? 0 : c.button[11] - '0'].word;
        tap(g->node(), c.button);
        // Index 0 is the right answer, so after a wrong tap this call would move the learning time
        // to now if it were accepted.
        g->Answer(0);  // a second answer changes nothing
        EXPECT_EQ(learnTime(42), c.right ? now() : 1000) << c.button;
        // The backdrop is locked from the answer until the result is up; expectEnd later checks
        // its final state.
        EXPECT_FALSE(g->halfWindowScript->can_BG_close);
        run(1.5);
        EXPECT_EQ(text(g->node(), "ResultText"), c.title);
        EXPECT_FALSE(shown(g->GAME));
        EXPECT_TRUE(shown(g->ResultGO));
        // The result names the word of the answer given.
        EXPECT_EQ(g->resultRow->data()->word, answerWord);
        expectEnd(g, c.right, true);
        engine::Node::destroyImmediate(g->node());
    }
    // The sentence word was studied already: no "learn" event.
    EXPECT_TRUE(hooks->events.empty());
}

TEST_F(PetGamePanelsTest, TheIdiomGameSpeaksItsExpressionAndAsksItsMeaning) {
    // The clock is set before the window opens, because the question is settled by the time open
    // returns and the checks below name expression 14019.
    clock->setUnixSeconds(static_cast<double>(engine::DateTime{2026, 1, 20, 4, 0, 0}.toEpochSeconds()));
    auto* g = open<Turtle_Activity_Idiom>(Data_Pet::Pet_Idiom);
    ASSERT_TRUE(g->question());
    EXPECT_EQ(text(g->node(), "Title"), "片語龜");
    EXPECT_EQ(text(g->node(), "EnglishText"), "idiom 14019");
    EXPECT_FALSE(shown(g->SentenceText->node()));
    EXPECT_EQ(text(g->node(), "CorrectButtonText"), "m14019");
    EXPECT_EQ(text(g->node(), "TurtleInfoText"), "這個片語是什麼意思？選出正確的解釋");
    g->Answer(0);
    EXPECT_EQ(learnTime(14019), now());
    // This expression had no learning row beforehand, so answering it counts as newly learned and
    // raises the event.
    EXPECT_EQ(hooks->events, std::vector<std::string>{"learn"});
    run(1.5);
    expectEnd(g, true, true);
}

TEST_F(PetGamePanelsTest, ThePartOfSpeechGameRightAndWrong) {
    for (int k : {1, 2, 0}) {
        // The six ids are read in pairs: 0 and 3, 1 and 4, 2 and 5. The first pair is the right
        // answer, so k = 0 wins and 1 or 2 loses.
        auto* g = open<Turtle_Activity_Part>(Data_Pet::Pet_Part, "0,3,1,4,2,5", now());  // n. n. / v. v. / adj. adj.
        ASSERT_TRUE(g->question());
        EXPECT_EQ(text(g->node(), "Text_English"), "哪一組的兩個字都是名詞（n.）？");
        EXPECT_EQ(text(g->node(), "CorrectButtonText"), "w0, w3");
        EXPECT_EQ(text(g->node(), "WrongButton1Text"), "w1, w4");
        EXPECT_EQ(text(g->node(), "WrongButton2Text"), "w2, w5");
        g->Answer(k);
        run(1.5);
        expectEnd(g, k == 0, true);
        EXPECT_TRUE(shown(k == 0 ? g->CorrectGO : g->WrongGO));
        auto& rows = k == 0 ? g->correctRows : g->wrongRows;
        // The result rows must list the pair that was chosen, so after k = 1 they show words 1 and
        // 4 and not the right pair.
        EXPECT_EQ(rows[0]->data()->id, g->question()->PairIds(k)[0]);
        EXPECT_EQ(rows[1]->data()->id, g->question()->PairIds(k)[1]);
        // No learning row is written by this game.
        EXPECT_EQ(learnTime(0), -1);
        engine::Node::destroyImmediate(g->node());
    }
}

TEST_F(PetGamePanelsTest, ASecondWinTheSameDayOffersOnlyTheClose) {
    learning(42, 0, 1000);
    // The reward of the day already taken by this turtle.
    auto* g = open<Turtle_Activity_Part>(Data_Pet::Pet_Part, "0,3,1,4,2,5", now());
    // It has to be a reference: granting on a copy would leave the walker's own stamp at its old
    // value, and the game would still offer the reward.
    Data_Pet& p = g->petPathScript_ref->pet_data_ref();
    // The grant comes while the question is already on screen, so the offer must be decided when
    // the game is won and not when the window opens.
    ASSERT_TRUE(ActivityReward::Grant(p, 25));
    g->Answer(0);
    run(1.5);
    expectEnd(g, true, false);
}

// Presses the letter keys that spell `letters`, each key once.
void spell(SpellingQuestion& q, const std::u32string& letters) {
    for (char32_t c : letters) {
        const std::u32string& keys = q.answer().buttons();
        // Takes the first unused key with the wanted letter, so a letter that occurs twice presses
        // two different keys. A letter without a free key is skipped silently, leaving the
        // spelling short.
        for (size_t j = 0; j < keys.size(); ++j)
            if (keys[j] == c && !q.answer().used(int(j))) {
                q.SpellCharButtonDo(int(j));
                break;
            }
    }
}

TEST_F(PetGamePanelsTest, TheSpellingGameRestartsAfterAWrongSpellingUntilItIsRight) {
    learning(142, 0, 1000);
    auto* g = open<Turtle_Activity_Spelling>(Data_Pet::Pet_Spelling);
    ASSERT_TRUE(g->word());
    EXPECT_EQ(g->word()->letters, "w142");
    // The first letter is given and three blanks remain, to be filled from five keys, so two of
    // the keys are not needed.
    EXPECT_EQ(g->question->shownRows(), std::vector<std::string>{"w___"});
    EXPECT_EQ(g->question->buttonCount(), 5);
    // Wrong: the keys are covered and the restart offered, as often as it takes.
    for (int round = 0; round < 2; ++round) {
        // The right letters in the wrong order fill every blank, which ends the attempt. The
        // checks that follow run without a frame in between, so the game must react within the
        // last key press.
        spell(*g->question, U"241");
        EXPECT_FALSE(g->is_win);
        EXPECT_TRUE(g->question->blocked());
        EXPECT_TRUE(shown(g->RestartButton));
        EXPECT_FALSE(shown(g->question->BackButton));
        EXPECT_EQ(g->turtle->eyes(), "sad");
        tap(g->node(), "RestartButton");
        run(0.4);
        EXPECT_FALSE(g->question->blocked());
        EXPECT_FALSE(shown(g->RestartButton));
        EXPECT_EQ(g->question->shownRows(), std::vector<std::string>{"w___"});
    }
    // Restarting keeps the stored word, so the learner retries the same one and does not draw a
    // new question.
    EXPECT_EQ(stored(Data_Pet::Pet_Spelling).content, "142");
    spell(*g->question, U"142");
    EXPECT_TRUE(g->is_win);
    // The win is known at once, but the reward button waits for the flash, hence the run before
    // expectEnd.
    EXPECT_FALSE(shown(g->GetRewardButton));
    run(1.5);
    expectEnd(g, true, true);
    EXPECT_TRUE(shown(g->CorrectGO));
}

TEST_F(PetGamePanelsTest, ASpellingWordWithNothingToTypeIsWonAtOnce) {
    // The only letter of this word is its given first one and the full stop is not typed, so the
    // mask equals the word and has no blanks. Without an immediate win there would be no key press
    // to finish the game.
    writeContent("UPDATE EnglishContentNew SET word = 'A.' WHERE id = 7");
    learning(7, 0, 1000);
    auto* g = open<Turtle_Activity_Spelling>(Data_Pet::Pet_Spelling);
    EXPECT_EQ(g->word()->mask, "A.");
    EXPECT_TRUE(g->is_win);
    // No further frames are needed, since the win happened during open and its waiting time
    // already covers the flash.
    expectEnd(g, true, true);
}

TEST_F(PetGamePanelsTest, AGameWithoutAQuestionSaysSoAndOffersTheClose) {
    // With the table emptied before opening, no word can be chosen. The game is then neither
    // played nor won, yet the learner still needs a way out, which the fail close provides.
    writeContent("DELETE FROM EnglishContentNew");
    auto* g = open<Turtle_Activity_Spelling>(Data_Pet::Pet_Spelling);
    EXPECT_FALSE(g->word());
    EXPECT_TRUE(shown(g->NoQuestionText->node()));
    EXPECT_EQ(g->NoQuestionText->text, "今天沒有可以出的題目，明天再來吧！");
    EXPECT_TRUE(shown(g->CloseButton_Fail));
    EXPECT_FALSE(g->is_win);
}

}  // namespace
