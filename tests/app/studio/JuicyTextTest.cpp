/*
 * Plays text animations on a label and checks its scale, alpha and text after set times. Pop-in
 * and fade-out act on the node's scale and the label's alpha, while counting rewrites the text,
 * starting from the number the label shows.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/studio/Scripts/Components/JuicyText/JuicyText.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

using namespace engine;
using OrvantaGames::JuicyText;

namespace {

class JuicyTextTest : public testing_support::EngineTest {
protected:
    // Members are initialised in this order, so the node exists before its components are added.
    Node* node = Node::create("Count");
    ui::Label* label = node->addComponent<ui::Label>();
    JuicyText* juicy = node->addComponent<JuicyText>();
};

TEST_F(JuicyTextTest, PopInStartsLargeAndTransparentAndSettles) {
    juicy->SetTextAnimation("Hello");
    EXPECT_EQ(label->text, "Hello");
    EXPECT_GT(node->localScale.x, 1.5f);  // the first view is one frame in, fast at first
    EXPECT_LT(label->color.a, 1.0f);
    runFor(0.6);
    EXPECT_FLOAT_EQ(node->localScale.x, 1);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    // With opacity changes off, alpha is already 1 at the start of the pop-in.
    juicy->isChangeOpacity = false;
    juicy->SetTextAnimation("Again");
    EXPECT_FLOAT_EQ(label->color.a, 1);
}

TEST_F(JuicyTextTest, FadesOutWhenAsked) {
    juicy->isFadeOut = true;
    juicy->FadeOutDuration = 0.2f;
    juicy->delayFadeOutTime = 0.1f;
    juicy->SetTextAnimation("Bye");
    // Long enough for the pop-in, the 0.1 s delay and the 0.2 s fade.
    runFor(1.0);
    EXPECT_FLOAT_EQ(node->localScale.x, 0);
    EXPECT_FLOAT_EQ(label->color.a, 0);
}

TEST_F(JuicyTextTest, CountsUpAndDownAndEndsOnTheTarget) {
    label->setText("10");
    std::set<std::string> shown;
    juicy->SetNumberAnimation(50, 0.5f, "+", " pts");
    for (int i = 0; i < 40; ++i) {
        frame();
        // The set keeps distinct texts, so its size shows that the count passed through values
        // between 10 and 50.
        shown.insert(label->text);
    }
    EXPECT_EQ(label->text, "+50 pts");
    EXPECT_GT(shown.size(), 5u);
    // A label with a prefix from the last count reads as 0.
    juicy->SetNumberAnimation(3, 0.2f);
    runFor(0.4);
    EXPECT_EQ(label->text, "3");
    label->setText("100");
    juicy->SetNumberAnimation(40, 0.3f);
    runFor(0.5);
    EXPECT_EQ(label->text, "40");
}

TEST_F(JuicyTextTest, ACountOfNoTimeJumpsToItsTarget) {
    label->setText("5");
    juicy->SetNumberAnimation(70, 0);
    frame();
    EXPECT_EQ(label->text, "70");
    // A negative duration acts like zero, and negative targets are allowed.
    juicy->SetNumberAnimation(-3, -1);
    frame();
    EXPECT_EQ(label->text, "-3");
}

}  // namespace
