/*
 * Translates named presets into anchor corners and pivots, and recognises a preset from an
 * element's current anchors. anchorsOf is the one table for both directions: SetAnchor writes its
 * corners to the element, and GetAnchorPresets compares the element with them. A preset added to
 * the table must also join the search list there, or it can be set but not recognised.
 */
#include "app/studio/Scripts/Utilitys/RectAnchorExtensions.h"

#include <array>
#include <optional>
#include <utility>

namespace {

using engine::Vec2;

// The first corner is anchorMin, the second anchorMax, with y = 1 at the top. Equal corners pin
// the element to a point; an axis on which they differ, as x does in HorStretchTop, stretches with
// the parent. A preset without anchors gives nullopt.
std::optional<std::pair<Vec2, Vec2>> anchorsOf(AnchorPresets p) {
    switch (p) {
        case AnchorPresets::TopLeft: return {{{0, 1}, {0, 1}}};
        case AnchorPresets::TopCenter: return {{{0.5f, 1}, {0.5f, 1}}};
        case AnchorPresets::TopRight: return {{{1, 1}, {1, 1}}};
        case AnchorPresets::MiddleLeft: return {{{0, 0.5f}, {0, 0.5f}}};
        case AnchorPresets::MiddleCenter: return {{{0.5f, 0.5f}, {0.5f, 0.5f}}};
        case AnchorPresets::MiddleRight: return {{{1, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::BottomLeft: return {{{0, 0}, {0, 0}}};
        case AnchorPresets::BottonCenter: return {{{0.5f, 0}, {0.5f, 0}}};
        case AnchorPresets::BottomRight: return {{{1, 0}, {1, 0}}};
        case AnchorPresets::VertStretchLeft: return {{{0, 0}, {0, 1}}};
        case AnchorPresets::VertStretchRight: return {{{1, 0}, {1, 1}}};
        case AnchorPresets::VertStretchCenter: return {{{0.5f, 0}, {0.5f, 1}}};
        case AnchorPresets::HorStretchTop: return {{{0, 1}, {1, 1}}};
        case AnchorPresets::HorStretchMiddle: return {{{0, 0.5f}, {1, 0.5f}}};
        case AnchorPresets::HorStretchBottom: return {{{0, 0}, {1, 0}}};
        case AnchorPresets::StretchAll: return {{{0, 0}, {1, 1}}};
        default: return std::nullopt;
    }
}

// Compares the squared distance, which avoids a root; the limit is a distance of about 0.00001.
bool near(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 9.99999944e-11f;
}

}  // namespace

void RectAnchorExtensions::SetAnchor(engine::ui::RectTransform& source, AnchorPresets allign, int offsetX, int offsetY) {
    // The offset adds to the present position, so two calls with offsetX 10 move the element by
    // 20. It applies even when the preset has no anchors.
    source.anchoredPosition += Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY));
    if (auto a = anchorsOf(allign)) {
        source.anchorMin = a->first;
        source.anchorMax = a->second;
    }
}

AnchorPresets RectAnchorExtensions::GetAnchorPresets(const engine::ui::RectTransform& source) {
    using P = AnchorPresets;
    // Lists only presets that have anchors, because the loop dereferences the result of anchorsOf
    // without testing it.
    static constexpr std::array kOrder = {P::TopLeft,        P::TopCenter,         P::TopRight,        P::MiddleLeft,
                                          P::MiddleCenter,   P::MiddleRight,       P::BottomLeft,      P::BottonCenter,
                                          P::BottomRight,    P::HorStretchTop,     P::HorStretchMiddle, P::HorStretchBottom,
                                          P::VertStretchLeft, P::VertStretchCenter, P::VertStretchRight, P::StretchAll};
    for (P p : kOrder) {
        const auto a = anchorsOf(p);
        if (near(source.anchorMin, a->first) && near(source.anchorMax, a->second)) return p;
    }
    // BottomStretch is not among the candidates, so it is never the answer.
    return P::UnKnown;
}

void RectAnchorExtensions::SetPivot(engine::ui::RectTransform& source, PivotPresets preset) {
    // Indexed by the numeric value of PivotPresets, so the order must follow the enum: BottomRight
    // is 8 and gives {1, 0}.
    static constexpr std::array<Vec2, 9> kPivots = {Vec2{0, 1},    Vec2{0.5f, 1},    Vec2{1, 1},
                                                    Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{1, 0.5f},
                                                    Vec2{0, 0},    Vec2{0.5f, 0},    Vec2{1, 0}};
    const int i = static_cast<int>(preset);
    // A value outside the enum leaves the pivot unchanged.
    if (i >= 0 && i < 9) source.pivot = kPivots[static_cast<size_t>(i)];
}
