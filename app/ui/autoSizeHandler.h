#pragma once
#include "app/ui/PerClassValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}
namespace engine::ui {
class GridLayoutGroup;
class HorizontalLayoutGroup;
class LayoutElement;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine::ui

// Adapts one object to the screen class once, when it first starts: sizes,
// offsets, scales, layout-group spacing and paddings, grid cells. Each option
// applies only when its switch is on, in the order declared here; screen
// classes other than 1, 2 and 5 change nothing.
class autoSizeHandler : public engine::Component {
public:
    engine::Node* Trans = nullptr;
    engine::ui::RectTransform* RTrans = nullptr;
    engine::ui::VerticalLayoutGroup* VLGroup = nullptr;
    engine::ui::HorizontalLayoutGroup* HLGroup = nullptr;
    engine::ui::GridLayoutGroup* GLGroup = nullptr;
    engine::ui::LayoutElement* LE = nullptr;

    bool changeWidth = false, changeHeight = false;
    PerClassValue<float> theWidth, theHeight;
    // Width of the hub's main canvas.
    bool isScreenWidth = false;
    bool changeSideDistance = false;
    PerClassValue<engine::Vec2> Side_Min, Side_Max;
    bool changeOffsetLocationY = false;
    PerClassValue<float> offsetLocationY;
    bool changeOffsetLocationX = false;
    PerClassValue<float> offsetLocationX;
    bool changeSideDistanceHorizontal = false;
    PerClassValue<float> leftSide, rightSide;
    bool changeSideDistanceVertical = false;
    PerClassValue<float> topSide, downSide;
    bool changeScale = false, changeScaleX = false, changeScaleY = false;
    PerClassValue<float> theScale, theScaleX, theScaleY;
    bool changeVerticalLGGroupSpace = false;
    PerClassValue<float> VerticalLGGroupSpace;
    bool changeVerticalLGPadding = false;
    PerClassValue<int> VerticalLGPadding;
    bool changeHorizontalLGGroupSpace = false;
    PerClassValue<float> HorizontalLGGroupSpace;
    bool changeHorizontalLGPadding = false;
    PerClassValue<int> HorizontalLGPadding;
    bool changeGridLG_Space = false;
    PerClassValue<engine::Vec2> GridLG_Space;
    // The cells then span the whole width: x spacing from the width left over.
    bool isStretchGridLG_Space = false;
    bool changeGridLG_CellWH = false;
    PerClassValue<engine::Vec2> GridLG_WH;
    bool changeGrid_ContraintCount = false;
    PerClassValue<int> GridLG_CC;
    // Tall phones and tablets only; wide phones keep their height.
    bool changeLayout_Height = false;
    PerClassValue<float> LayoutHeight;

    void start() override;
    // Applies every switched-on option for a screen class (GameManager::TheDevice at start).
    void Apply(int screenClass);
    bool applied() const { return applied_; }
    std::string typeName() const override { return "autoSizeHandler"; }

private:
    bool applied_ = false;
};
