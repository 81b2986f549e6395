#include <gtest/gtest.h>

#include "app/onboarding/StartIntroLayoutRules.h"
#include "app/ui/ScreenClass.h"

namespace {

using L = StartIntroLayoutRules;
using engine::ui::Rect;

// The root's rectangle for a screen, as its canvas scales it.
Rect rootFor(int w, int h) {
    const ScreenLayout s = ScreenClasses::layoutFor(w, h, true);
    const float k = s.matchWidthOrHeight >= 1 ? s.referenceResolution.y / float(h) : s.referenceResolution.x / float(w);
    const float cw = w * k, ch = h * k;
    return {-cw / 2, -ch / 2, cw, ch};
}

struct Case {
    const char* name;
    int w, h;
    Rect safePixels;  // width 0: the whole screen
    ScreenClass screenClass;
    float scale;
    float stripWidth;
};

TEST(StartIntroLayout, FitsTheDesignOnEachScreenClass) {
    const std::vector<Case> cases = {
        // The design itself: scale 1, a strip of 1125 x 1636.
        {"design", 1125, 2436, {}, ScreenClass::Wide, 1.f, 1125.f},
        // A tall phone in portrait: the canvas is 2436 high and wider than the design.
        {"tall phone", 1080, 1920, {}, ScreenClass::Tall, 1.f, 1370.25f},
        // Narrower than the design: scaled by width.
        {"narrow phone", 1080, 2520, {}, ScreenClass::Wide, 1044.0f / 1125.f, 1125.f},
        // A tablet held sideways: scaled by height.
        {"tablet", 2048, 1536, {}, ScreenClass::Tablet, 1827.f / 2436.f, 2436.f / (1827.f / 2436.f)},
        // A notch and rounded corners eat 60 px on each side: scale safe width / 1125.
        {"notched", 1125, 2436, {60, 102, 1005, 2202}, ScreenClass::Wide, 1005.f / 1125.f, 1125.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenClasses::classify(c.w, c.h), c.screenClass);
        const Rect root = rootFor(c.w, c.h);
        const Rect px = c.safePixels.width > 0 ? c.safePixels : Rect{0, 0, float(c.w), float(c.h)};
        const Rect safe = L::SafeAreaInRoot(root, px, {float(c.w), float(c.h)});
        const L::PageStrip strip = L::Pages(root, safe);
        EXPECT_NEAR(strip.scale, c.scale, 1e-3);
        EXPECT_NEAR(strip.size.x, c.stripWidth, 0.5);
        EXPECT_EQ(strip.size.y, L::PageHeight);
        // The strip, scaled, stays inside the safe area.
        EXPECT_LE(strip.size.x * strip.scale, safe.width + 0.01f);
        EXPECT_LE(L::PageHeight * strip.scale, safe.height);
        // The account area lies inside the safe area and keeps its header and footer bands.
        const Rect area = L::AccountLayoutArea(root, safe);
        EXPECT_GE(area.yMin(), safe.yMin());
        EXPECT_LE(area.yMax(), safe.yMax());
        EXPECT_GE(area.yMin(), root.yMin() + 92 * L::ContentScale(root) - 0.01f);
        EXPECT_LE(area.yMax(), root.yMax() - 120 * L::ContentScale(root) + 0.01f);
    }
}

TEST(StartIntroLayout, NotchMovesTheStripIntoTheSafeArea) {
    const Rect root = rootFor(1125, 2436);
    const Rect safe = L::SafeAreaInRoot(root, {0, 102, 1125, 2202}, {1125, 2436});
    const L::PageStrip strip = L::Pages(root, safe);
    EXPECT_FLOAT_EQ(strip.anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(strip.anchoredPosition.y, (102 + 2202 / 2.f) - 2436 / 2.f);
    // The header skip button sits under the top of the account area.
    const Rect area = L::AccountLayoutArea(root, safe);
    const engine::Vec2 skip = L::HeaderActionPosition(strip.size.x, area, root.center().y, strip.anchoredPosition.y,
                                                      strip.scale, 84, 90);
    EXPECT_FLOAT_EQ(skip.x, 1125 / 2.f - 84);
    EXPECT_FLOAT_EQ(skip.y, (area.yMax() - strip.anchoredPosition.y) - 818 - 90);
}

TEST(StartIntroLayout, HeroShrinksOnlyWhenTooWideAndButtonsRiseOnlyWhenLow) {
    EXPECT_FLOAT_EQ(L::HeroFit(1125, 1, 0, 1, 900), 1.f);
    EXPECT_FLOAT_EQ(L::HeroFit(800, 1, 0, 1, 900), (800 - 48) / 900.f);
    EXPECT_FLOAT_EQ(L::HeroFit(800, 1, -10, 1, 900), (800 - 68) / 900.f);
    EXPECT_FLOAT_EQ(L::HeroFit(10, 1, 0, 1, 900), 0.f);
    EXPECT_FLOAT_EQ(L::HeroFit(800, 1, 0, 0, 900), 1.f) << "a collapsed picture is left alone";
    EXPECT_FLOAT_EQ(L::ClampShift(-700, -760), 60.f);
    EXPECT_FLOAT_EQ(L::ClampShift(-700, -600), 0.f);
}

}  // namespace
