// Facades registered with the engine, and delayed calls that belong to the
// component that made them.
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

class Greeter : public Service {
public:
    virtual std::string greet() { return "none"; }
};

class LoudGreeter : public Greeter {
public:
    explicit LoudGreeter(int* dropped) : dropped_(dropped) {}
    ~LoudGreeter() override { ++*dropped_; }
    std::string greet() override { return "hello"; }

private:
    int* dropped_;
};

class Plain : public Component {};

int lateMade = 0, lateGone = 0;
// Made on first use, the way a run's state is.
struct Late : Service {
    Late() { ++lateMade; }
    ~Late() override { ++lateGone; }
};
// Reaches Late as it goes, after Late itself may already be gone.
struct Reacher : Service {
    ~Reacher() override {
        if (Engine* e = Engine::currentOrNull()) e->service<Late>();
    }
};

class ServicesTest : public testing_support::EngineTest {};

TEST_F(ServicesTest, AFacadeIsFoundThroughTheEngineAndItsDefaultsAnswerWithoutOne) {
    EXPECT_EQ(engine->findService<Greeter>(), nullptr);
    EXPECT_EQ(serviceOrDefault<Greeter>().greet(), "none");
    int dropped = 0;
    engine->provide<Greeter>(std::make_unique<LoudGreeter>(&dropped));
    EXPECT_EQ(serviceOrDefault<Greeter>().greet(), "hello");
    // A fake replaces the real one; the engine drops what it replaced.
    engine->provide<Greeter>(std::make_unique<LoudGreeter>(&dropped));
    EXPECT_EQ(dropped, 1);
    engine->provide<Greeter>(nullptr);
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(serviceOrDefault<Greeter>().greet(), "none");
    engine->provide<Greeter>(std::make_unique<LoudGreeter>(&dropped));
    engine.reset();  // a facade lives as long as its engine, not longer
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(serviceOrDefault<Greeter>().greet(), "none");
}

TEST_F(ServicesTest, ADelayedCallRunsOnceAfterItsTimeAndNeverInsideTheCallThatMadeIt) {
    auto* c = Node::create("owner")->addComponent<Plain>();
    std::vector<std::string> ran;
    c->after(0, [&] { ran.push_back("zero"); });
    c->after(0.5, [&] { ran.push_back("half"); });
    const uint64_t cancelled = c->after(0.2, [&] { ran.push_back("cancelled"); });
    EXPECT_TRUE(ran.empty());
    c->cancelAfter(cancelled);
    frame();
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});
    runFor(0.4);
    EXPECT_EQ(ran.size(), 1u);
    runFor(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "half"}));
    runFor(1);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(engine->pendingCalls(), 0u);
}

TEST_F(ServicesTest, ARestingLoopWakesForADelayedCall) {
    auto* c = Node::create("owner")->addComponent<Plain>();
    frame();
    EXPECT_DOUBLE_EQ(engine->restSeconds(), Engine::kRestHeartbeat);
    const uint64_t id = c->after(0.1, [] {});
    EXPECT_NEAR(engine->restSeconds(), 0.1, 1e-9);
    c->cancelAfter(id);
    EXPECT_DOUBLE_EQ(engine->restSeconds(), Engine::kRestHeartbeat);
}

TEST_F(ServicesTest, ADelayedCallDiesWithItsOwnerButNotWithItsOwnersInactivity) {
    Node* n = Node::create("owner");
    auto* c = n->addComponent<Plain>();
    Node* other = Node::create("other");
    auto* d = other->addComponent<Plain>();
    int owned = 0, asleep = 0;
    c->after(0.1, [&] { ++owned; });
    d->after(0.1, [&] { ++asleep; });
    // A call made from inside a delayed call waits for a later frame.
    d->after(0.1, [&, d] { d->after(0, [&] { asleep += 10; }); });
    Node::destroy(n);
    other->setActive(false);
    for (int i = 0; i < 30 && asleep == 0; ++i) frame();
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(asleep, 1);
    frame();
    EXPECT_EQ(asleep, 11);
    EXPECT_EQ(engine->pendingCalls(), 0u);
}

TEST_F(ServicesTest, AServiceMadeAgainWhileTheEngineTakesItsServicesDownGoesToo) {
    engine->service<Reacher>();
    engine->service<Late>();  // newer, so it goes first; Reacher then makes it again
    engine.reset();
    EXPECT_EQ(lateMade, 2);
    EXPECT_EQ(lateGone, 2);
}

}  // namespace
