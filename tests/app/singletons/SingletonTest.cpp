/*
 * Checks when the app's singletons are made, found again, remade and refused. Those that live on
 * nodes are tested by destroying the node, stepping a frame so that the removal takes effect, and
 * asking again; captured log lines and OnInit counts tell a new object from a found one. The plain
 * Singleton has no node, so it runs without the engine fixture and is tested with threads instead.
 * The counts are static: the fixture sets that of Reminders back to 0, while Counter's is never
 * reset and so suits a single test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "app/core/SceneSingleton.h"
#include "app/studio/Scripts/Singletons/ComponentSingleton.h"
#include "app/studio/Scripts/Singletons/CoroutineManager.h"
#include "app/studio/Scripts/Singletons/Singleton.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Reminders : public SceneSingleton<Reminders> {
public:
    static inline int inits = 0;
    void OnInit() override { ++inits; }
};

class Pools : public ComponentSingleton<Pools> {};

class Counter {
public:
    // Counted atomically, because a faulty Singleton could run this constructor on several threads
    // at the same time.
    Counter() { ++made; }
    static inline std::atomic<int> made{0};
};

class SingletonTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Reminders::inits = 0; }
};

TEST_F(SingletonTest, SceneSingletonIsMadeOnceAndLogsOnce) {
    Log::Capture cap;
    Reminders* a = Reminders::instance();
    Reminders* b = Reminders::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // The second read finds the first object, so it adds neither a log line nor an OnInit call.
    EXPECT_EQ(cap.count("Get Instance: Reminders"), 1u);
    EXPECT_EQ(Reminders::inits, 1);
    EXPECT_EQ(a->node()->name(), "Reminders");
    EXPECT_EQ(a->node()->scene(), &engine->scenes().persistent());
}

TEST_F(SingletonTest, SecondPlacedSceneSingletonRemovesItself) {
    Node* first = Node::create("placed");
    Reminders* placed = first->addComponent<Reminders>();
    Log::Capture cap;
    EXPECT_EQ(Reminders::instance(), placed);  // placed before the first read: nothing made
    EXPECT_EQ(cap.count("Get Instance"), 0u);
    Node* second = Node::create("second");
    // A handle notices the death of its node, so it can be tested after the frame, when a plain
    // pointer would dangle.
    Handle<Node> h(second);
    second->addComponent<Reminders>();
    EXPECT_EQ(Reminders::inits, 1);
    // The duplicate is switched off at once, though its node goes only with the next frame.
    EXPECT_FALSE(second->activeInHierarchy());
    frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(Reminders::instance(), placed);
}

TEST_F(SingletonTest, SceneSingletonIsMadeAgainAfterItsObjectDies) {
    Reminders* a = Reminders::instance();
    Node::destroy(a->node());
    frame();
    Reminders* b = Reminders::instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Reminders::inits, 2);
}

TEST_F(SingletonTest, ComponentSingletonFindsPlacedOrMakesOne) {
    {
        Log::Capture cap;
        Pools* made = Pools::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->node()->name(), "Singleton_(anonymous namespace).Pools");
        EXPECT_EQ(cap.count("[Singleton] Use Lazy Initialization"), 1u);
        EXPECT_EQ(Pools::Instance(), made);
        // Counts all lines, so the second read must have logged nothing whatever.
        EXPECT_EQ(cap.lines().size(), 1u);
        // Removed so that the second half starts without an instance and has to find the placed
        // ones.
        Node::destroy(made->node());
        frame();
    }
    Log::Capture cap;
    Node* a = Node::create("A");
    Pools* first = a->addComponent<Pools>();
    Node::create("B")->addComponent<Pools>();
    EXPECT_EQ(Pools::Instance(), first);
    EXPECT_EQ(cap.count("already has 2 in the scene"), 1u);
    // The choice is remembered after the first read, so the warning about two instances is not
    // repeated.
    EXPECT_EQ(Pools::Instance(), first);
    EXPECT_EQ(cap.count("already has"), 1u);
}

TEST_F(SingletonTest, CoroutineManagerIsRemadeUntilTheAppQuits) {
    CoroutineManager* a = CoroutineManager::Instance();
    ASSERT_NE(a, nullptr);
    Node::destroy(a->node());
    frame();
    CoroutineManager* b = CoroutineManager::Instance();
    ASSERT_NE(b, nullptr);  // a lost host is made again, not refused for good
    engine->requestQuit();
    frame();
    Log::Capture cap;
    EXPECT_EQ(CoroutineManager::Instance(), nullptr);
    EXPECT_TRUE(cap.contains("have destroyed (Maybe application quit)"));
}

TEST_F(SingletonTest, ANewRunStartsWithAFreshCoroutineManager) {
    engine.reset();  // quitting: the host dies with the scene
    // The same clock is kept but the engine is new; the end of the old one must not leave the
    // manager refused.
    engine = std::make_unique<Engine>(clock);
    EXPECT_NE(CoroutineManager::Instance(), nullptr);  // a new run starts afresh
}

TEST(PlainSingleton, ConcurrentFirstCallsMakeOneInstance) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own slot without a lock; the joins make
    // the slots readable afterwards.
    std::vector<Counter*> seen(8);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &OrvantaGames::Singleton<Counter>::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counter::made.load(), 1);
    EXPECT_EQ(std::set<Counter*>(seen.begin(), seen.end()).size(), 1u);
}

}  // namespace
