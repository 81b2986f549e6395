#pragma once
#include "engine/ui/RectTransform.h"

enum class AnchorPresets : int32_t {
    TopLeft = 0, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottonCenter, BottomRight,
    BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter, HorStretchTop, HorStretchMiddle,
    HorStretchBottom, StretchAll, UnKnown,
};

enum class PivotPresets : int32_t {
    TopLeft = 0, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight,
};

// Named anchor and pivot presets of an interface element's rectangle.
class RectAnchorExtensions {
public:
    // Moves the element by the offset, then sets the preset's anchors
    // (BottomStretch and UnKnown have none and leave them).
    static void SetAnchor(engine::ui::RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    // The preset the anchors form, within a tolerance; UnKnown for none.
    static AnchorPresets GetAnchorPresets(const engine::ui::RectTransform& source);
    static void SetPivot(engine::ui::RectTransform& source, PivotPresets preset);
};
