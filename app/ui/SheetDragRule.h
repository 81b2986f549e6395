#pragma once

// Dragging a bottom sheet: it follows the finger downwards only, and a drag
// that ends more than 200 pixels down closes it; anything less springs back.
struct SheetDragRule {
    static constexpr float kCloseDistance = 200;
    // Pointer travel in screen pixels, y up (negative is downwards).
    static float sheetY(float travelY) { return travelY <= 0 ? travelY : 0; }
    static bool closesAtEnd(float travelY) { return travelY < -kCloseDistance; }
};
