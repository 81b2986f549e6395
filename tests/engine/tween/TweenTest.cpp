/*
 * Checks single tweens from creation to their end: timing, loops, easing, pausing, killing, and
 * ties to nodes and components. A call on the manager or a node helper returns a handle, chained
 * setters configure it, and the tween advances when a frame is stepped. Tests then read the value
 * written by the setter, the callback counts and the handle's state. Callbacks are attached after
 * creation, so a tween must not finish inside the call that makes it. Later tests cover the
 * lifetime rules: stale handles, destroyed nodes and destroyed owners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

class TweenTest : public TweenTestBase {};

TEST_F(TweenTest, ZeroLengthTimerAndTweenCompleteOnTheNextUpdateNotInTheCall) {
    int done = 0;
    float value = 0;
    Tween timer = tweens().timer(0).onComplete([&] { ++done; });
    // A negative length behaves like zero: it completes on the next update.
    Tween negative = tweens().timer(-1).onComplete([&] { ++done; });
    Tween jump = move(value, 7, 0);
    // Had the timers completed inside timer(), their onComplete would have been attached too late
    // to run.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(timer.isActive());
    frame();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(negative.isActive());
    EXPECT_FALSE(jump.isActive());
    frames(3);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, ZeroLengthTimerMadeInItsOwnCallbackWaitsForTheNextFrame) {
    int fired = 0;
    std::function<void()> again = [&] {
        ++fired;
        // If the running update also picked up timers made during it, this chain would not end
        // within one frame. Waiting a frame gives one call per frame, five in all.
        tweens().timer(0).onComplete(again);
    };
    tweens().timer(0).onComplete(again);
    frames(5);
    EXPECT_EQ(fired, 5);
}

TEST_F(TweenTest, TimerCompletesOnTheFrameItsTimeIsUp) {
    int done = 0;
    tweens().timer(1).onComplete([&] { ++done; });
    // 59 frames reach 59/60 of a second, and the next one reaches 1. Rounding in the summed time
    // must not push completion to frame 61.
    frames(59);
    EXPECT_EQ(done, 0);
    frame();
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartThenTheTweenRuns) {
    float value = -1;
    int started = 0;
    move(value, 10, 1).setDelay(1).onStart([&] { ++started; });
    runFor(0.5);
    EXPECT_EQ(value, -1);  // nothing read or written during the delay
    EXPECT_EQ(started, 0);
    runFor(1.0);
    EXPECT_EQ(started, 1);
    // 1.5 seconds have passed, 1 of them delay, so the tween is half way from -1 to 10.
    EXPECT_NEAR(value, -1 + 11 * 0.5, 0.05);
    runFor(0.6);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, FiniteLoopsCallEachLoopEndThenCompleteOnce) {
    float value = 0;
    int steps = 0, completes = 0;
    move(value, 1, 0.5f)
        .setLoops(3)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] {
            ++completes;
            // Checked inside the callback to pin the order: the last loop's onStepComplete runs
            // before onComplete.
            EXPECT_EQ(steps, 3);
        });
    runFor(1.0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 0);
    runFor(0.5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    runFor(1.0);
    EXPECT_EQ(steps, 3);
}

TEST_F(TweenTest, LongFrameCrossesSeveralLoopsAndCountsEach) {
    int steps = 0;
    tweens().timer(0.1f).setLoops(-1).onStepComplete([&] { ++steps; });
    frame();       // starts
    frame(0.25);   // two loop ends in one frame
    // Loop ends lie at 0.1 and 0.2. The first frame's 1/60 added to 0.25 gives about 0.27, still
    // short of a third.
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int steps = 0, completes = 0, kills = 0;
    Tween t = tweens()
                  .timer(0.5f)
                  .setLoops(-1)
                  .onStepComplete([&] { ++steps; })
                  .onComplete([&] { ++completes; })
                  .onKill([&] { ++kills; });
    runFor(10);
    // 10 seconds of 0.5-second loops. The loop end falling on the last frame counts too.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(t.isActive());
    t.kill();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, LoopTypesShapeTheReturn) {
    struct Case {
        LoopType type;
        float afterOneLoopAndAHalf;
        float atEnd;  // after two loops of 0 -> 10
    };
    // Half way through the second loop, Restart replays 0 to 10 and Yoyo runs 10 to 0, so both
    // read 5 and the end value tells them apart. Incremental starts the second loop from 10,
    // giving 15 and then 20.
    for (const Case c : {Case{LoopType::Restart, 5, 10}, Case{LoopType::Yoyo, 5, 0},
                         Case{LoopType::Incremental, 15, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        move(value, 10, 1).setLoops(2, c.type);
        runFor(1.5);
        EXPECT_NEAR(value, c.afterOneLoopAndAHalf, 0.2);
        runFor(1.0);
        EXPECT_FLOAT_EQ(value, c.atEnd);
    }
}

TEST_F(TweenTest, KillWithoutCompletingRunsOnlyOnKill) {
    float value = 0;
    int completes = 0, kills = 0;
    Tween t = move(value, 10, 1).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    runFor(0.5);
    // The value is held as it was at the kill; an exact match afterwards shows that the setter is
    // not called again.
    const float at = value;
    t.kill();
    runFor(1);
    EXPECT_EQ(value, at);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    t.kill();  // a dead handle does nothing
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsCompleteThenKill) {
    // kill(true) and complete() must behave alike: jump, onComplete, onKill, dead handle.
    for (bool viaKill : {false, true}) {
        float value = 0;
        std::vector<std::string> calls;
        Tween t = move(value, 10, 1)
                      .setLoops(3, LoopType::Incremental)
                      .onComplete([&] { calls.push_back("complete"); })
                      .onKill([&] { calls.push_back("kill"); });
        frame();
        viaKill ? t.kill(true) : t.complete();
        // The jump goes to the end of the last loop, not of the current one: three increments of
        // 10.
        EXPECT_FLOAT_EQ(value, 30);
        EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, PauseAndPlayByTarget) {
    // These serve as target keys by address; their values play no part.
    int key = 0, other = 0;
    float a = 0, b = 0;
    move(a, 10, 1).setTarget(&key);
    move(b, 10, 2).setTarget(&other);
    runFor(0.25);
    EXPECT_EQ(tweens().pauseAll(&key), 1);
    const float held = a;
    runFor(0.5);
    EXPECT_EQ(a, held);
    EXPECT_GT(b, held);
    EXPECT_TRUE(tweens().isTweening(&key));  // paused still counts
    EXPECT_EQ(tweens().playAll(&key), 1);
    runFor(0.25);
    // a moves 10 per second and has played for 0.25 twice. Had the 0.5 spent paused counted, it
    // would be at 10.
    EXPECT_NEAR(a, 5, 0.2);
    EXPECT_EQ(tweens().killAll(&key), 1);
    EXPECT_FALSE(tweens().isTweening(&key));
    EXPECT_TRUE(tweens().isTweening(&other));
    EXPECT_EQ(tweens().killAll(nullptr), 0);  // untargeted timers are never swept up by accident
}

TEST_F(TweenTest, HandlePauseAndPlay) {
    int done = 0;
    Tween t = tweens().timer(0.5f).onComplete([&] { ++done; });
    // Paused before its first frame, the timer gains no time, so twice its length can pass without
    // completing it.
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    runFor(1);
    EXPECT_EQ(done, 0);
    t.play();
    EXPECT_TRUE(t.isPlaying());
    runFor(0.5);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    int scaled = 0, unscaled = 0;
    tweens().timer(0.5f).onComplete([&] { ++scaled; });
    tweens().timer(0.5f).setUpdate(true).onComplete([&] { ++unscaled; });
    engine->setTimeScale(0);
    runFor(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    engine->setTimeScale(2);
    // At double speed 0.3 seconds count as 0.6, enough for the 0.5-second timer that stood still
    // at scale 0.
    runFor(0.3);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndOthers) {
    float value = 0;
    int updates = 0, kills = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference.
    // Callbacks wait for a frame, so the handle is set by the time one reads it.
    Tween self;
    self = move(value, 10, 1).onUpdate([&] {
        if (++updates == 3) self.kill();
    }).onKill([&] { ++kills; });
    frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);

    // One timer's completion kills the others of its target, made before and
    // after it in the update order, and makes a new one.
    int key = 0, otherDone = 0, madeDone = 0;
    Tween before = tweens().timer(0.5f).setTarget(&key).onComplete([&] { ++otherDone; });
    tweens().timer(0.2f).onComplete([&] {
        // The timer running this has no target, so it does not kill itself, and it can still make
        // a new timer from inside the update.
        tweens().killAll(&key);
        tweens().timer(0).onComplete([&] { ++madeDone; });
    });
    Tween after = tweens().timer(0.5f).setTarget(&key).onComplete([&] { ++otherDone; });
    runFor(1);
    EXPECT_EQ(otherDone, 0);
    EXPECT_EQ(madeDone, 1);
    EXPECT_FALSE(before.isActive());
    EXPECT_FALSE(after.isActive());
}

TEST_F(TweenTest, KillInsideOnStartOrOnCompleteIsSafe) {
    int updates = 0, kills = 0;
    Tween t;
    // A kill in onStart must also stop the rest of that frame's work for the tween, so onUpdate
    // does not run even once.
    t = tweens().timer(1).onStart([&] { t.kill(); }).onUpdate([&] { ++updates; }).onKill([&] { ++kills; });
    Tween u;
    // Here the tween is already completing, which ends in onKill anyway. The total of two shows
    // that killing it as well does not run onKill twice.
    u = tweens().timer(0).onComplete([&] { u.kill(); }).onKill([&] { ++kills; });
    frames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(kills, 2);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndOnlyItsTweenGoes) {
    engine::Log::Capture cap;
    int done = 0;
    tweens().timer(0).onComplete([] { throw std::runtime_error("boom"); });
    // Due in the same frame as the failing timer and made after it, so it shows that the exception
    // does not cut the update short.
    tweens().timer(0).onComplete([&] { ++done; });
    frame();
    EXPECT_TRUE(cap.contains("[Tween] a tween failed and was killed: boom"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, HandlesNeverReachAReusedRecordOrAnotherEngine) {
    Tween old = tweens().timer(0);
    frame();
    Tween fresh = tweens().timer(5);  // takes the freed record
    EXPECT_FALSE(old.isActive());
    // The old handle must not act on its successor: the record it pointed to now belongs to fresh.
    old.kill();
    EXPECT_TRUE(fresh.isActive());
    EXPECT_FALSE(Tween{}.isActive());
    // An empty handle accepts the whole setter chain and does nothing, so callers can configure a
    // handle without testing it first.
    Tween{}.setDelay(1).setLoops(2).kill();

    engine.reset();
    // No engine exists at this point, so the handle has to answer without one.
    EXPECT_FALSE(fresh.isActive());
    engine = std::make_unique<engine::Engine>(clock);
    tweens().timer(5);
    EXPECT_FALSE(fresh.isActive());  // same slot and generation, but another engine's
}

TEST_F(TweenTest, EaseRelativeAndFrom) {
    float eased = 0, linear = 0, custom = 0;
    // Built directly, since move() would set a linear ease. At half time the default ease gives
    // 0.75, linear 0.5 and the custom t * t 0.25.
    tweens().to([&] { return eased; }, [&](float v) { eased = v; }, 1, 1);  // default ease
    move(linear, 1, 1);
    move(custom, 1, 1).setEase([](float t) { return t * t; });
    runFor(0.5);
    EXPECT_NEAR(eased, 0.75, 0.03);
    EXPECT_NEAR(linear, 0.5, 0.03);
    EXPECT_NEAR(custom, 0.25, 0.03);

    float angle = 30;
    // The end value is an offset from the start: 30 - 360 = -330. Read as absolute, it would
    // finish at -360.
    move(angle, -360, 1).setRelative();
    float from = 2;
    // The ends swap: it plays from 8 back to the 2 held when from() was called.
    move(from, 8, 1).from();
    EXPECT_EQ(from, 8);  // jumps to the end value at once
    runFor(1.1);
    EXPECT_FLOAT_EQ(angle, -330);
    EXPECT_FLOAT_EQ(from, 2);
}

TEST_F(TweenTest, ValueTweensCountUp) {
    std::vector<float> seen;
    tweens().value(0, 100, 0.5f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
    // Starting at -1 lets a first value of 0 pass the check that the count does not go down.
    int shown = -1, calls = 0;
    tweens().intValue(0, 10000, 1, [&](int v) {
        EXPECT_GE(v, shown);
        shown = v;
        ++calls;
    });
    runFor(1.1);
    ASSERT_FALSE(seen.empty());
    // The half second has 30 frames, and the first call comes after one of them, with 100/30
    // rather than 0.
    EXPECT_NEAR(seen.front(), 100.0 / 30, 0.01);
    EXPECT_FLOAT_EQ(seen.back(), 100);
    EXPECT_EQ(shown, 10000);
    // One call per frame for one second. The run goes on a little longer, and those frames add
    // none.
    EXPECT_EQ(calls, 60);
}

TEST_F(TweenTest, ColorAndVectorTweens) {
    engine::Color c = engine::Color::white();
    engine::Vec2 p{0, 0};
    tweens().to([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color::clear(), 1).setEase(Ease::Linear);
    tweens().to([&] { return p; }, [&](engine::Vec2 v) { p = v; }, engine::Vec2{4, -8}, 1).setEase(Ease::Linear);
    runFor(0.5);
    EXPECT_NEAR(c.a, 0.5, 0.03);
    EXPECT_NEAR(p.y, -4, 0.2);
    runFor(0.6);
    // Exact comparison: the last write has to be the end value itself, free of interpolation
    // error.
    EXPECT_EQ(c, engine::Color::clear());
    EXPECT_EQ(p, (engine::Vec2{4, -8}));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    // A fixed seed makes the random offsets repeat from run to run, so the moved check below
    // cannot pass or fail by chance.
    engine::Random::seed(7);
    engine::Node* node = engine::Node::create("egg");
    node->localPosition = {1, 2, 3};
    engine::shakeLocalPosition(node, 0.3f, 3, 50, 360);
    float farthest = 0;
    bool moved = false;
    // 18 frames of 1/60 make up the shake's 0.3 seconds, so the last one must have put the node
    // back.
    for (int i = 0; i < 18; ++i) {
        frame();
        const engine::Vec3 off = node->localPosition - engine::Vec3{1, 2, 3};
        farthest = std::max(farthest, off.length());
        // Without this, a shake that stayed still would satisfy the strength limit.
        moved = moved || off.length() > 0.5f;
        EXPECT_FLOAT_EQ(node->localPosition.z, 3);
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, 3.0f + 1e-4f);
    EXPECT_EQ(node->localPosition, (engine::Vec3{1, 2, 3}));
}

TEST_F(TweenTest, NodeTweensUseTheNodeAsTargetAndDieWithIt) {
    engine::Node* node = engine::Node::create("button");
    engine::tweenLocalX(node, 40, 1).setEase(Ease::Linear);
    engine::tweenScale(node, 2, 1).setEase(Ease::Linear);
    engine::tweenLocalRotationZ(node, 90, 1).setEase(Ease::Linear);
    runFor(0.5);
    EXPECT_NEAR(node->localPosition.x, 20, 0.5);
    // One number scales the whole node, so z grows from 1 towards 2 as well and is at 1.5 half
    // way.
    EXPECT_NEAR(node->localScale.z, 1.5, 0.02);
    EXPECT_NEAR(node->localRotationZ, 45, 1);
    EXPECT_TRUE(tweens().isTweening(node));
    // The helpers made the node the target of the three tweens, so one call finds and counts them.
    EXPECT_EQ(engine::killTweens(node), 3);
    EXPECT_FALSE(tweens().isTweening(node));

    int kills = 0, completes = 0;
    engine::tweenScaleY(node, 3, 1).onKill([&] { ++kills; }).onComplete([&] { ++completes; });
    frame();
    engine::Node::destroy(node);
    runFor(1.1);  // the setter would write into freed memory
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
    // A null node yields a dead handle instead of a crash, and setters chained on it do nothing.
    EXPECT_FALSE(engine::tweenLocalY(nullptr, 1, 1).isActive());
}

}  // namespace

namespace {

// Counts what its tweens ran; destroyed (alone, its node stays) mid-way.
class Fader : public engine::Component {
public:
    // The counters live in the test because they are read after the component is gone. They must
    // be set before fade(), which copies the kills pointer into its callback.
    int* completes = nullptr;
    int* kills = nullptr;
    int* steps = nullptr;
    // Passing a tween through tween() ties it to this component and hands it back, so callbacks
    // can still be chained.
    void fade(engine::Node* other) {
        // The tweened node is not the fader's: only the owner ties it. onKill
        // runs after the owner is gone, so it must not reach the component.
        tween(engine::tweenLocalX(other, 10, 1).setEase(Ease::Linear)).onComplete([this] { ++*completes; }).onKill([k = kills] { ++*k; });
        tween(engine::TweenManager::get().timer(1)).onComplete([this] { ++*completes; });
        tween(engine::TweenManager::get().timer(0.25f).setLoops(-1)).onStepComplete([this] { ++*steps; });
    }
};

TEST_F(TweenTest, ATweenWhoseComponentIsDestroyedMidWayNeverCompletes) {
    engine::Node* other = engine::Node::create("bar");
    struct Case {
        bool destroyed;
        int completes, steps;
        float x;
    };
    // Left alone for 1.6 seconds, the move and the 1-second timer complete, the 0.25 timer ends
    // six loops and x reaches 10. Destroyed at 0.6, nothing completes, the loops stop at two and x
    // stays near 6.
    for (const Case c : {Case{false, 2, 6, 10}, Case{true, 0, 2, 6}}) {
        int completes = 0, kills = 0, steps = 0;
        // Both cases move the same node, and the tween starts from where it stands, so x has to go
        // back to 0.
        other->localPosition.x = 0;
        auto* fader = engine::Node::create("fader")->addComponent<Fader>();
        fader->completes = &completes;
        fader->kills = &kills;
        fader->steps = &steps;
        fader->fade(other);
        runFor(0.6);
        EXPECT_EQ(steps, 2);
        if (c.destroyed) engine::Component::destroy(fader);
        runFor(1);
        EXPECT_EQ(completes, c.completes) << c.destroyed;
        EXPECT_EQ(kills, 1) << c.destroyed;  // onKill runs either way
        EXPECT_EQ(steps, c.steps) << c.destroyed;
        // The node it moved lives on, where the tween left it.
        EXPECT_NEAR(other->localPosition.x, c.x, 0.5) << c.destroyed;
        // The endless timer goes with its owner, on the update after it went.
        if (!c.destroyed) engine::Component::destroy(fader);
        frames(2);
        EXPECT_EQ(tweens().activeCount(), 0u) << c.destroyed;
    }
    engine::Node::destroy(other);
}

}  // namespace
