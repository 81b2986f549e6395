/*
 * Drives the turtle figure and its eye blink through simulated time and checks what shows, moves
 * and sounds. The Turtle2DTest fixture builds a figure on a canvas and logs sounds with the engine
 * time. Several tests replace the figure's random draw to choose a reaction, step time with
 * frame() or runFor(), then read the animator state, the overlay nodes and the root's scale.
 * EyeWinkTest does the same with two bare nodes. The closing picture test builds its own engine
 * and clock because it also opens a display.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/T2D_eyeWink.h"
#include "app/ui/Turtle2D.h"
#include "app/sound/SoundService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;

// Entry i of played and entry i of volumes describe the same call until a test clears played,
// which leaves volumes as it was. The engine pointer must be set before the first sound, since
// playEffect reads the time through it.
struct SoundLog : SoundService {
    engine::Engine* engine = nullptr;
    std::vector<std::pair<std::string, double>> played;
    std::vector<float> volumes;
    void playEffect(const std::string& name, float volume, float) override {
        played.emplace_back(name, engine->time().time);
        volumes.push_back(volume);
    }
};

class Turtle2DTest : public testing_support::EngineTest {
protected:
    // Handed to the engine in SetUp, which then owns it; this raw pointer is kept for reading the
    // log and must not be deleted here.
    SoundLog* sounds = new SoundLog;
    Node* parent = nullptr;
    Turtle2D* body = nullptr;
    Turtle2D* face = nullptr;
    engine::Animator* anim = nullptr;

    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // A fixed seed keeps tests that leave draw alone, such as WrongAnswerSounds, on the same
        // random choices from run to run.
        engine::Random::seed(7);
        sounds->engine = engine.get();
        engine->provide<SoundService>(std::unique_ptr<SoundService>(sounds));
        parent = engine::ui::UiFactory::canvas("Canvas")->node();
        body = Turtle2D::createFigure(*parent);
        face = body->T2D_Face.get();
        anim = body->T2D_Animator.get();
        frame();
    }

    // A missing name, a null node and a hidden node all give false, so a false result alone does
    // not prove that the overlay exists. It reads the node's own flag, not whether its parents are
    // active.
    bool shown(const Turtle2D::StringObjectDictionary& d, const std::string& name) {
        auto it = d.find(name);
        return it != d.end() && it->second && it->second->activeSelf();
    }
    // Counts eyes on both sides and leaves the mouth out: one expression shown on both sides
    // counts as 2.
    int shownCount() {
        int n = 0;
        for (auto* d : {&face->eyesDict_L, &face->eyesDict_R})
            for (auto& [k, v] : *d) n += v->activeSelf();
        return n;
    }
    Node* root() { return parent->find("Turtle2D"); }
    double now() const { return engine->time().time; }
};

TEST_F(Turtle2DTest, FigureIsWiredAsTheReactionsExpect) {
    ASSERT_NE(face, nullptr);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->writeDefaultValuesOnDisable);
    EXPECT_EQ(body->squashTarget(), root());
    // A trigger and the state it leads to share one name, so a name the draws can return needs a
    // state here to have something to play.
    for (const char* t : {"Happy04", "Happy02", "Happy03", "Horray01", "Prop", "Sad01", "Sad02", "Surprise01",
                          "Confused01", "Idle01", "Drop", "Horray03", "Horray02", "Confused_Loop", "WaveHand1", "Talk4"})
        EXPECT_TRUE(anim->hasState(t)) << t;
    EXPECT_EQ(anim->currentState(), "Idle01");
    // The left side is checked for being hidden and the right side for having the entry at all,
    // because shown() cannot tell these apart.
    EXPECT_TRUE(shown(face->eyesDict_L, "surprise1") == false && face->eyesDict_R.count("surprise1"));
}

TEST_F(Turtle2DTest, ShowEyesNoneHidesEveryOverlayAndShowsNothing) {
    face->eyesDict_L["happy1"]->setActive(true);
    face->eyesDict_R["sad1"]->setActive(true);
    face->ShowEyes("none", "none");
    EXPECT_EQ(shownCount(), 0);
    // Waits well past the tenth of a second that a new overlay takes to appear, so a late one
    // would be caught.
    runFor(0.3);
    EXPECT_EQ(shownCount(), 0);
}

TEST_F(Turtle2DTest, ShowEyesSurpriseAppearsOnBothSidesAfterATenthOfASecond) {
    face->eyesDict_L["happy1"]->setActive(true);
    face->ShowEyes("surprise1", "surprise1");
    // Hiding happens inside the call and showing comes later, so there is a gap with no overlay:
    // still 0 at 0.05 s, then both sides by 0.15 s.
    EXPECT_EQ(shownCount(), 0);
    runFor(0.05);
    EXPECT_EQ(shownCount(), 0);
    runFor(0.1);
    EXPECT_TRUE(shown(face->eyesDict_L, "surprise1"));
    EXPECT_TRUE(shown(face->eyesDict_R, "surprise1"));
    EXPECT_EQ(shownCount(), 2);
}

TEST_F(Turtle2DTest, TwoShowEyesWithinATenthCanLeaveBothSetsOn) {
    face->ShowEyes("surprise1", "surprise1");
    runFor(0.05);
    face->ShowEyes("happy1", "happy1");
    runFor(0.2);
    // The second call finds nothing to hide and does not cancel the first one's pending show.
    // Surprise comes on at about 0.1 s and happy at about 0.15 s, each on two sides, which makes
    // 4.
    EXPECT_EQ(shownCount(), 4);
}

TEST_F(Turtle2DTest, ShowMouthSwapsTheMouth) {
    face->ShowMouth("open");
    EXPECT_FALSE(shown(face->mouthDict, "smile"));
    runFor(0.15);
    EXPECT_TRUE(shown(face->mouthDict, "open"));
}

TEST(Turtle2DDrawTest, DrawsMapToTriggersAndTheUpperBoundToNone) {
    struct Case {
        float r;
        const char* right;
        const char* wrong;
    };
    // A draw is cut down to its whole part: 0.999 still gives the first name and 1 the second.
    // Right answers have five names and wrong ones four, so 4 is "Prop" for one and nothing for
    // the other, and 5 is nothing for both.
    for (const Case& c : {Case{0, "Happy04", "Sad01"}, Case{0.999f, "Happy04", "Sad01"}, Case{1, "Happy02", "Sad02"},
                          Case{2.5f, "Happy03", "Surprise01"}, Case{3.2f, "Horray01", "Confused01"},
                          Case{4, "Prop", ""}, Case{4.99f, "Prop", ""}, Case{5, "", ""}}) {
        EXPECT_EQ(Turtle2D::CorrectTrigger(c.r), c.right) << c.r;
        EXPECT_EQ(Turtle2D::WrongTrigger(c.r), c.wrong) << c.r;
    }
}

TEST_F(Turtle2DTest, RightAnswerPlaysItsClipThenGoesBackToIdle) {
    // 3.5 falls in the fourth band of the right answers, which is Horray01.
    body->draw = [](float) { return 3.5f; };
    body->CorrectEffect();
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].first, "pop_correct");
    EXPECT_FLOAT_EQ(sounds->volumes[0], 0.7f);
    // The sound is logged during the call itself, while the state is read after a frame has let
    // the animator take up the trigger.
    frame();
    EXPECT_EQ(anim->currentState(), "Horray01");
    runFor(0.3);
    EXPECT_TRUE(shown(face->eyesDict_L, "happy1"));
    runFor(1.0);
    EXPECT_EQ(anim->currentState(), "Idle01");
    EXPECT_EQ(shownCount(), 0);
}

TEST_F(Turtle2DTest, UpperBoundDrawSetsNoTriggerButStillSoundsAndSquashes) {
    struct Case {
        bool right;
        float r;
        const char* sound;
    };
    // 5 and 4 are the very maxima that the two effects pass to draw, so these cases cover a draw
    // that lands exactly on its upper bound.
    for (const Case& c : {Case{true, 5, "pop_correct"}, Case{false, 4, "wrong2"}}) {
        sounds->played.clear();
        face->eyesDict_L["sad1"]->setActive(true);  // left as it is when no trigger is set
        // The value is copied into the lambda because body->draw keeps it after this loop's case
        // is gone. The check inside also proves which maximum the effect asked for.
        body->draw = [r = c.r](float max) {
            EXPECT_FLOAT_EQ(max, r);
            return r;
        };
        c.right ? body->CorrectEffect() : body->WrongEffect(false);
        frame();
        EXPECT_EQ(anim->currentState(), "Idle01");
        EXPECT_TRUE(face->eyesDict_L["sad1"]->activeSelf());
        ASSERT_EQ(sounds->played.size(), 1u);
        EXPECT_EQ(sounds->played[0].first, c.sound);
        // The squash peaks 0.3 s in (0.1 s delay + 0.2 s) and is over by 0.5 s.
        runFor(0.29);
        EXPECT_NEAR(root()->localScale.x, 1.05f, 0.01f);
        EXPECT_NEAR(root()->localScale.y, 1.1f, 0.01f);
        // Now about 0.54 s after the effect plus one frame, past the end of the squash, so the
        // scale must be back at exactly 1.
        runFor(0.25);
        EXPECT_FLOAT_EQ(root()->localScale.x, 1);
        EXPECT_FLOAT_EQ(root()->localScale.y, 1);
        runFor(1.0);
        face->eyesDict_L["sad1"]->setActive(false);
    }
}

TEST_F(Turtle2DTest, WrongAnswerSounds) {
    struct Case {
        bool isFinish;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{false, {"wrong2"}}, Case{true, {"wrong2", "pop_dumdum"}}}) {
        sounds->played.clear();
        const double t0 = now();
        body->WrongEffect(c.isFinish);
        // Stops just short of 0.2 s, when the second sound is due, so even a finishing answer has
        // made one sound so far.
        runFor(0.18);
        EXPECT_EQ(sounds->played.size(), 1u) << c.isFinish;
        runFor(1.0);
        ASSERT_EQ(sounds->played.size(), c.expected.size()) << c.isFinish;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(sounds->played[i].first, c.expected[i]);
        EXPECT_NEAR(sounds->played[0].second, t0, 1e-9);
        if (c.isFinish) {
            // The delayed sound can start only on a frame, hence a tolerance of one and a half
            // frames at 60 per second.
            EXPECT_NEAR(sounds->played[1].second - t0, 0.2, 1.5 / 60);
        }
    }
}

TEST_F(Turtle2DTest, WrongAnswerDoesNotReturnToIdle) {
    body->draw = [](float) { return 0.5f; };
    body->WrongEffect(false);
    // Far longer than the 1.3 s within which a right answer is back at idle.
    runFor(3);
    EXPECT_EQ(anim->currentState(), "Sad01");
}

TEST_F(Turtle2DTest, DisabledFigureComesBackInItsRestPose) {
    Node* bodyNode = anim->node();
    const float headY = 62;  // where the figure is built; the idle breath moves it
    anim->setTrigger("Horray01");
    runFor(0.3);
    // The clip must have moved the body by now, or the zero expected after disabling would prove
    // nothing.
    ASSERT_NE(engine::ui::RectTransform::of(bodyNode)->anchoredPosition.y, 0);
    // No frame runs after this, so the pose has to be restored while the node is being
    // deactivated.
    root()->setActive(false);
    EXPECT_EQ(engine::ui::RectTransform::of(bodyNode)->anchoredPosition.y, 0);
    EXPECT_TRUE(shown(face->mouthDict, "smile"));
    EXPECT_FALSE(shown(face->mouthDict, "open"));
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(bodyNode->find("Head"))->anchoredPosition.y, headY);
}

class EyeWinkTest : public testing_support::EngineTest {
protected:
    Node* eye = Node::create("Eye");
    Node* black = eye->createChild("Black");
    T2D_eyeWink* wink = nullptr;
    void SetUp() override {
        // The eye stays inactive while the component is added, so blackTrans is in place before
        // enabling starts the blink timer.
        eye->setActive(false);
        wink = eye->addComponent<T2D_eyeWink>();
        wink->blackTrans = black;
    }
};

TEST_F(EyeWinkTest, EnabledAndDisabledWithinASecondNeverBlinks) {
    eye->setActive(true);
    runFor(0.9);
    eye->setActive(false);
    runFor(10);
    EXPECT_EQ(wink->blinkCycles(), 0);
    EXPECT_FLOAT_EQ(eye->localScale.y, 1);
    // Enabling again waits its full second anew.
    eye->setActive(true);
    // The 0.9 s from the first enabling must not carry over: a resumed timer would already have
    // blinked here.
    runFor(0.9);
    EXPECT_EQ(wink->blinkCycles(), 0);
    runFor(0.2);
    EXPECT_EQ(wink->blinkCycles(), 1);
}

TEST_F(EyeWinkTest, ADoubleBlinkThenAFourSecondPause) {
    // A squashed start value shows that enabling resets the scale at once, before a frame runs.
    eye->localScale.y = 0.5f;
    eye->setActive(true);
    EXPECT_FLOAT_EQ(eye->localScale.y, 1);
    runFor(1.02);
    ASSERT_EQ(wink->blinkCycles(), 1);
    // The first lid movement closes the eye while the dark part grows the other way.
    runFor(0.05);
    EXPECT_NEAR(eye->localScale.y, 0.2f, 0.06f);
    // The dark part is a child of the eye, so its scale multiplies with the lid's: 0.2 times 5 is
    // 1, which keeps its height while the lid closes.
    EXPECT_NEAR(black->localScale.y, 5.f, 1.2f);
    runFor(0.3);
    EXPECT_FLOAT_EQ(eye->localScale.y, 1);
    EXPECT_FLOAT_EQ(black->localScale.y, 1);
    // One cycle lasts 0.25 s of blinking and 4 s of pause.
    runFor(4.25 - 0.4);
    // About 5.22 s have passed since enabling, and the second cycle is due at 1 + 4.25 = 5.25 s.
    // The next 0.1 s crosses that point.
    EXPECT_EQ(wink->blinkCycles(), 1);
    runFor(0.1);
    EXPECT_EQ(wink->blinkCycles(), 2);
    eye->setActive(false);
    // The second cycle is in mid-blink here, so disabling has to stop running tweens on both
    // nodes.
    EXPECT_FALSE(engine::TweenManager::get().isTweening(eye));
    EXPECT_FALSE(engine::TweenManager::get().isTweening(black));
}

// A picture of the figure at rest and in two reactions, for the docs.
TEST(Turtle2DShotTest, DrawsTheFigure) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Engine e(clock);
    engine::Log::setEchoToStderr(false);
    ASSERT_TRUE(engine::Display::get().open({true, 960, 400, "turtle"}));
    engine::UiRenderer::install();
    auto* canvas = engine::ui::UiFactory::canvas("Canvas");
    auto* bg = engine::ui::UiFactory::stretched(canvas->node(), "Bg");
    bg->addComponent<engine::ui::Image>()->color = engine::Color(0.93f, 0.97f, 0.90f);
    std::vector<Turtle2D*> figures;
    for (int i = 0; i < 3; ++i) {
        Turtle2D* t = Turtle2D::createFigure(*canvas->node());
        // The node to move sits two levels above the component's own. The offsets come out as
        // -310, 0 and 310.
        engine::ui::RectTransform::of(t->node()->parent()->parent())->anchoredPosition = {-310.f + 310.f * i, -20};
        figures.push_back(t);
    }
    e.stepManual(1.0 / 60);
    figures[1]->T2D_Animator->setTrigger("Horray01");
    figures[2]->T2D_Animator->setTrigger("Confused01");
    // Twenty steps are a third of a second, when both reactions are under way; the first figure
    // gets no trigger and stays at rest.
    for (int i = 0; i < 20; ++i) e.stepManual(1.0 / 60);
    const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
    const std::string file = std::string(out ? out : testing::TempDir().c_str()) + "/turtle.png";
    ASSERT_TRUE(engine::Display::get().screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
