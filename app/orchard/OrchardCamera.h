#pragma once
#include "engine/core/Component.h"
#include "app/orchard/PinchZoom.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

// The orchard's camera over the plot field: a drag pans the field within its
// bounds, the wheel (or a pinch on touch screens) zooms it. Lives on the
// viewport; the field is its first child.
class OrchardCamera : public engine::Component,
                      public engine::ui::BeginDragHandler,
                      public engine::ui::DragHandler,
                      public engine::ui::EndDragHandler,
                      public engine::ui::ScrollHandler {
public:
    static inline OrchardCamera* me = nullptr;
    static constexpr float kMinZoom = 0.7f;
    static constexpr float kMaxZoom = 1.6f;

    engine::Node* field = nullptr;
    // Size of the plot grid in field units, and the empty border kept around it.
    engine::Vec2 fieldSize{3000, 750};
    float margin = 60;
    // Switched off during harvests and status effects.
    bool panEnabled = true;

    // Pans by a screen-space delta, kept within bounds.
    void panBy(engine::Vec2 delta);
    void setZoom(float zoom);
    // Zooms by `factor` keeping the field under a screen point where it is.
    void zoomAround(float factor, engine::Vec2 screenPoint);
    // A second finger came down during this press: it is a pinch, not a tap.
    bool pinching() const { return pinch_.pinchedSincePress(); }
    float zoom() const { return zoom_; }
    engine::Vec2 position() const;
    // Field positions that keep the grid covering the view (or centred when it is narrower).
    void clamp();
    // The view's centre in plot cells from plot 0's centre (x right, y down).
    engine::Vec2 cameraCells() const;
    // How far the view has panned right from the field's left edge, in field
    // units (0 at the edge, or when the field is narrower than the view).
    float panFromLeft() const;
    // On a tablet the camera never rests left of this many cells from plot 0.
    static constexpr float kTabletMinX = -1.25f;
    void ClampTabletLeft();
    // The field glides back to its resting height (the grid's rows centred,
    // within bounds) over `seconds`.
    void MoveToRestHeight(float seconds);
    float restY() const;
    // The scene's own camera moves (the egg scene, the turtle shop), in the
    // orthographic sizes they are written in: size 7 is zoom 1, the resting
    // view, and half of it doubles the scale. They are not held to the pinch
    // range nor to the field's bounds while they run.
    static constexpr float kRestOrthoSize = 7;
    static float zoomOfOrthoSize(float size) { return size > 0 ? kRestOrthoSize / size : 1; }
    // The touch control goes off; the view's centre glides to `fieldX` (field
    // units from plot 0's centre) and the zoom to `orthoSize`, both in 1 s.
    void ZoomOnto(float fieldX, float orthoSize);
    // After 2.1 s the zoom returns to the resting view in 1.5 s (in and out),
    // the centre kept where it is unless that leaves the field's bounds (a
    // tablet's also goes to its resting left edge); then the touch control is
    // on again.
    void ZoomBack(bool tablet);
    float viewCentreX() const;
    // The field glides so the view centres column `cellX` (cells from plot
    // 0), as far as the bounds allow.
    void MoveToCellX(float cellX, float seconds);
    // A scene's move stopped and the view glided back within the field's
    // bounds across (the turtle shop closed without a purchase).
    void GlideInside(float seconds);
    // Stops a drag in progress.
    void release() { dragging_ = false; }
    // The camera of the scene may pan or not; off (or `release`) also drops
    // a drag in progress. Nothing without a camera.
    static void SetTouch(bool on, bool release = false) {
        if (!me) return;
        me->panEnabled = on;
        if (!on || release) me->release();
    }

    void onBeginDrag(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;
    void onEndDrag(engine::ui::PointerEvent& e) override;
    void onScroll(engine::ui::PointerEvent& e) override;
    void awake() override;
    // Keeps the bounds when the view changes size (layout, window resize).
    void lateUpdate() override;
    // Two fingers zoom.
    void update() override;
    void onDestroy() override;
    std::string typeName() const override { return "OrchardCamera"; }

private:
    PinchZoom pinch_;
    float zoom_ = 1;
    bool dragging_ = false;
    engine::Vec2 lastView_{-1, -1};
};
