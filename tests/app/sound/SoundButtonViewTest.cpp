// The speaker button's look follows its play state: one yellow button at a
// time, the turtle sign on a slow sentence, and back to rest after the clip.
#include "app/sound/SoundButtonView.h"

#include "SoundTest.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundManager.h"
#include "app/ui/effects/AnimatedWaveGraphic.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace {
constexpr int US = static_cast<int>(languageID::US);

class SoundButtonViewTest : public sound_test::SoundTest {
protected:
    SSSParentScript *a = nullptr, *b = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        writeFile(Data_SSS::GetFilePath(15, US), sound_test::pack({"3001", "3002"}, 1.0));
        writeFile(Data_SSS::GetFilePath(3, US), sound_test::pack({"3001"}, 1.0));
        Data_SSS record = Data_SSS::GetData();
        // A failed assertion leaves SetUp at once, with a and b still null.
        ASSERT_TRUE(record.UpdateVersion(3, US));
        engine::Node::create("SoundManager")->addComponent<SoundManager>();
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        a = SoundButtonView::build(canvas->node(), "A");
        b = SoundButtonView::build(canvas->node(), "B");
        frame();
    }
    // The view sits on the speaker button's own node, not on the holder that build returns.
    static SoundButtonView* view(SSSParentScript* g) { return g->soundButton->node()->getComponent<SoundButtonView>(); }
    static void tap(SSSParentScript* g) { g->soundButton->node()->getComponent<engine::ui::Button>()->click(); }
    // An exact match, so a colour part way between two states does not count as yellow.
    static bool yellow(SSSParentScript* g) { return view(g)->iconImage->color == view(g)->color_yellow; }
    // The pulsing wave in place of the speaker.
    static bool waving(SSSParentScript* g) {
        // Waving needs both an active node and a running animation. Each call also checks that
        // exactly one of wave and speaker shows, so even a plain query can fail the test.
        const bool wave = view(g)->wave->node()->activeInHierarchy() && view(g)->wave->IsPlaying();
        EXPECT_NE(wave, view(g)->speakerGlyph->activeSelf());
        return wave;
    }
};

TEST_F(SoundButtonViewTest, OnlyThePlayingButtonIsYellowAndBothRestAfterTheirClips) {
    a->InitData(Data_EnglishContent(3001, "a"), false, false);
    b->InitData(Data_EnglishContent(3002, "b"), false, false);
    frame();
    EXPECT_FALSE(a->DownloadButtonGO->activeSelf()) << "the US word pack is installed";
    EXPECT_FALSE(waving(a));
    tap(a);
    runFor(0.3);
    EXPECT_TRUE(yellow(a));
    // The 0.3 s before this leaves time for the growth to settle while the 1 s clip still sounds.
    EXPECT_NEAR(view(a)->iconTrans->localScale.x, view(a)->playingScale(), 1e-3);
    EXPECT_TRUE(waving(a));
    EXPECT_GT(view(a)->wave->elapsedTime(), 0.2f);
    EXPECT_FALSE(view(a)->wave->vertices.empty());
    tap(b);
    // Half a second into b's 1 s clip: b must still look active, while a must have had time to
    // shrink back.
    runFor(0.5);
    EXPECT_FALSE(yellow(a));
    EXPECT_TRUE(yellow(b));
    EXPECT_NEAR(view(a)->iconTrans->localScale.x, view(a)->iconScale, 1e-3);
    EXPECT_FALSE(waving(a));
    EXPECT_TRUE(waving(b));
    // Together with the 0.5 s above this is 2 s after b's tap, well past the end of its clip.
    runFor(1.5);
    for (auto* g : {a, b}) {
        EXPECT_FALSE(yellow(g));
        EXPECT_NEAR(view(g)->iconTrans->localScale.x, view(g)->iconScale, 1e-3);
        EXPECT_FALSE(waving(g));
    }
}

TEST_F(SoundButtonViewTest, ASlowSentenceShowsTheTurtleSign) {
    GameManager::sentenceSpeed = 1;
    a->InitData(Data_EnglishContent(3001, "a"), false, true);
    frame();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        tap(a);
        frame();
        shown.push_back(view(a)->turtleSlowSign->activeSelf());
        // Outlasts even the slow play, 1 / 0.8 = 1.25 s, so the next tap starts a new play instead
        // of stopping this one.
        runFor(2);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(view(a)->turtleSlowSign->activeSelf());
}

}  // namespace
