/*
 * Compares engine::evaluateEase with values worked out by hand from the curve formulas. One loop
 * runs through a table of eases and checks the start, the end and the middle of each curve. The
 * other tests cover the default ease and what the optional overshoot and amplitude arguments
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::evaluateEase;

constexpr double kPi = 3.14159265358979323846;
// The expected Back values use this number, not engine::kBackOvershoot, so another default
// overshoot in the engine would fail the test. InBack at 0.5 gives 0.25 * (1.35079 - 1.70158),
// about -0.0877.
const double kS = 1.70158;

struct EaseCase {
    Ease ease;
    const char* name;
    double half;  // the closed-form value at t = 0.5
};

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5},
    {Ease::InSine, "InSine", 1 - std::cos(kPi / 4)},
    {Ease::OutSine, "OutSine", std::sin(kPi / 4)},
    {Ease::InOutSine, "InOutSine", 0.5},
    {Ease::InQuad, "InQuad", 0.25},
    {Ease::OutQuad, "OutQuad", 0.75},
    {Ease::InOutQuad, "InOutQuad", 0.5},
    {Ease::InCubic, "InCubic", 0.125},
    {Ease::OutCubic, "OutCubic", 0.875},
    {Ease::InOutCubic, "InOutCubic", 0.5},
    {Ease::InQuart, "InQuart", 0.0625},
    {Ease::OutQuart, "OutQuart", 0.9375},
    {Ease::InOutQuart, "InOutQuart", 0.5},
    {Ease::InQuint, "InQuint", 0.03125},
    {Ease::OutQuint, "OutQuint", 0.96875},
    {Ease::InOutQuint, "InOutQuint", 0.5},
    {Ease::InExpo, "InExpo", std::pow(2.0, -5)},
    {Ease::OutExpo, "OutExpo", 1 - std::pow(2.0, -5)},
    {Ease::InOutExpo, "InOutExpo", 0.5},
    {Ease::InCirc, "InCirc", 1 - std::sqrt(0.75)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75)},
    {Ease::InOutCirc, "InOutCirc", 0.5},
    {Ease::InBack, "InBack", 0.25 * ((kS + 1) * 0.5 - kS)},
    {Ease::OutBack, "OutBack", 1 + 0.25 * ((kS + 1) * -0.5 + kS)},
    {Ease::InOutBack, "InOutBack", 0.5},
    // Period 0.3, amplitude 1, phase shift p/4.
    {Ease::InElastic, "InElastic", -std::pow(2.0, -5) * std::sin((-0.5 - 0.075) * 2 * kPi / 0.3)},
    {Ease::OutElastic, "OutElastic", std::pow(2.0, -5) * std::sin((0.5 - 0.075) * 2 * kPi / 0.3) + 1},
    {Ease::InOutElastic, "InOutElastic", 0.5},
    {Ease::InBounce, "InBounce", 1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)},
    {Ease::OutBounce, "OutBounce", 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
    {Ease::InOutBounce, "InOutBounce", 0.5},
    {Ease::Default, "Default", 0.75},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndMatchesItsClosedFormHalfway) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(evaluateEase(c.ease, 0.0f), 0.0, 1e-6);
        EXPECT_NEAR(evaluateEase(c.ease, 1.0f), 1.0, 1e-6);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-5);
    }
}

TEST(Ease, DefaultIsOutQuadAtEveryPoint) {
    // 0.125 is exact in binary, so the sum reaches exactly 1 and the end point is tested too, nine
    // points in all.
    for (float t = 0; t <= 1.0f; t += 0.125f)
        EXPECT_FLOAT_EQ(evaluateEase(Ease::Default, t), evaluateEase(engine::kDefaultEase, t));
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(Ease, BackAndElasticTakeTheirShape) {
    // Back In dips below the start before rising; Back Out overshoots to about 1.1.
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.25f), -0.0641, 1e-4);
    float peak = 0;
    // Steps of 0.01 add up with small rounding errors, so the last point may miss 1. That does not
    // matter, as the peak lies near t = 0.58, and the tolerance below covers the gap between
    // samples.
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, evaluateEase(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.100, 2e-3);
    // Overshoot 0 turns Back In into a cubic.
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6);
    // An amplitude below 1 counts as 1; above 1 it shifts the phase.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutElastic, 0.3f, engine::kBackOvershoot, 0.5f),
                    evaluateEase(Ease::OutElastic, 0.3f));
    EXPECT_NE(evaluateEase(Ease::OutElastic, 0.3f, engine::kBackOvershoot, 2.0f),
              evaluateEase(Ease::OutElastic, 0.3f));
}

}  // namespace
