#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/effects/AnimatedWaveGraphic.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class AnimatedWaveGraphicTest : public testing_support::EngineTest {
protected:
    AnimatedWaveGraphic* wave(engine::Vec2 size = {64, 40}) {
        engine::Node* n = engine::Node::create("wave");
        engine::ui::RectTransform::ensure(n)->sizeDelta = size;
        return n->addComponent<AnimatedWaveGraphic>();
    }
};

TEST_F(AnimatedWaveGraphicTest, EachBarStartsAtItsInitialScaleAndSwingsWithItsOwnPeriod) {
    AnimatedWaveGraphic* w = wave();
    for (int i = 0; i < AnimatedWaveGraphic::Bars; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(w->barScale(i, 0), AnimatedWaveGraphic::InitialScales[size_t(i)], 1e-4);
        EXPECT_NEAR(w->barScale(i, AnimatedWaveGraphic::Durations[size_t(i)]), w->barScale(i, 0), 1e-4);
        // Rising at the start, and within the scale range all the way.
        EXPECT_GT(w->barScale(i, 0.01f), w->barScale(i, 0) - 1e-4f);
        for (float t = 0; t < 1; t += 0.05f) {
            EXPECT_GE(w->barScale(i, t), w->minimumScale - 1e-5f);
            EXPECT_LE(w->barScale(i, t), w->maximumScale + 1e-5f);
        }
    }
    // Twice the speed, half the period.
    w->speed = 2;
    EXPECT_NEAR(w->barScale(5, AnimatedWaveGraphic::Durations[5] / 2), w->barScale(5, 0), 1e-4);
    // No range: every bar keeps that one scale (within the range floor of 0.0001).
    w->minimumScale = w->maximumScale = 0.9f;
    for (int i = 0; i < AnimatedWaveGraphic::Bars; ++i) EXPECT_NEAR(w->barScale(i, 0.37f), 0.9f, 1.1e-4);
}

TEST_F(AnimatedWaveGraphicTest, TheMeshIsABackgroundAndEightBarsCentredInTheRectangle) {
    AnimatedWaveGraphic* w = wave();
    frame();
    // 29 vertices and 28 triangles for the background, 21 and 20 for each bar.
    EXPECT_EQ(w->vertices.size(), 29u + 8 * 21);
    EXPECT_EQ(w->indices.size(), 3u * (28 + 8 * 20));
    float minX = 1e9f, maxX = -1e9f;
    for (size_t k = 29; k < w->vertices.size(); ++k) {
        minX = std::min(minX, w->vertices[k].position.x);
        maxX = std::max(maxX, w->vertices[k].position.x);
        EXPECT_EQ(w->vertices[k].color, engine::Color::white());
    }
    // 32 x 20 units in a 64 x 40 rectangle centred on 0: from -16 to +14 (the last bar's right edge).
    EXPECT_NEAR(minX, -16, 1e-4);
    EXPECT_NEAR(maxX, 14, 1e-4);
    EXPECT_EQ(w->vertices[0].color, w->backgroundColor);

    // Hidden bars leave the background; without it too, nothing.
    w->SetWaveformVisible(false);
    EXPECT_EQ(w->vertices.size(), 29u);
    w->drawBackground = false;
    w->rebuild();
    EXPECT_TRUE(w->vertices.empty());

    // A symbol wider than the rectangle is clamped to its width.
    AnimatedWaveGraphic* narrow = wave({16, 40});
    narrow->drawBackground = false;
    frame();
    ASSERT_EQ(narrow->vertices.size(), 8u * 21);
    for (const auto& v : narrow->vertices) {
        EXPECT_GE(v.position.x, -8 - 1e-4f);
        EXPECT_LE(v.position.x, 8 + 1e-4f);
    }
}

TEST_F(AnimatedWaveGraphicTest, PlayPauseAndRestartMoveTheTimeOnlyWhilePlaying) {
    AnimatedWaveGraphic* w = wave();
    frame();  // enabled: playing from 0
    EXPECT_TRUE(w->IsPlaying());
    runFor(0.5);
    EXPECT_NEAR(w->elapsedTime(), 0.5, 0.02);
    const auto frozen = w->vertices;
    w->Pause();
    runFor(0.3);
    EXPECT_NEAR(w->elapsedTime(), 0.5, 0.02);
    EXPECT_EQ(frozen.size(), w->vertices.size());
    EXPECT_EQ(frozen[40].position.y, w->vertices[40].position.y);
    w->Play();
    runFor(0.25);
    EXPECT_NEAR(w->elapsedTime(), 0.75, 0.02);
    w->Restart();
    EXPECT_EQ(w->elapsedTime(), 0);
    // Enabled again: from its initial scales, playing only when asked to.
    w->playOnEnable = false;
    w->node()->setActive(false);
    w->node()->setActive(true);
    EXPECT_FALSE(w->IsPlaying());
    EXPECT_EQ(w->elapsedTime(), 0);
    runFor(0.2);
    EXPECT_EQ(w->elapsedTime(), 0);
}

}  // namespace
