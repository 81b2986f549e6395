#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {
class RectTransform;
}

// Fits the first-run window's portrait design into the screen's safe area
// whenever the root's size or the safe area changes: scales and centres the
// page strip, re-centres the account pages' content, keeps the header skip
// buttons at the top right, shrinks the login picture to fit and lifts
// bottom buttons above the bottom edge.
class StartIntroRuntimeLayout : public engine::Component {
public:
    engine::ui::RectTransform* root = nullptr;
    engine::ui::RectTransform* pages = nullptr;
    engine::ui::Rect lastSafeArea{};
    engine::Vec2 lastSize{};
    bool hasLayout = false;
    int layoutPasses = 0;  // applied layouts, read by tests

    void RefreshLayout();
    void ApplyLayout(engine::ui::Rect safeArea);

    void awake() override;
    void lateUpdate() override;
    int executionOrder() const override { return -32000; }
    std::string typeName() const override { return "StartIntroRuntimeLayout"; }

private:
    struct Placed {
        engine::Vec2 position;
        engine::Vec3 scale;
    };
    void PositionPages(float width);
    void PositionAccountPages(engine::ui::Rect area, engine::ui::Rect safe, float parentScale);
    void PositionHeaderAction(const char* path, engine::ui::Rect area, float scale);
    void PositionLoginEdges(engine::ui::Rect area, float scale);
    void PositionBottomActions(engine::ui::Rect safe, engine::ui::Rect area, float scale);
    float ClampBottom(engine::ui::RectTransform* rect, float bottom, bool restore);
    engine::Vec2 BottomPosition(engine::ui::RectTransform* rect);

    std::map<engine::ui::RectTransform*, engine::Vec2> bottomPositions_;
    std::map<engine::ui::RectTransform*, Placed> accountElements_;
};
