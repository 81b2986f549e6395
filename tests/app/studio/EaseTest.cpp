/*
 * Checks the studio's easing equations and the tweens built on them. The first tests call
 * EasedLerp and the equations directly and compare them with a table, with known special values
 * and with the engine's own eases. The tween tests start a routine on CoroutineManager, advance
 * some frames and then look at the values the callbacks collected. Those callbacks hold references
 * to locals of the test, so a tween has to finish within the frames given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/studio/Scripts/Singletons/CoroutineManager.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseImplement.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "support/EngineFixture.h"

namespace {

// The value at 0 has no column because each style starts at 0. The value at 1 has one because
// ExpoEaseIn ends at 0.999: its curve is lowered by 0.001, which also turns 0.03125 at one half
// into 0.03025.
struct Row {
    EaseStyle style;
    float atHalf;
    float atOne;
};

// Every style from 0 to 1: its value at 0, 0.5 and 1.
const Row kRows[] = {
    {EaseStyle::Linear, 0.5f, 1},           {EaseStyle::LinearEaseIn, 0.5f, 1},
    {EaseStyle::LinearEaseOut, 0.5f, 1},    {EaseStyle::LinearEaseInOut, 0.5f, 1},
    {EaseStyle::QuadEaseIn, 0.25f, 1},      {EaseStyle::QuadEaseInOut, 0.5f, 1},
    {EaseStyle::QuadEaseOut, 0.75f, 1},     {EaseStyle::BounceEaseIn, 0.234375f, 1},
    {EaseStyle::BounceEaseOut, 0.765625f, 1}, {EaseStyle::BounceEaseInOut, 0.5f, 1},
    {EaseStyle::CircleEaseIn, 0.1339746f, 1}, {EaseStyle::CircleEaseOut, 0.8660254f, 1},
    {EaseStyle::CircleEaseInOut, 0.5f, 1},  {EaseStyle::CubicEaseIn, 0.125f, 1},
    {EaseStyle::CubicEaseOut, 0.875f, 1},   {EaseStyle::CubicEaseInOut, 0.5f, 1},
    {EaseStyle::ElasticEaseIn, -0.015625f, 1}, {EaseStyle::ElasticEaseOut, 1.015625f, 1},
    {EaseStyle::ElasticEaseInOut, 0.5f, 1}, {EaseStyle::ExpoEaseIn, 0.03025f, 0.999f},
    {EaseStyle::ExpoEaseOut, 0.96875f, 1},  {EaseStyle::ExpoEaseInOut, 0.5f, 1},
    {EaseStyle::BackEaseIn, -0.0876975f, 1}, {EaseStyle::BackEaseOut, 1.0876975f, 1},
    {EaseStyle::BackEaseInOut, 0.5f, 1},    {EaseStyle::QuartEaseIn, 0.0625f, 1},
    {EaseStyle::QuartEaseOut, 0.9375f, 1},  {EaseStyle::QuartEaseInOut, 0.5f, 1},
    {EaseStyle::QuintEaseIn, 0.03125f, 1},  {EaseStyle::QuintEaseOut, 0.96875f, 1},
    {EaseStyle::QuintEaseInOut, 0.5f, 1},   {EaseStyle::SineEaseIn, 0.29289322f, 1},
    {EaseStyle::SineEaseOut, 0.70710678f, 1}, {EaseStyle::SineEaseInOut, 0.5f, 1},
    {EaseStyle::StrongEaseIn, 0.03125f, 1}, {EaseStyle::StrongEaseOut, 0.96875f, 1},
    {EaseStyle::StrongEaseInOut, 0.5f, 1},
};

TEST(EaseStyles, EveryStyleAtZeroHalfAndOne) {
    // A style added to the catalogue without a row here fails at once, before the loop compares
    // anything.
    ASSERT_EQ(std::size(kRows), static_cast<size_t>(kEaseStyleCount));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        SCOPED_TRACE(static_cast<int>(r.style));
        EXPECT_EQ(static_cast<int>(r.style), static_cast<int>(i));  // the fixed order
        EXPECT_NEAR(EaseUtility::EasedLerp(0, 1, 0, r.style), 0, 1e-6);
        // The tolerance leaves room for float arithmetic and for table values rounded to about
        // seven digits, such as 0.1339746.
        EXPECT_NEAR(EaseUtility::EasedLerp(0, 1, 0.5f, r.style), r.atHalf, 2e-6);
        EXPECT_NEAR(EaseUtility::EasedLerp(0, 1, 1, r.style), r.atOne, 2e-6);
        // Over another range the value is from + (to - from) x the same progress.
        EXPECT_NEAR(EaseUtility::EasedLerp(10, 30, 0.5f, r.style), 10 + 20 * r.atHalf, 5e-5);
    }
}

TEST(EaseStyles, DocumentedExceptions) {
    EXPECT_NEAR(EaseUtility::EasedLerp(0, 1, 0.25f, EaseStyle::BackEaseIn), -0.0641f, 1e-4);
    // Samples the curve at 1001 points to find how far it overshoots. The position gets a wider
    // tolerance than the height, because a curve is nearly flat around its peak and small rounding
    // errors can move the highest sample.
    float peak = 0, at = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float v = EaseUtility::EasedLerp(0, 1, i / 1000.0f, EaseStyle::BackEaseOut);
        if (v > peak) peak = v, at = i / 1000.0f;
    }
    EXPECT_NEAR(peak, 1.100f, 1e-3);
    EXPECT_NEAR(at, 0.58f, 0.01f);
    // Expo In starts a hair below its start and stops 0.1 % short.
    EXPECT_NEAR(EaseImplement::ExpoEaseIn(1e-6f, 5, 100, 1), 5 + 100 * (1.0f / 1024 - 0.001f), 1e-4);
    // Just after the start the value is 5 + 100 * (0.0009766 - 0.001), about 4.9977, and so below
    // 5. The time is slightly above 0 because at exactly 0 the style returns its start value.
    EXPECT_LT(EaseImplement::ExpoEaseIn(1e-6f, 5, 100, 1), 5.0f);
    EXPECT_FLOAT_EQ(EaseImplement::ExpoEaseIn(2, 5, 100, 2), 5 + 99.9f);
    // These pairs are compared for exact equality, without a tolerance: each is one curve under
    // two names.
    for (float t : {0.1f, 0.37f, 0.8f}) {
        EXPECT_EQ(EaseUtility::EasedLerp(0, 1, t, EaseStyle::QuintEaseOut), EaseUtility::EasedLerp(0, 1, t, EaseStyle::StrongEaseOut));
        EXPECT_EQ(EaseUtility::EasedLerp(0, 1, t, EaseStyle::Linear), EaseUtility::EasedLerp(0, 1, t, EaseStyle::LinearEaseInOut));
    }
}

// The studio's equations and the engine's eases agree wherever both exist.
TEST(EaseStyles, AgreeWithTheEnginesEases) {
    using engine::Ease;
    const std::pair<EaseStyle, Ease> same[] = {
        {EaseStyle::QuadEaseOut, Ease::OutQuad},     {EaseStyle::CubicEaseInOut, Ease::InOutCubic},
        {EaseStyle::ElasticEaseIn, Ease::InElastic}, {EaseStyle::ElasticEaseInOut, Ease::InOutElastic},
        {EaseStyle::BounceEaseOut, Ease::OutBounce}, {EaseStyle::ExpoEaseOut, Ease::OutExpo},
        {EaseStyle::SineEaseInOut, Ease::InOutSine}, {EaseStyle::BackEaseInOut, Ease::InOutBack},
    };
    // Steps of 0.05 cover both ends as well as the inside, so the special cases at 0 and 1 are
    // compared too.
    for (auto [style, ease] : same)
        for (int i = 0; i <= 20; ++i)
            EXPECT_NEAR(EaseUtility::EasedLerp(0, 1, i / 20.0f, style), engine::evaluateEase(ease, i / 20.0f), 1e-6);
    // The studio's own Elastic equations with the default amplitude and period are the engine's.
    for (int i = 0; i <= 20; ++i) {
        // The duration is 3, so t has to run from 0 to 3 to cover the whole curve. The two
        // trailing zeros ask the full equations for their default amplitude and period.
        const float t = i / 20.0f * 3;
        EXPECT_NEAR(EaseImplement::ElasticEaseOutFull(t, 2, 5, 3, 0, 0), EaseImplement::ElasticEaseOut(t, 2, 5, 3), 2e-5);
        EXPECT_NEAR(EaseImplement::ElasticEaseInFull(t, 2, 5, 3, 0, 0), EaseImplement::ElasticEaseIn(t, 2, 5, 3), 2e-5);
        EXPECT_NEAR(EaseImplement::ElasticEaseInOutFull(t, 2, 5, 3, 0, 0), EaseImplement::ElasticEaseInOut(t, 2, 5, 3), 2e-5);
    }
}

TEST(EaseStyles, AStyleOutsideTheCatalogueIsRefused) {
    engine::Log::Capture log;
    // The table has 37 styles, numbered 0 to 36, so 37 is the first number outside. The result is
    // the start value 3, not a halfway 6.
    EXPECT_EQ(EaseUtility::EasedLerp(3, 9, 0.5f, static_cast<EaseStyle>(37)), 3);
    EXPECT_EQ(EaseUtility::Get(static_cast<EaseStyle>(-1)), nullptr);
    EXPECT_TRUE(log.contains("[EaseUtility] No ease style 37"));
}

class EaseTween : public testing_support::EngineTest {};

TEST_F(EaseTween, ReportsStartEasedValuesAndEnd) {
    std::vector<float> seen;
    bool done = false;
    auto* host = CoroutineManager::Instance();
    host->startRoutine(EaseUtility::To(0.0f, 1.0f, 0.1f, EaseStyle::Linear, [&](float v) { seen.push_back(v); },
                                       [&] { done = true; }));
    frames(10);
    ASSERT_TRUE(done);
    // The start value is reported on its own before the first eased value, which is why 0 appears
    // twice.
    EXPECT_EQ(seen.front(), 0);  // start, then the first eased value in the same frame
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen.back(), 1);
    // Linear easing never turns back, so no reported value may be smaller than the one before it.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(EaseTween, ZeroDurationAndNoUpdateStillComplete) {
    std::vector<float> seen;
    int done = 0;
    auto* host = CoroutineManager::Instance();
    // With no duration there is nothing to ease: only the start and the end are reported, in that
    // order, and the end callback still runs.
    host->startRoutine(EaseUtility::To(2.0f, 5.0f, 0.0f, EaseStyle::QuadEaseOut, [&](float v) { seen.push_back(v); },
                                       [&] { ++done; }, 0.05f));
    // An empty update callback must be skipped, not called. The shared counter reaches 2 only if
    // this tween completes as well.
    host->startRoutine(EaseUtility::To(0.0f, 1.0f, 0.1f, EaseStyle::QuadEaseOut, {}, [&] { ++done; }));
    frames(12);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(seen, (std::vector<float>{2, 5}));
}

TEST_F(EaseTween, CurveTweenReportsTheCurvesValues) {
    std::vector<float> seen;
    CoroutineManager::Instance()->startRoutine(EaseUtility::To(
        10.0f, 20.0f, 0.05f, StudioCurve([](float t) { return 100 + t; }), [&](float v) { seen.push_back(v); }));
    frames(6);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 10);
    // The curve's output is passed on as it is, not blended between 10 and 20; blending would give
    // 10 + 10 * 100 = 1010. Only the first and last reports are the tween's own limits.
    EXPECT_EQ(seen[1], 100);
    EXPECT_EQ(seen.back(), 20);
}

TEST_F(EaseTween, ProgressionTaskRunsFromZeroToOne) {
    std::vector<float> seen;
    // This call starts the routine itself, so no startRoutine is needed and the frames below are
    // enough to finish it.
    CoroutineManager::ProgressionTask(0.1f, [&](float v) { seen.push_back(v); }, EaseStyle::CubicEaseOut);
    frames(10);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 1);
}

}  // namespace
