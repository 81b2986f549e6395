#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Moves a content rectangle inside a viewport by dragging, with inertia.
// Clamped stops at the edges; elastic lets the content be pulled past them
// and springs it back.
class ScrollView : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: this node
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Event<Vec2> onValueChanged;
    float scrollSensitivity = 60;  // content units a wheel line moves

    Vec2 velocity;

    // 0..1 each way: x from the left edge, y from the bottom (1 is the top).
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    void setHorizontalNormalizedPosition(float x);
    void stopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    // Content and viewport rectangles in the viewport's space.
    Rect contentBounds() const;
    Rect viewBounds() const;

    void onPointerDown(PointerEvent&) override { stopMovement(); }
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e) override;
    void lateUpdate() override;
    void onDisable() override;
    std::string typeName() const override { return "ScrollView"; }

private:
    RectTransform* view() const;
    Vec2 offsetFor(Vec2 delta) const;  // what would bring the content back inside
    void setContentPosition(Vec2 p);
    Vec2 toViewLocal(Vec2 screen) const;

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
    Vec2 lastNotified_{-1, -1};
};

}  // namespace engine::ui
