#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

// The geometry that fits the first-run window's portrait design (1125 x 2436,
// pages 1636 high) into a screen and its safe area. All rectangles are in
// the window root's units.
struct StartIntroLayoutRules {
    static constexpr float DesignWidth = 1125;
    static constexpr float DesignHeight = 2436;
    static constexpr float PageHeight = 1636;

    using Rect = engine::ui::Rect;
    using Vec2 = engine::Vec2;

    // The safe area given in screen pixels, mapped into the root's rectangle.
    static Rect SafeAreaInRoot(Rect root, Rect safePixels, Vec2 screenPixels);
    static float ContentScale(Rect viewport);
    static float ContentScale(Rect viewport, Rect safe);
    // Where the account pages' content goes: the safe area less a header
    // and a footer band of the design.
    static Rect AccountLayoutArea(Rect viewport, Rect safe);

    struct PageStrip {
        Vec2 anchoredPosition;  // from the root's centre
        Vec2 size;
        float scale = 1;
    };
    static PageStrip Pages(Rect viewport, Rect safe);

    // A header skip button's place in the page strip: top right of the area.
    static Vec2 HeaderActionPosition(float pagesWidth, Rect area, float rootCentreY, float pagesY, float scale,
                                     float rightInset, float topInset);
    // The factor that keeps a picture inside the area, 24 units plus its
    // offset free on each side; 1 when it fits already.
    static float HeroFit(float areaWidth, float scale, float heroX, float heroScaleX, float heroWidth);
    // How far a bottom edge must rise to reach `limit`.
    static float ClampShift(float limit, float bottomEdge);
};
