/*
 * Checks how a sequence lays tweens, callbacks and nested sequences on one timeline and then
 * drives them. The tests build a sequence with chained calls, step a manual clock with frame() or
 * runFor(), then compare values, callback counts and handle states. The moved floats are locals
 * captured by reference, so the clock is stepped while they are in scope. A child has to join
 * before it starts, because from then on the sequence decides when it plays and ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

class SequenceTest : public TweenTestBase {
protected:
    // A timer that notes the game time it starts and completes at.
    Tween noted(const std::string& name, float seconds) {
        return tweens()
            .timer(seconds)
            .onStart([this, name] { starts[name] = engine->time().time; })
            .onComplete([this, name] { ends[name] = engine->time().time; });
    }
    std::map<std::string, double> starts, ends;
};

TEST_F(SequenceTest, AppendInsertJoinAndIntervalsPlaceTweensOnTheTimeline) {
    Sequence s = tweens().sequence();
    // Before the prepend, a fills 0..1, b 1..2, c starts with b at 1, d sits at 0.25, the interval
    // fills 2..2.5 and the callback is at 2.5. Prepending 0.5 shifts them all by that much, so b
    // starts at 1.5 and the total is 3.
    s.append(noted("a", 1))
        .append(noted("b", 1))
        .join(noted("c", 0.5f))
        .insert(0.25f, noted("d", 0.5f))
        .appendInterval(0.5f)
        .appendCallback([this] { starts["call"] = engine->time().time; })
        .prepend(noted("first", 0.5f));
    EXPECT_FLOAT_EQ(s.duration(), 3.0f);
    runFor(3.2);
    const double f = 1.0 / 60;  // a child starts in the frame that reaches it
    const std::map<std::string, double> wantStart{{"first", 0}, {"a", 0.5}, {"d", 0.75}, {"b", 1.5},
                                                  {"c", 1.5},   {"call", 3.0}};
    for (const auto& [name, at] : wantStart) {
        SCOPED_TRACE(name);
        // Without this check the lookup below would insert 0 for a missing name, and "first",
        // expected at 0, would pass without having started.
        ASSERT_TRUE(starts.count(name));
        EXPECT_NEAR(starts[name], at + f, f + 1e-9);
    }
    EXPECT_NEAR(ends["b"], 2.5, f);
    EXPECT_NEAR(ends["c"], 2.0, f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ChainedTweensOfOnePropertyStartFromWhereTheLastEnded) {
    float v = 0;
    Sequence s = tweens().sequence();
    s.append(move(v, 1, 0.5f)).append(move(v, 3, 0.5f));
    // The second tween is half way here: from 1 to 3 gives 2. Had it read its start value when it
    // was built, it would run from 0 and show 1.5.
    runFor(0.75);
    EXPECT_NEAR(v, 2, 0.1);
    runFor(0.3);
    EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(SequenceTest, LongFrameRunsEveryChildInOrder) {
    float v = 0;
    std::vector<int> order;
    Sequence s = tweens().sequence();
    s.append(move(v, 1, 0.05f).onComplete([&] { order.push_back(1); }))
        .appendCallback([&] { order.push_back(2); })
        .append(move(v, 5, 0.05f).onComplete([&] { order.push_back(3); }));
    // The whole timeline lasts 0.1, so one frame of 0.3 has to start and finish both tweens and
    // fire the callback between them.
    frame(0.3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(v, 5);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        float atEnd;
    };
    for (const Case c : {Case{LoopType::Restart, 3}, Case{LoopType::Yoyo, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int calls = 0, steps = 0;
        Sequence s = tweens().sequence();
        s.append(move(v, 1, 0.5f)).appendCallback([&] { ++calls; }).append(move(v, 3, 0.5f));
        s.setLoops(2, c.type).onStepComplete([&] { ++steps; });
        runFor(1.25);
        // One pass lasts 1 second, so this is 0.25 into the second. Restart is half way from 0 to
        // 1; Yoyo is back at timeline position 0.75, half way between 1 and 3.
        EXPECT_NEAR(v, c.type == LoopType::Restart ? 0.5 : 2, 0.1);
        runFor(0.8);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(calls, c.type == LoopType::Restart ? 2 : 1);  // the return leg plays values only
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
    float v = 0;
    int childCompletes = 0, childKills = 0, seqCompletes = 0;
    Tween child = move(v, 1, 1).onComplete([&] { ++childCompletes; }).onKill([&] { ++childKills; });
    Sequence s = tweens().sequence();
    s.append(child).onComplete([&] { ++seqCompletes; });
    runFor(0.5);
    EXPECT_TRUE(child.isActive());
    child.kill();  // played by the sequence: only the sequence kills it
    EXPECT_TRUE(child.isActive());
    s.kill();
    EXPECT_FALSE(child.isActive());
    runFor(1);
    EXPECT_EQ(childCompletes, 0);
    EXPECT_EQ(seqCompletes, 0);
    // Exactly one call: the ignored child.kill() above must not have run onKill already.
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, ATargetOfAChildFindsTheSequence) {
    int key = 0;
    float v = 0;
    Sequence s = tweens().sequence();
    s.append(move(v, 1, 1).setTarget(&key));
    EXPECT_TRUE(tweens().isTweening(&key));
    // The target is set on the child alone, yet the lookup finds the sequence and counts it once.
    EXPECT_EQ(tweens().pauseAll(&key), 1);
    runFor(0.5);
    EXPECT_EQ(v, 0);
    tweens().playAll(&key);
    frame();
    EXPECT_EQ(tweens().killAll(&key), 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, CompleteRunsToTheEndWithoutTheInnerCallbacks) {
    float v = 0;
    int inner = 0, outer = 0;
    Sequence s = tweens().sequence();
    s.append(move(v, 1, 1).onComplete([&] { ++inner; }))
        .appendCallback([&] { ++inner; })
        .append(move(v, 4, 1));
    s.onComplete([&] { ++outer; });
    frame();
    // Both tweens have to reach their ends in order, since the second starts from the first's end
    // value and leaves v at 4.
    s.complete();
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, OnlyUnstartedTweensJoin) {
    engine::Log::Capture cap;
    float v = 0;
    Tween running = move(v, 1, 1);
    frame();
    Sequence s = tweens().sequence();
    s.append(running);
    EXPECT_TRUE(cap.contains("[Tween] a tween joins one sequence, before it starts"));
    // The refused tween adds no length to the sequence and keeps running on its own, which the
    // last check on v confirms.
    EXPECT_FLOAT_EQ(s.duration(), 0);
    EXPECT_TRUE(running.isActive());
    frame();
    EXPECT_FALSE(s.isActive());  // an empty sequence completes at once
    EXPECT_GT(v, 0);
}

}  // namespace

namespace {

TEST_F(SequenceTest, NestedSequencesPlayAndReplayInsideTheirParent) {
    float v = 0;
    int inner = 0;
    Sequence child = tweens().sequence();
    child.append(move(v, 1, 0.5f)).appendCallback([&] { ++inner; }).append(move(v, 2, 0.5f));
    Sequence parent = tweens().sequence();
    // One parent pass is 0.5 of waiting plus 1 of child, so the second pass begins at 1.5 and the
    // run ends at 3.
    parent.appendInterval(0.5f).append(child).setLoops(2);
    runFor(1.0);
    EXPECT_NEAR(v, 1, 0.05);
    runFor(0.25);
    EXPECT_NEAR(v, 1.5, 0.05);
    runFor(0.25);  // the second loop begins: the child is rewound to its start
    EXPECT_FLOAT_EQ(v, 0);
    runFor(0.75);
    // At 2.25 the child is 0.25 into its replay, half way from 0 to 1.
    EXPECT_NEAR(v, 0.5, 0.05);
    runFor(0.8);
    EXPECT_FLOAT_EQ(v, 2);
    EXPECT_EQ(inner, 2);
    EXPECT_FALSE(child.isActive());
}

}  // namespace
