/*
 * Launches pooled effects and a position shake in a stepped engine, lets frames pass, and checks
 * where the objects end up. The factories registered in SetUp let ObjectPoolManager build the
 * effects by name, so they must be in place before a test asks for one. Idle counts are read after
 * an object is taken out, so its return shows as one more.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/Components/Effects/TraceEffects.h"
#include "app/studio/Scripts/Components/nObjectPool/ObjectPoolManager.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random offsets repeat from run to run.
        Random::seed(7);
        Prefabs::registerFactory("Trace", [](Node* parent) {
            Node* n = Node::create("Trace", parent);
            n->addComponent<TraceBehaviour>();
            return n;
        });
        Prefabs::registerFactory("Coin", [](Node* parent) {
            Node* n = Node::create("Coin", parent);
            n->addComponent<UI_CurrencyTrace>();
            return n;
        });
    }
};

TEST_F(EffectsTest, TraceBurstsHomesInAndGoesBackToItsPool) {
    auto* t = ObjectPoolManager::GetObject<TraceBehaviour>("Trace", {0, 0, 0}, 0, nullptr);
    nObjectPool* pool = ObjectPoolManager::GetObjectPool(t);
    const int idle = pool->Count();
    int ended = 0;
    Vec3 endedAt;
    t->StartTrace({300, 100, 0}, [&](TraceBehaviour*, Vec3 at) { ++ended, endedAt = at; });
    runFor(0.5);
    EXPECT_EQ(ended, 0);
    runFor(1.6);  // at most the burst and the homing time
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedAt, Vec3(300, 100, 0));
    EXPECT_EQ(t->node()->worldPosition(), Vec3(300, 100, 0));
    EXPECT_EQ(t->node()->localScale, Vec3(0, 0, 0));
    EXPECT_EQ(pool->Count(), idle + 1);
}

TEST_F(EffectsTest, CurrencyPopsInThePlaneAndGlidesToItsTarget) {
    // Offsets are random, so fifty draws are checked. The limit of 1.0001 leaves room for float
    // rounding on a unit length.
    for (int i = 0; i < 50; ++i) {
        const Vec3 o = UI_CurrencyTrace::popOffset(UI_CurrencyTrace::ExplodeShape::InsideSphere);
        EXPECT_EQ(o.z, 0);
        EXPECT_LE(o.length(), 1.0001f);
        EXPECT_NEAR(UI_CurrencyTrace::popOffset(UI_CurrencyTrace::ExplodeShape::InsideCircle).z, 0, 0);
    }
    auto* c = ObjectPoolManager::GetObject<UI_CurrencyTrace>("Coin", {5, 5, 0}, 0, nullptr);
    bool done = false;
    c->StartTrace({50, 60, 0}, [&] { done = true; });
    runFor(1.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(c->node()->worldPosition(), Vec3(50, 60, 0));
}

TEST_F(EffectsTest, ShakeMovesThenPutsTheObjectBack) {
    Node* n = Node::create("Shaken");
    n->localPosition = {10, 20, 0};
    PerlinShaker::ShakePosition(n, {5, 5, 0}, 0.5f, 3);
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        frame();
        // Keeps the largest distance over ten frames, since the noise may be close to zero in a
        // single one.
        moved = std::max(moved, (n->localPosition - Vec3(10, 20, 0)).length());
    }
    EXPECT_GT(moved, 0.01f);
    // The ten frames and this half second together outlast the 0.5 s shake.
    runFor(0.5);
    EXPECT_NEAR(n->localPosition.x, 10, 1e-4);
    EXPECT_NEAR(n->localPosition.y, 20, 1e-4);
    // A duration of 0 must leave the object at its resting place.
    PerlinShaker::ShakePosition(n, {5, 5, 0}, 0, 3);
    frames(2);
    EXPECT_NEAR(n->localPosition.x, 10, 1e-4);
    // Covers negative and fractional coordinates.
    for (float x : {0.1f, 1.7f, -3.2f, 12.5f}) {
        const float v = PerlinShaker::noise(x, x * 0.7f);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

}  // namespace
