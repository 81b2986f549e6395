/*
 * Checks that particle emitters are repeatable, keep to their limits and clean up after
 * themselves. Tests fill in settings, call play() with a seed and move time on, either through
 * engine frames or by calling advance() directly. They then compare the live particles and the
 * vertices built from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "support/EngineFixture.h"

namespace {

using engine::fx::ParticleEmitter;
using engine::fx::ParticleSettings;

class ParticleEmitterTest : public testing_support::EngineTest {
protected:
    ParticleEmitter* make(const ParticleSettings& s) {
        auto* e = engine::Node::create("fx")->addComponent<ParticleEmitter>();
        e->settings = s;
        return e;
    }
    static ParticleSettings burstOf(int n) {
        ParticleSettings s;
        s.capacity = 32;
        s.burst = n;
        s.lifetimeMin = 0.5f;
        s.lifetimeMax = 1.0f;
        s.speedMin = 50;
        s.speedMax = 200;
        s.gravity = {0, 100};
        return s;
    }
    // Live particles fill the first aliveCount() slots, so reading that many from the start covers
    // them all.
    static std::vector<engine::Vec2> positions(const ParticleEmitter& e) {
        std::vector<engine::Vec2> out;
        for (int i = 0; i < e.aliveCount(); ++i) out.push_back(e.particles()[i].position);
        return out;
    }
};

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSamePiecesInTheSamePlaces) {
    auto* a = make(burstOf(20));
    auto* b = make(burstOf(20));
    a->play(7);
    b->play(7);
    runFor(0.4);
    ASSERT_EQ(a->aliveCount(), 20);
    EXPECT_EQ(positions(*a), positions(*b));
    // Each piece is a quad of two triangles: 4 vertices and 6 indices.
    EXPECT_EQ(a->vertices.size(), 20u * 4);
    EXPECT_EQ(a->indices.size(), 20u * 6);

    auto* c = make(burstOf(20));
    c->play(8);
    c->advance(0.4f);
    EXPECT_NE(positions(*a), positions(*c));
}

TEST_F(ParticleEmitterTest, PiecesLeaveTheirSlotsWhenTheirLivesEnd) {
    auto* e = make(burstOf(10));
    e->play(1);
    runFor(0.45);
    EXPECT_EQ(e->aliveCount(), 10);  // the shortest life is 0.5 s
    // 0.45 + 0.6 = 1.05 s, past the longest life of 1 s.
    runFor(0.6);
    EXPECT_EQ(e->aliveCount(), 0);
    EXPECT_FALSE(e->playing());
    frame();
    EXPECT_TRUE(e->vertices.empty());
    EXPECT_TRUE(e->indices.empty());
}

TEST_F(ParticleEmitterTest, EmissionRunsForItsTimeAndNeverPassesTheSlots) {
    ParticleSettings s = burstOf(0);
    s.capacity = 8;
    s.ratePerSecond = 10;
    s.emitSeconds = 0.5f;
    s.lifetimeMin = s.lifetimeMax = 5;
    auto* e = make(s);
    e->play(3);
    // 10 per second for 0.5 s gives 5 pieces, under the 8 slots, and their 5 s lives outlast the
    // test.
    runFor(0.5, 0.05);
    EXPECT_EQ(e->aliveCount(), 5);
    runFor(1.0, 0.05);
    EXPECT_EQ(e->aliveCount(), 5);  // the window closed

    e->settings.ratePerSecond = 100;
    e->play(3);
    EXPECT_EQ(e->aliveCount(), 0);  // a new play starts afresh
    // 100 per second for 0.5 s would give 50 pieces, so the 8 slots decide.
    runFor(0.5, 0.05);
    EXPECT_EQ(e->aliveCount(), 8);  // capped at the slots
    EXPECT_EQ(e->slotCount(), 8);
}

TEST_F(ParticleEmitterTest, EndlessEmissionFollowsTheRateUntilStopped) {
    ParticleSettings s = burstOf(0);
    s.capacity = 100;
    s.lifetimeMin = s.lifetimeMax = 10;
    auto* e = make(s);
    e->setEndless(true);
    e->setRate(4);
    e->play(5);
    runFor(2.0, 0.05);
    EXPECT_EQ(e->aliveCount(), 8);
    e->setRate(0);
    // A rate of zero adds nothing, yet the emitter still counts as emitting until stopEmitting()
    // is called.
    runFor(1.0, 0.05);
    EXPECT_EQ(e->aliveCount(), 8);
    EXPECT_TRUE(e->emitting());
    e->stopEmitting();
    EXPECT_FALSE(e->emitting());
}

TEST_F(ParticleEmitterTest, DisablingItsNodeClearsThePieces) {
    auto* e = make(burstOf(12));
    e->play(2);
    frame();
    e->node()->setActive(false);
    EXPECT_EQ(e->aliveCount(), 0);
    // The vertices are emptied at once, without waiting for a frame.
    EXPECT_TRUE(e->vertices.empty());
}

TEST_F(ParticleEmitterTest, PiecesFallWithGravityAndFadeAtTheEnd) {
    ParticleSettings s;
    s.capacity = 1;
    s.burst = 1;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.gravity = {0, 100};
    s.fadeFrom = 0.5f;
    s.setColors({engine::Color(1, 0, 0, 1)});
    auto* e = make(s);
    e->play(9);
    e->advance(0.25f);
    e->advance(0.25f);
    const auto& p = e->particles()[0];
    // Speed is updated before position in each step: 25 then 50, which moves the piece by 6.25 and
    // 12.5 to 18.75.
    EXPECT_NEAR(p.position.y, 100 * (0.25f * 0.25f + 0.5f * 0.25f), 1e-3);  // two steps of explicit Euler
    EXPECT_FLOAT_EQ(e->vertices[0].color.a, 1);
    e->advance(0.25f);
    // The fade starts at half of life, so at 0.75 the alpha is (1 - 0.75) / (1 - 0.5) = 0.5.
    EXPECT_NEAR(e->vertices[0].color.a, 0.5f, 1e-4);
    EXPECT_EQ(e->vertices[0].color.r, 1);
    EXPECT_EQ(e->vertices[0].color.g, 0);
}

}  // namespace
