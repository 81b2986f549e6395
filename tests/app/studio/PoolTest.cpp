/*
 * Tests pools that hand out copies of a prefab and take them back, both through a shared manager
 * and as a plain component. A first request by name builds a pool from the registered factory, and
 * later requests by that name or by a copy find the same pool. Idle copies wait in a queue, so the
 * one returned first is reused first. Effects return themselves from a check made on frames, so
 * those tests play an effect, step time and compare the idle count.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/Components/ObjectPool/ObjectPool.h"
#include "app/studio/Scripts/Components/nObjectPool/ObjectPoolManager.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Spark : public PoolableObject {};

// An effect that "plays" for a number of frames.
class Flash : public PoolableVfx {
public:
    int framesLeft = 0;
    int stops = 0;
    bool IsVfxPlaying() override { return framesLeft > 0; }

protected:
    void PlayVfx() override { framesLeft = 5; }
    void StopVfx() override { ++stops; }
    // The base check runs first and so sees the count before it drops. After a play of 5, five
    // checks find the effect playing and the sixth finds it finished.
    void check() override {
        PoolableVfx::check();
        if (framesLeft > 0) --framesLeft;
    }
};

class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Prefabs::registerFactory("Spark", [](Node* parent) {
            Node* n = Node::create("Spark", parent);
            // A place other than the origin, so a test can tell whether a copy took the template's
            // position.
            n->localPosition = {7, 8, 0};
            n->addComponent<Spark>();
            return n;
        });
        Prefabs::registerFactory("Flash", [](Node* parent) {
            Node* n = Node::create("Flash", parent);
            n->addComponent<Flash>();
            return n;
        });
        // Has no poolable component: the manager must refuse it, while the plain pool accepts it.
        Prefabs::registerFactory("Leaf", [](Node* parent) { return Node::create("Leaf", parent); });
    }
};

TEST_F(PoolTest, FirstRequestMakesOnePoolOfThreeCopies) {
    Log::Capture log;
    nObjectPool* pool = ObjectPoolManager::GetObjectPool("Spark");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(log.count("[PoolManager][CreateNewPool] 創建新池"), 1u);
    EXPECT_EQ(pool->poolRoot->name(), "Pool_Spark_" + std::to_string(pool->poolKey()));
    PoolableObject* a = ObjectPoolManager::GetObject("Spark", {1, 2, 0}, 0);
    EXPECT_EQ(ObjectPoolManager::GetObjectPool("Spark"), pool);  // the template again
    EXPECT_EQ(ObjectPoolManager::GetObjectPool(a), pool);         // or any copy
    // Still one message, so the lookups by name and by copy built no second pool.
    EXPECT_EQ(log.count("CreateNewPool"), 1u);
    EXPECT_EQ(ObjectPoolManager::Instance()->poolCount(), 1u);
    EXPECT_EQ(a->node()->worldPosition(), Vec3(1, 2, 0));
    EXPECT_TRUE(a->node()->activeSelf());
}

TEST_F(PoolTest, CopiesComeBackFirstInFirstOutAndGrowOnDemand) {
    nObjectPool* pool = ObjectPoolManager::GetObjectPool("Spark");
    std::vector<PoolableObject*> out;
    // The pool starts with three copies, so the fourth request makes a new one.
    for (int i = 0; i < 4; ++i) out.push_back(pool->ReUse({0, 0, 0}, 0));
    EXPECT_TRUE(pool->isReachPoolMax());
    for (auto* p : out) EXPECT_FALSE(p == nullptr);
    out[2]->RecoverSelf();
    out[0]->RecoverSelf();
    out[0]->RecoverSelf();  // twice: one entry
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_FALSE(out[0]->node()->activeSelf());
    EXPECT_EQ(pool->ReUse({0, 0, 0}, 0), out[2]);  // returned first, reused first
    out[1]->RecoverSelf();
    out[2]->RecoverSelf();
    out[3]->RecoverSelf();
    // One copy was idle after the reuse and three more return. The copy made on demand stays in
    // the pool.
    EXPECT_EQ(pool->Count(), 4);
}

TEST_F(PoolTest, DelayedRecoveryWaitsGameTimeAndRecoveryAllReportsTheDestroyed) {
    nObjectPool* pool = ObjectPoolManager::GetObjectPool("Spark");
    PoolableObject* a = pool->ReUse({0, 0, 0}, 0);
    PoolableObject* b = pool->ReUse({0, 0, 0}, 0);
    PoolableObject* c = pool->ReUse({0, 0, 0}, 0);
    a->RecoverSelf(1.0f);
    runFor(0.9);
    EXPECT_EQ(pool->Count(), 0);
    runFor(0.2);
    EXPECT_EQ(pool->Count(), 1);
    Node::destroy(c->node());
    // Lets the destruction take effect before the pool looks for its copies.
    frame();
    Log::Capture log;
    pool->RecoveryAll();
    // The copies a and b are idle. The destroyed c cannot come back and is logged once instead.
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_FALSE(b->node()->activeSelf());
    EXPECT_EQ(log.count("池內物件發生未回收就被刪除的情況"), 1u);
}

TEST_F(PoolTest, TypedGetAtTheTemplatesPlace) {
    // Without a position argument the copy appears at the template's own place.
    Spark* s = ObjectPoolManager::GetObject<Spark>("Spark", nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->node()->worldPosition(), Vec3(7, 8, 0));
    Log::Capture log;
    EXPECT_EQ(ObjectPoolManager::GetObjectPool("Leaf"), nullptr);  // no poolable object on it
    EXPECT_TRUE(log.contains("makes no poolable object"));
}

TEST_F(PoolTest, EffectsReturnWhenPlayedOrAfterTheirTime) {
    Flash* f = ObjectPoolManager::GetObject<Flash>("Flash", {0, 0, 0}, 0, nullptr);
    nObjectPool* pool = ObjectPoolManager::GetObjectPool(f);
    f->Play();
    frame();
    EXPECT_EQ(pool->Count(), 3);  // reusable while playing: idle at the first check
    EXPECT_TRUE(f->node()->activeSelf());  // and still showing
    // The queue gives another copy than f, which has just gone to its end, so f's play does not
    // affect this part.
    Flash* g = pool->ReUse<Flash>({0, 0, 0}, 0);
    g->isReusableWhenPlaying = false;
    g->Play();
    // Three of the five playing frames, so the effect must still be out.
    frames(3);
    EXPECT_EQ(pool->Count(), 2);
    frames(4);
    EXPECT_EQ(pool->Count(), 3);
    Flash* h = pool->ReUse<Flash>({0, 0, 0}, 0);
    // A set time replaces the wait for the effect to finish: the five playing frames are over long
    // before 1.9 s, yet the copy stays out until 2 s.
    h->delayRecoverTime = 2;
    h->Play();
    runFor(1.9);
    EXPECT_EQ(pool->Count(), 2);
    runFor(0.2);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_GE(h->stops, 1);
}

TEST_F(PoolTest, ADisabledEffectReturnsOneFrameLater) {
    Node* parent = Node::create("Parent");
    // The copy is placed under this parent, so switching the parent off also disables the effect.
    Flash* f = ObjectPoolManager::GetObject<Flash>("Flash", {0, 0, 0}, 0, parent);
    f->isReusableWhenPlaying = false;
    f->Play();
    nObjectPool* pool = ObjectPoolManager::GetObjectPool(f);
    const int before = pool->Count();
    parent->setActive(false);
    // Two frames, because the return comes a frame after the disabling.
    frame();
    frame();
    EXPECT_EQ(pool->Count(), before + 1);
}

TEST_F(PoolTest, PlainPoolHandsOutOldestFirst) {
    Node* host = Node::create("Host");
    auto* pool = host->addComponent<OrvantaGames::ObjectPool>();
    pool->Init("Leaf", 2);
    EXPECT_EQ(pool->poolRoot->name(), "Pool_Leaf");
    Node* a = pool->ReUse({1, 1, 0}, 0);
    Node* b = pool->ReUse({2, 2, 0}, 0);
    EXPECT_TRUE(pool->isReachPoolMax());
    Node* c = pool->ReUse({3, 3, 0}, 0);  // made on demand
    EXPECT_TRUE(a && b && c && a != b && b != c);
    pool->Recovery(b);
    // The delay puts a behind b in the queue, which is why b is reused first below.
    pool->Recovery(a, 0.5f);
    runFor(0.6);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->ReUse({0, 0, 0}, 0), b);
    pool->RecoveryAll();  // b and c are still out
    // The copy a was idle already, and b and c join it, so the pool has grown from two to three.
    EXPECT_EQ(pool->Count(), 3);
    // A Leaf carries no Spark, so the typed request throws instead of returning null.
    EXPECT_THROW(pool->ReUse<Spark>({0, 0, 0}, 0), std::logic_error);
}

TEST_F(PoolTest, EachEngineRunStartsWithoutPools) {
    ObjectPoolManager::GetObjectPool("Spark");
    // The old engine has to go before the new one is made, so that two do not exist at once.
    engine.reset();
    engine = std::make_unique<Engine>(clock);
    EXPECT_EQ(ObjectPoolManager::Instance()->poolCount(), 0u);
}

}  // namespace

#include "app/studio/Scripts/Components/nObjectPool/PoolablePlayableDirector.h"

namespace {

class TimelineTest : public testing_support::EngineTest {};

TEST_F(TimelineTest, ATimelineEffectReturnsWhenItHasPlayed) {
    Prefabs::registerFactory("Burst", [](Node* parent) {
        Node* n = Node::create("Burst", parent);
        auto* d = n->addComponent<PoolablePlayableDirector>();
        // Makes the copy wait for the end of its timeline instead of returning at the first check.
        d->isReusableWhenPlaying = false;
        AnimClip clip;
        // Doubles the x scale over 0.5 s. The check at 0.3 s falls inside the clip, and the one at
        // 0.7 s after its end.
        clip.add("", AnimProperty::ScaleX, {{0, 1}, {0.5f, 2}});
        d->SetTimeline(clip);
        return n;
    });
    auto* d = ObjectPoolManager::GetObject<PoolablePlayableDirector>("Burst", {0, 0, 0}, 0, nullptr);
    nObjectPool* pool = ObjectPoolManager::GetObjectPool(d);
    // Read with d already taken out, so its return gives idle + 1.
    const int idle = pool->Count();
    d->Play();
    runFor(0.3);
    EXPECT_TRUE(d->IsVfxPlaying());
    EXPECT_EQ(pool->Count(), idle);
    EXPECT_GT(d->node()->localScale.x, 1.2f);
    runFor(0.4);
    EXPECT_EQ(pool->Count(), idle + 1);
    EXPECT_FALSE(d->IsVfxPlaying());
}

}  // namespace
