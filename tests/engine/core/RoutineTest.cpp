/*
 * Checks how coroutines started on a component run, wait and stop. startRoutine() runs the body up
 * to its first wait, and later frames resume it when its wait is over, until it ends or is
 * stopped. The handle tells the two apart: completed() after a normal end, stoppedEarly() after a
 * stop. The log vector shared by the routines and the test shows the order of their steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

// Awaited through a shared_ptr in the waits test, which finishes once isDone() turns true.
struct Op {
    bool done = false;
    bool isDone() const { return done; }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    // This initializer runs before the test body and creates a node, so the engine must already
    // exist when the base fixture's constructor returns.
    Host* host = Node::create("host")->addComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    // The log comes in as a parameter and not a capture: parameters are kept in the coroutine's
    // own frame, while captures stay in the lambda object and die with it.
    auto r = [](std::vector<std::string>& log) -> Routine {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
        co_await NextFrame{};
        log.push_back("c");
    };
    RoutineHandle h = host->startRoutine(r(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    frame();
    EXPECT_EQ(log.size(), 2u);
    frame();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(h.completed());
    EXPECT_FALSE(h.stoppedEarly());
}

TEST_F(RoutineTest, WaitsFollowGameTimeRealTimeAndConditions) {
    bool flag = false;
    auto op = std::make_shared<Op>();
    auto r = [](std::vector<std::string>& log, bool& flag, std::shared_ptr<Op> op) -> Routine {
        co_await WaitSeconds{1.0};
        log.push_back("seconds");
        co_await WaitUntil{[&flag] { return flag; }};
        log.push_back("until");
        co_await op;
        log.push_back("op");
        co_await WaitSecondsRealtime{0.5};
        log.push_back("realtime");
    };
    engine->setTimeScale(0.5);
    host->startRoutine(r(log, flag, op));
    runFor(1.9);
    EXPECT_TRUE(log.empty());  // 1.9 s at half speed is under one game second
    // 1.9 s at half speed is 0.95 game seconds, and 0.2 s more makes 1.05, just past the wait of
    // 1.0.
    runFor(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"seconds"}));
    frames(3);
    flag = true;
    frame();
    EXPECT_EQ(log.back(), "until");
    frame();
    op->done = true;
    frame();
    EXPECT_EQ(log.back(), "op");
    runFor(0.45);
    EXPECT_EQ(log.back(), "op");
    // 0.45 + 0.1 = 0.55 real seconds pass the wait of 0.5. Counted in game time they would be only
    // 0.275, so the half speed must not apply here.
    runFor(0.1);
    EXPECT_EQ(log.back(), "realtime");
}

TEST_F(RoutineTest, DiesWithItsHostAndSaysItStoppedEarly) {
    int stoppedCalls = 0;
    bool localDestroyed = false;
    struct Guard {
        bool* flag;
        // Sets the flag when the coroutine's frame is destroyed, which shows that stopping a
        // routine also cleans up its local variables.
        ~Guard() { *flag = true; }
    };
    auto r = [](int& stopped, bool& destroyed) -> Routine {
        Guard g{&destroyed};
        co_await OnStopped{[&stopped] { ++stopped; }};
        for (;;) co_await NextFrame{};
    };
    RoutineHandle h = host->startRoutine(r(stoppedCalls, localDestroyed));
    frames(3);
    Node::destroy(host->node());
    frame();
    EXPECT_TRUE(h.isDone());
    EXPECT_TRUE(h.stoppedEarly());
    EXPECT_EQ(stoppedCalls, 1);
    EXPECT_TRUE(localDestroyed);
}

TEST_F(RoutineTest, DeactivatingTheNodeStopsItsRoutines) {
    auto r = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    RoutineHandle h = host->startRoutine(r());
    // The stop takes effect inside this call; no frame is needed before the handle reports it.
    host->node()->setActive(false);
    EXPECT_TRUE(h.stoppedEarly());
    // An inactive host starts nothing.
    EXPECT_FALSE(host->startRoutine(r()).valid());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](std::vector<std::string>& log) -> Routine {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    };
    // child is a capture, so the parent lambda must outlive the routine it started. It does here,
    // as the routine ends within the three frames.
    auto parent = [child](std::vector<std::string>& log) -> Routine {
        co_await child(log);
        log.push_back("parent");
    };
    host->startRoutine(parent(log));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent"}));
}

TEST_F(RoutineTest, StoppingItselfOrAnotherFromInsideIsSafe) {
    RoutineHandle other;
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    auto stopper = [](Host* host, RoutineHandle* other, std::vector<std::string>& log) -> Routine {
        co_await NextFrame{};
        host->stopRoutine(*other);
        log.push_back("stopped other");
        host->stopAllRoutines();  // includes this one: it ends at its next wait
        log.push_back("still here");
        co_await NextFrame{};
        log.push_back("never");
    };
    // The stopper gets a pointer to this handle, so it must be filled in before the stopper's
    // second step uses it.
    other = host->startRoutine(forever());
    RoutineHandle self = host->startRoutine(stopper(host, &other, log));
    frames(3);
    EXPECT_TRUE(other.stoppedEarly());
    EXPECT_TRUE(self.stoppedEarly());
    EXPECT_EQ(log, (std::vector<std::string>{"stopped other", "still here"}));
    // Stopped routines must also leave the engine's list, even when one of them was running at the
    // time of the stop.
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* log;
        void lateUpdate() override { log->push_back("late"); }
    };
    auto* late = Node::create("late")->addComponent<Late>();
    // lateUpdate uses log without a check, so it must be set before the first frame.
    late->log = &log;
    auto r = [](std::vector<std::string>& log) -> Routine {
        co_await WaitEndOfFrame{};
        log.push_back("end");
    };
    frame();
    log.clear();
    host->startRoutine(r(log));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = host->startRoutine(bad());
    frame();
    EXPECT_TRUE(h.isDone());
    EXPECT_FALSE(h.completed());
    // One more frame shows that the engine goes on after the exception.
    frame();
}

}  // namespace
