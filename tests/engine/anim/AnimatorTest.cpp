/*
 * Runs an Animator over a small tree and reads the nodes back after timed frames. SetUp gives each
 * fixture test two states: a looping Idle that scales the root, and Wave, which moves Arm,
 * switches Star on and off and hands over to Idle. The last test samples a single track without
 * nodes.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimKey;
using engine::AnimProperty;
using engine::Animator;
using engine::Node;

class AnimatorTest : public testing_support::EngineTest {
protected:
    Node* root = Node::create("Root");
    Node* arm = root->createChild("Arm");
    Node* star = root->createChild("Star");
    Animator* anim = nullptr;

    void SetUp() override {
        // The rest pose, set before the Animator exists: the tests expect Arm back at 10 and Star
        // off once Wave is left.
        star->setActive(false);
        arm->localPosition.x = 10;
        anim = root->addComponent<Animator>();
        engine::AnimClip idle;
        idle.loop = true;
        idle.add("", AnimProperty::ScaleY, {{0, 1, {}}, {1, 2, {}}});
        anim->addState({"Idle", idle, ""});
        engine::AnimClip wave;
        wave.add("Arm", AnimProperty::PositionX, {{0, 10, {}}, {0.5f, 20, {}}, {1, 0, {}}});
        wave.add("Star", AnimProperty::Active, {{0, 0, {}}, {0.25f, 1, {}}, {0.75f, 0, {}}});
        anim->addState({"Wave", wave, "Idle"});
    }
};

TEST_F(AnimatorTest, TriggerPlaysTheClipThenMovesOnAndRestoresWhatTheClipMoved) {
    frame(0.1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setTrigger("Wave");
    frame(0.1);
    EXPECT_EQ(anim->currentState(), "Wave");
    // The root's idle scale is back at rest as soon as the new state starts.
    EXPECT_FLOAT_EQ(root->localScale.y, 1);
    struct Step {
        double dt;
        float armX;
        bool star;
    };
    // The frame that entered Wave left its clip at 0, so these land on 0.25, 0.5 and 0.75 s; at
    // 0.75 Arm is halfway from 20 to 0, which is 10.
    for (const Step& s : {Step{0.25, 15, true}, Step{0.25, 20, true}, Step{0.25, 10, false}}) {
        frame(s.dt);
        EXPECT_NEAR(arm->localPosition.x, s.armX, 1e-3);
        EXPECT_EQ(star->activeSelf(), s.star);
    }
    // Passes the clip's end at 1 s; Arm then reads 10, its rest value, not the last key's 0.
    frame(0.3);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(arm->localPosition.x, 10);
    EXPECT_FALSE(star->activeSelf());
}

TEST_F(AnimatorTest, LoopingClipWrapsAround) {
    frame(0.1);  // starts in Idle and plays this frame too
    frames(15, 0.1);
    // 1.6 s played in all, which wraps to 0.6 s of a clip running from 1 to 2.
    EXPECT_NEAR(root->localScale.y, 1.6f, 1e-3);
}

TEST_F(AnimatorTest, DisablingWithWriteDefaultsReturnsToRestAndRestartsFromTheDefaultState) {
    anim->writeDefaultValuesOnDisable = true;
    anim->setTrigger("Wave");
    frame(0.1);
    frame(0.4);
    ASSERT_TRUE(star->activeSelf());
    // No frame runs before the next two checks: the deactivation itself must write the rest
    // values.
    root->setActive(false);
    EXPECT_FLOAT_EQ(arm->localPosition.x, 10);
    EXPECT_FALSE(star->activeSelf());
    root->setActive(true);
    frame(0.1);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownTriggerAndMissingNodeAreLoggedAndChangeNothing) {
    engine::Log::Capture cap;
    frame(0.1);
    anim->setTrigger("Dance");
    frame(0.1);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(cap.contains("no state for trigger \"Dance\""));
    engine::AnimClip ghost;
    ghost.add("Nobody/Here", AnimProperty::RotationZ, {{0, 0, {}}, {1, 90, {}}});
    anim->addState({"Ghost", ghost, ""});
    // The missing node is reported when the state is added, before any trigger.
    EXPECT_TRUE(cap.contains("no node \"Nobody/Here\""));
    anim->setTrigger("Ghost");
    frames(3, 0.1);
    EXPECT_EQ(anim->currentState(), "Ghost");
}

TEST(AnimTrackTest, SampleHoldsOutsideItsKeysAndStepsActive) {
    engine::AnimTrack tr{"", AnimProperty::RotationZ, {{0.5f, 10, {}}, {1.5f, 30, {}}}};
    EXPECT_FLOAT_EQ(tr.sample(0), 10);
    EXPECT_FLOAT_EQ(tr.sample(1), 20);
    EXPECT_FLOAT_EQ(tr.sample(9), 30);
    tr.property = AnimProperty::Active;
    // Active holds the earlier key until the next is reached; interpolating would give 29.8 here.
    EXPECT_FLOAT_EQ(tr.sample(1.49f), 10);
}

}  // namespace
