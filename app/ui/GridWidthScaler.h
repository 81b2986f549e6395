#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine::ui

// Grid cells that share the width of their container: `columns` cells per
// row, their height from the aspect, within optional limits.
class GridWidthScaler : public engine::Component {
public:
    engine::ui::RectTransform* target = nullptr;  // the parent when none is set
    engine::ui::GridLayoutGroup* grid = nullptr;
    int columns = 4;
    bool fitHeightByAspect = true;
    float aspect = 1;
    engine::Vec2 extraPadding{0, 0};
    float extraSpacingX = 0;
    float minCellWidth = 0, maxCellWidth = 0;  // 0: no limit

    void Recalculate();
    void onEnable() override { Recalculate(); }
    void lateUpdate() override;
    std::string typeName() const override { return "GridWidthScaler"; }

private:
    float lastWidth_ = -1;
};
