/*
 * Tests small helpers that have little to do with each other: aligning nodes, vector and value
 * list functions, a wait wrapped around a routine, a frame rate benchmark and a button's sound
 * player. The timed ones advance only through the fixture's frame() and runFor(), so each has to
 * run a little past the moment it checks.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/Components/SimpleAudio/SimpleSFXPlayer.h"
#include "app/studio/Scripts/Singletons/Benchmarker.h"
#include "app/studio/Scripts/Utilitys/QuendleAlignUtility.h"
#include "app/studio/Scripts/Utilitys/Vector2Extension.h"
#include "app/studio/Scripts/Utilitys/WaitForStandardYieldInstruction.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SmallToolsTest : public testing_support::EngineTest {};

TEST_F(SmallToolsTest, AlignAndSpread) {
    std::vector<Node*> n;
    // Gives the nodes (0, 0), (10, 20) and (4, 8): y is twice x, so a change on the wrong axis
    // would show.
    for (float x : {0.f, 10.f, 4.f}) {
        n.push_back(Node::create("e"));
        n.back()->localPosition = {x, x * 2, 0};
    }
    // Average keeps the outermost nodes and spaces the rest evenly by position, not by place in
    // the list: the last node goes to the middle, at 5.
    QuendleAlignUtility::SetHorizontalAlign(n, QuendleAlignUtility::AlignHorizontal::Average);
    EXPECT_EQ(n[0]->worldPosition().x, 0);
    EXPECT_EQ(n[1]->worldPosition().x, 10);
    EXPECT_EQ(n[2]->worldPosition().x, 5);  // the one from 4 in the middle
    EXPECT_EQ(n[2]->worldPosition().y, 8);  // the other axis stays
    QuendleAlignUtility::SetVerticalAlign(n, QuendleAlignUtility::AlignVertical::Center);
    for (auto* e : n) EXPECT_EQ(e->worldPosition().y, 10);  // midpoint of 0 and 20, not the mean
    // All nodes are at 10 after the centring, so the top is 10 as well.
    QuendleAlignUtility::SetVerticalAlign(n, QuendleAlignUtility::AlignVertical::Top);
    EXPECT_EQ(n[0]->worldPosition().y, 10);
    // A single node has no span to divide, so the call throws.
    EXPECT_THROW(QuendleAlignUtility::SetHorizontalAlign({n[0]}, QuendleAlignUtility::AlignHorizontal::Average),
                 std::invalid_argument);
}

TEST_F(SmallToolsTest, VectorsAndValueAssets) {
    const Vec2 r = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    // The angle is signed, in degrees from the x axis: straight down is -90, not 270.
    EXPECT_NEAR(Vector2Extension::ToAngle({0, -1}), -90, 1e-4);
    // The xz method takes the first and third components and drops the second.
    EXPECT_EQ(Vector2Extension::FromVector3({1, 2, 3}, Vector2Extension::CovertMethod::xz), Vec2(1, 3));
    EXPECT_NEAR(Vector2Extension::RandomOnCircle().length(), 1, 1e-5);
    SpriteList list{{"a", "b"}};
    // The list has the indices 0 and 1. One below and one above give an empty string instead of an
    // error.
    EXPECT_EQ(list.Get(-1), "");
    EXPECT_EQ(list.Get(2), "");
    EXPECT_EQ(SpriteList{}.GetRandom(), "");
    EXPECT_FALSE(list.GetRandom().empty());
}

Routine seconds(double s) { co_await WaitSeconds{s}; }

// The waits add up to about 0.8 s and then 1.1 s, on either side of the routine's 1 s.
TEST_F(SmallToolsTest, WrappedWaitKeepsWaitingForItsTime) {
    WaitForStandardYieldInstruction wait(seconds(1));
    frame();
    EXPECT_TRUE(wait.keepWaiting());
    runFor(0.8);
    EXPECT_TRUE(wait.keepWaiting());
    runFor(0.3);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(SmallToolsTest, BenchmarkAtSixtyFramesReportsAboutSixty) {
    float fps = 0;
    Benchmarker::Instance()->StarBenchmark(5, [&](float f) { fps = f; });
    // Slightly longer than the 5 s measured, so that the callback has come.
    runFor(5.2);
    EXPECT_NEAR(fps, 60, 1);
}

TEST_F(SmallToolsTest, EffectPlayerAnnouncesTheFirstMatchingModule) {
    auto a = std::make_shared<AudioClip>("a", 8000, 1, std::vector<float>(10));
    auto b = std::make_shared<AudioClip>("b", 8000, 1, std::vector<float>(10));
    std::vector<std::string> heard;
    SimpleSFXPlayer::OnPlaySfx().add([&](std::shared_ptr<AudioClip> c) { heard.push_back(c->name()); });
    Node* n = Node::create("Button");
    auto* p = n->addComponent<SimpleSFXPlayer>();
    // Two modules answer to OnClickDown; the first in the list wins, so only "a" is heard. The
    // DontPlay entry before it must be passed over.
    p->playerModules = {{SimpleSFXPlayer::PlayTiming::DontPlay, b},
                        {SimpleSFXPlayer::PlayTiming::OnClickDown, a},
                        {SimpleSFXPlayer::PlayTiming::OnClickDown, b}};
    frame();  // started: may sound from now on
    ui::PointerEvent e;
    p->onPointerDown(e);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    p->onPointerEnter(e);  // no module: nothing
    EXPECT_EQ(heard.size(), 1u);
    // A group that takes no input also silences the player on its node, though the event still
    // arrives.
    n->addComponent<ui::CanvasGroup>()->interactable = false;
    p->onPointerDown(e);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_NE(p->currentModule(), nullptr);  // kept until the next event
}

}  // namespace
