/*
 * Checks that activating a burst waits out its delay and then throws six sparks with one sound,
 * and that a flying or switched-off burst shows none. Each test builds its burst on an inactive
 * node so the fields are set first, then activates the node and steps the clock with runFor.
 * Sounds go to a substitute service that appends each key to the fixture's vector, so silence
 * reads as an empty vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/sound/SoundService.h"
#include "app/ui/effects/Effect_Firework01.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace {

struct CountingSound : SoundService {
    std::vector<std::string>* keys;
    explicit CountingSound(std::vector<std::string>* k) : keys(k) {}
    void playEffect(const std::string& key, float, float) override { keys->push_back(key); }
};

class FireworkTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> sounds;
    void SetUp() override { engine->provide<SoundService>(std::make_unique<CountingSound>(&sounds)); }

    Effect_Firework01* burst(bool fly) {
        engine::Node* n = engine::Node::create("burst");
        n->setActive(false);
        auto* b = n->addComponent<Effect_Firework01>();
        b->Prefab_AllShapeParent = engine::Node::create("sparks", n)->addComponent<engine::fx::ParticleEmitter>();
        b->time_delay = 0.5f;
        b->isFly = fly;
        b->distance = 100;
        b->time_particle = 0.5f;
        return b;
    }
};

TEST_F(FireworkTest, SparksFlyOutEvenlyAfterTheDelayAndAreGoneAtTheirTime) {
    auto* b = burst(false);
    b->node()->setActive(true);
    runFor(0.4);
    EXPECT_EQ(b->Prefab_AllShapeParent->aliveCount(), 0);
    EXPECT_TRUE(sounds.empty());
    // At 0.75 s in all, the 0.5 s delay is over and the sparks are halfway through their 0.5 s
    // life.
    runFor(0.35);
    ASSERT_EQ(b->Prefab_AllShapeParent->aliveCount(), 6);
    EXPECT_EQ(sounds, std::vector<std::string>{"firework"});
    for (int i = 0; i < 6; ++i) {
        const auto& p = b->Prefab_AllShapeParent->particles()[i];
        const float rad = static_cast<float>(i) * 60 * 3.14159265f / 180;  // six at 60 degree steps
        // Speed is distance over time, 100 / 0.5 = 200, so the spark at 60 degrees flies at about
        // (100, 173.2).
        EXPECT_NEAR(p.velocity.x, 200 * std::cos(rad), 0.01) << i;
        EXPECT_NEAR(p.velocity.y, 200 * std::sin(rad), 0.01) << i;
    }
    runFor(0.5);
    EXPECT_EQ(b->Prefab_AllShapeParent->aliveCount(), 0);
}

TEST_F(FireworkTest, AFlyingRocketShowsNothingAndADisabledOneNeverBangs) {
    auto* fly = burst(true);
    fly->node()->setActive(true);
    runFor(1);
    EXPECT_EQ(fly->Prefab_AllShapeParent->aliveCount(), 0);
    auto* b = burst(false);
    b->node()->setActive(true);
    runFor(0.2);
    // Switched off at 0.2 s, before the 0.5 s delay is up.
    b->node()->setActive(false);
    runFor(1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(b->Prefab_AllShapeParent->aliveCount(), 0);
}

}  // namespace
