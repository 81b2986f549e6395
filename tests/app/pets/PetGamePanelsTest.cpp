// The three word games on screen, on a manual clock, inside a fake of the
// activity window around them: a right answer marks the game won and passes
// the reward gate after the flash; a wrong one shows the loss and its close
// button and never the gate.
#include <gtest/gtest.h>

#include "PetGamesFixture.h"
#include "app/learning/SpellingQuestion.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/pets/Turtle_Activity_Idiom.h"
#include "app/pets/Turtle_Activity_Part.h"
#include "app/pets/Turtle_Activity_Spelling.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

using pets_games_test::PetGamesTest;

namespace {

struct Frame {
    int flashes = 0, gates = 0, failCloses = 0, wins = 0;
    std::vector<bool> backgroundCloses;
    std::vector<std::string> moves, eyes;
};

class PetGamePanelsTest : public PetGamesTest {
protected:
    Frame frame;
    engine::Node* root = nullptr;

    void SetUp() override {
        PetGamesTest::SetUp();
        root = engine::ui::UiFactory::canvas("Games")->node();
    }
    void TearDown() override {
        engine::Node::destroyImmediate(root);
        PetGamesTest::TearDown();
    }
    ActivityGameCalls calls() {
        ActivityGameCalls c;
        Frame* f = &frame;
        c.flash = [f](std::function<void()> behind, std::function<void()> covered) {
            ++f->flashes;
            behind();
            covered();
        };
        c.rewardGate = [f] { ++f->gates; };
        c.backgroundClose = [f](bool can, engine::Node*) { f->backgroundCloses.push_back(can); };
        c.showFailClose = [f] { ++f->failCloses; };
        c.animate = [f](const std::string& t) { f->moves.push_back(t); };
        c.eyes = [f](const std::string& e) { f->eyes.push_back(e); };
        c.won = [f] { ++f->wins; };
        return c;
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    static engine::Node* find(engine::Node* n, const std::string& name) {
        for (size_t i = 0; i < n->childCount(); ++i) {
            engine::Node* c = n->child(i);
            if (c->name() == name) return c;
            if (engine::Node* hit = find(c, name)) return hit;
        }
        return nullptr;
    }
    std::string text(const std::string& name) {
        engine::Node* n = find(root, name);
        return n ? n->getComponent<engine::ui::Label>()->text : "?";
    }
    void tap(const std::string& name) {
        engine::Node* n = find(root, name);
        ASSERT_TRUE(n && n->activeInHierarchy()) << name;
        n->getComponent<engine::ui::Button>()->click();
    }
};

TEST_F(PetGamePanelsTest, TheSentenceGameRightAndWrong) {
    learning(42, 0, 1000);
    struct Case {
        const char* button;
        bool right;
        const char* title;
    };
    const Case cases[] = {{"WrongButton1", false, "答錯了"}, {"WrongButton2", false, "答錯了"}, {"CorrectButton", true, "答對了！"}};
    for (const Case& c : cases) {
        frame = {};
        clock->advance(60);
        auto* game = Turtle_Activity_Idiom::build(root);
        game->calls = calls();
        Data_Pet p = pet(Data_Pet::Pet_Sentence, "42", now());
        game->Open(p);
        run(1.5);
        ASSERT_TRUE(game->question());
        EXPECT_EQ(text("SentenceText"), "I like <color=#67D5DE>______</color> a lot");
        EXPECT_EQ(text("CorrectButtonText"), "w42");
        for (const char* b : {"CorrectButton", "WrongButton1", "WrongButton2"})
            EXPECT_FLOAT_EQ(find(game->node(), b)->getComponent<engine::ui::CanvasGroup>()->alpha, 1) << b;
        // The background may close the window once the answers are in.
        EXPECT_EQ(frame.backgroundCloses, (std::vector<bool>{false, true}));
        const std::string wrongWord = game->question()->words[c.right ? 0 : c.button[11] - '0'].word;
        tap(c.button);
        tap(c.button);  // a second tap changes nothing
        EXPECT_EQ(learnTime(42), c.right ? now() : 1000) << c.button;
        EXPECT_EQ(frame.wins, c.right ? 1 : 0);
        run(1.1);
        EXPECT_EQ(frame.flashes, 1);
        EXPECT_EQ(frame.gates, c.right ? 1 : 0) << c.button;
        EXPECT_EQ(frame.failCloses, c.right ? 0 : 1) << c.button;
        EXPECT_EQ(text("ResultText"), c.title);
        EXPECT_FALSE(game->GAME->activeSelf());
        EXPECT_TRUE(game->ResultGO->activeSelf());
        // The result names the word of the answer given.
        EXPECT_EQ(game->resultRow->data()->word, wrongWord);
        EXPECT_EQ(frame.eyes.back(), c.right ? "smile" : "sad");
        engine::Node::destroyImmediate(game->node());
    }
}

TEST_F(PetGamePanelsTest, ThePartOfSpeechGameRightAndWrong) {
    for (int k : {1, 2, 0}) {
        frame = {};
        auto* game = Turtle_Activity_Part::build(root);
        game->calls = calls();
        Data_Pet p = pet(Data_Pet::Pet_Part, "0,3,1,4,2,5", now());  // n. n. / v. v. / adj. adj.
        game->Open(p);
        run(1.5);
        ASSERT_TRUE(game->question());
        EXPECT_EQ(text("Text_English"), "哪一組的兩個字都是名詞（n.）？");
        EXPECT_EQ(text("CorrectButtonText"), "w0, w3");
        EXPECT_EQ(text("WrongButton1Text"), "w1, w4");
        EXPECT_EQ(text("WrongButton2Text"), "w2, w5");
        game->Answer(k);
        run(1.1);
        EXPECT_EQ(frame.wins, k == 0 ? 1 : 0);
        EXPECT_EQ(frame.gates, k == 0 ? 1 : 0);
        EXPECT_EQ(frame.failCloses, k == 0 ? 0 : 1);
        engine::Node* view = k == 0 ? game->CorrectGO : game->WrongGO;
        EXPECT_TRUE(view->activeSelf());
        auto& rows = k == 0 ? game->correctRows : game->wrongRows;
        EXPECT_EQ(rows[0]->data()->id, game->question()->PairIds(k)[0]);
        EXPECT_EQ(rows[1]->data()->id, game->question()->PairIds(k)[1]);
        // No learning row is written by this game.
        EXPECT_EQ(learnTime(0), -1);
        engine::Node::destroyImmediate(game->node());
    }
}

// Presses the letter keys that spell `letters`, each key once.
void spell(SpellingQuestion& q, const std::u32string& letters) {
    for (char32_t c : letters) {
        const std::u32string& keys = q.answer().buttons();
        for (size_t j = 0; j < keys.size(); ++j)
            if (keys[j] == c && !q.answer().used(int(j))) {
                q.SpellCharButtonDo(int(j));
                break;
            }
    }
}

TEST_F(PetGamePanelsTest, TheSpellingGameRestartsAfterAWrongSpellingUntilItIsRight) {
    learning(142, 0, 1000);
    auto* game = Turtle_Activity_Spelling::build(root);
    game->calls = calls();
    Data_Pet p = pet(Data_Pet::Pet_Spelling);
    game->Open(p);
    run(0.5);
    ASSERT_TRUE(game->word());
    EXPECT_EQ(game->word()->letters, "w142");
    EXPECT_EQ(game->question->shownRows(), std::vector<std::string>{"w___"});
    EXPECT_EQ(game->question->buttonCount(), 5);
    // Wrong: the keys are covered and the restart offered, as often as it takes.
    for (int round = 0; round < 2; ++round) {
        spell(*game->question, U"241");
        EXPECT_FALSE(game->won());
        EXPECT_TRUE(game->question->blocked());
        EXPECT_TRUE(game->RestartButton->node()->activeSelf());
        EXPECT_EQ(frame.eyes.back(), "sad");
        tap("RestartButton");
        run(0.4);
        EXPECT_FALSE(game->question->blocked());
        EXPECT_FALSE(game->RestartButton->node()->activeSelf());
        EXPECT_EQ(game->question->shownRows(), std::vector<std::string>{"w___"});
    }
    EXPECT_EQ(stored(Data_Pet::Pet_Spelling).content, "142");
    spell(*game->question, U"142");
    EXPECT_TRUE(game->won());
    EXPECT_EQ(frame.wins, 1);
    EXPECT_EQ(frame.gates, 0);
    run(1.5);
    EXPECT_EQ(frame.gates, 1);
    EXPECT_TRUE(game->CorrectGO->activeSelf());
    EXPECT_EQ(frame.failCloses, 0);
}

TEST_F(PetGamePanelsTest, ASpellingWordWithNothingToTypeIsWonAtOnce) {
    writeContent("UPDATE EnglishContentNew SET word = 'A.' WHERE id = 7");
    learning(7, 0, 1000);
    auto* game = Turtle_Activity_Spelling::build(root);
    game->calls = calls();
    Data_Pet p = pet(Data_Pet::Pet_Spelling);
    game->Open(p);
    EXPECT_EQ(game->word()->mask, "A.");
    EXPECT_TRUE(game->won());
    run(1.5);
    EXPECT_EQ(frame.gates, 1);
}

TEST_F(PetGamePanelsTest, AGameWithoutAQuestionSaysSoAndOffersTheClose) {
    writeContent("DELETE FROM EnglishContentNew");
    auto* game = Turtle_Activity_Spelling::build(root);
    game->calls = calls();
    Data_Pet p = pet(Data_Pet::Pet_Spelling);
    game->Open(p);
    EXPECT_FALSE(game->word());
    EXPECT_TRUE(game->NoQuestionText->node()->activeInHierarchy());
    EXPECT_EQ(game->NoQuestionText->text, "今天沒有可以出的題目，明天再來吧！");
    EXPECT_EQ(frame.failCloses, 1);
}

}  // namespace
