#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// The root of a tree of UI nodes drawn over the screen. Its rectangle is the
// screen divided by the scale factor, so layouts are written for the
// reference size and grow or shrink with the device. Canvases draw in
// ascending sort order; input hits the highest first.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortOrder = 0;
    // Off: the canvas is drawn but ignores the pointer.
    bool inputEnabled = true;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1242, 2688};
    // 0 scales with the width, 1 with the height, between blends the two.
    float matchWidthOrHeight = 0;
    float constantScale = 1;
    Color clearColor = Color::clear();

    void awake() override;
    float scaleFactor() const;
    bool isRoot() const;
    // Active root canvases, lowest sort order first (ties in creation order).
    static std::vector<Canvas*> roots();
    // The same into `out`, from a list kept until the tree or a sort order changes.
    static void roots(std::vector<Canvas*>& out);
    std::string typeName() const override { return "Canvas"; }
};

}  // namespace engine::ui
