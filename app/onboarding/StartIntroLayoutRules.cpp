/*
 * Pure arithmetic without stored state that turns a viewport and its safe area into scales,
 * positions and limits. ContentScale feeds both Pages and AccountLayoutArea; the functions below
 * those work from values their caller has already computed.
 */
#include "app/onboarding/StartIntroLayoutRules.h"

#include <algorithm>
#include <cmath>

using Rules = StartIntroLayoutRules;

Rules::Rect Rules::SafeAreaInRoot(Rect r, Rect safe, Vec2 screen) {
    // With no screen size yet, the whole root counts as safe, which also avoids dividing by zero.
    if (screen.x <= 0 || screen.y <= 0) return r;
    return {r.x + safe.x / screen.x * r.width, r.y + safe.y / screen.y * r.height, safe.width / screen.x * r.width,
            safe.height / screen.y * r.height};
}

float Rules::ContentScale(Rect v) { return std::min(v.width / DesignWidth, v.height / DesignHeight); }

float Rules::ContentScale(Rect v, Rect safe) { return std::min(ContentScale(v), safe.width / DesignWidth); }

Rules::Rect Rules::AccountLayoutArea(Rect v, Rect safe) {
    const float s = ContentScale(v);
    const Vec2 mn{safe.xMin(), std::max(v.yMin() + 92 * s, safe.yMin())};
    const Vec2 mx{safe.xMax(), std::min(safe.yMax(), v.yMax() - 120 * s)};
    // When the two limits cross, the height becomes zero instead of negative.
    return Rect::fromMinMax(mn, {mx.x, std::max(mn.y, mx.y)});
}

Rules::PageStrip Rules::Pages(Rect v, Rect safe) {
    PageStrip p;
    p.scale = ContentScale(v, safe);
    if (p.scale <= 0) p.scale = 1;
    p.anchoredPosition = safe.center() - v.center();
    p.size = {safe.width / p.scale, PageHeight};
    return p;
}

Rules::Vec2 Rules::HeaderActionPosition(float pagesWidth, Rect area, float rootCentreY, float pagesY, float scale,
                                        float rightInset, float topInset) {
    // 818 is half of PageHeight, so y counts from the page's top edge instead of the strip's
    // centre.
    return {std::min(pagesWidth, 1518.75f) * 0.5f - rightInset,
            (area.yMax() - rootCentreY - pagesY) / scale - 818 - topInset};
}

float Rules::HeroFit(float areaWidth, float scale, float heroX, float heroScaleX, float heroWidth) {
    const float drawn = heroScaleX * heroWidth;
    if (drawn <= 0 || scale <= 0) return 1;
    // A 1200-wide picture at x 0 in an 1125-wide area at scale 1 gets (1125 - 48) / 1200, about
    // 0.9.
    return std::clamp((areaWidth / scale - (std::fabs(heroX) + 24) * 2) / drawn, 0.f, 1.f);
}

float Rules::ClampShift(float limit, float bottomEdge) { return std::max(0.f, limit - bottomEdge); }
