/*
 * Pans and zooms the orchard by moving and scaling the field node; the view itself stays put.
 * Drags, the wheel and pinches go through panBy and zoomAround, which do nothing while panEnabled
 * is off and otherwise finish in clamp. ZoomOnto turns touch off and ZoomBack turns it on again
 * when its tween completes, so the two belong together. Moves that need a target within the bounds
 * try it on the field, read the result and restore the old position before gliding.
 */
#include "app/orchard/OrchardCamera.h"

#include <algorithm>

#include "app/orchard/OrchardTouches.h"
#include "app/orchard/PlotManager.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

void OrchardCamera::awake() { me = this; }

void OrchardCamera::lateUpdate() {
    const engine::Vec2 view = ui::RectTransform::of(node())->size();
    // lastView_ starts at -1 by -1, so the first pass clamps as well.
    if (view.x == lastView_.x && view.y == lastView_.y) return;
    lastView_ = view;
    clamp();
}

void OrchardCamera::onDestroy() {
    // Another camera may have taken over me since, so only the one it points to clears it.
    if (me == this) me = nullptr;
}

engine::Vec2 OrchardCamera::position() const {
    return field ? ui::RectTransform::of(field)->anchoredPosition : engine::Vec2{};
}

void OrchardCamera::clamp() {
    if (!field) return;
    auto* rt = ui::RectTransform::of(field);
    const engine::Vec2 view = ui::RectTransform::of(node())->size();
    const float cell = PlotManager::kCell;
    // The field's origin is the centre of plot 0; the grid spans right and down from it.
    auto axis = [&](float pos, float size, float viewSize, bool down) {
        // pos is where plot 0's centre stands from the view's centre. With size 3000, margin 60,
        // zoom 1 and, for example, a cell of 250, extent is 3120 and half is 185; in a view 1000
        // wide, x may then run from -2435 to -315.
        const float extent = (size + 2 * margin) * zoom_;
        const float half = (cell / 2 + margin) * zoom_;
        if (extent <= viewSize) {
            // Centred.
            const float centre = (size / 2 - cell / 2) * zoom_;
            return down ? centre : -centre;
        }
        if (!down) {
            const float hi = -viewSize / 2 + half;
            const float lo = viewSize / 2 - extent + half;
            return std::clamp(pos, lo, hi);
        }
        // Canvas y points up, so the signs flip: lo puts the grid's top edge on the view's top, hi
        // its bottom edge on the view's bottom. On both axes hi - lo equals extent - viewSize,
        // which is positive here, as std::clamp needs.
        const float lo = viewSize / 2 - half;
        const float hi = -viewSize / 2 + extent - half;
        return std::clamp(pos, lo, hi);
    };
    rt->anchoredPosition.x = axis(rt->anchoredPosition.x, fieldSize.x, view.x, false);
    rt->anchoredPosition.y = axis(rt->anchoredPosition.y, fieldSize.y, view.y, true);
}

engine::Vec2 OrchardCamera::cameraCells() const {
    const engine::Vec2 p = position();
    const float unit = PlotManager::kCell * zoom_;
    // The field moves against the view, so x is negated; y is not, because cells count downwards
    // while canvas y goes up.
    return {-p.x / unit, p.y / unit};
}

float OrchardCamera::panFromLeft() const {
    if (!field) return 0;
    const float view = ui::RectTransform::of(node())->size().x;
    const float extent = (fieldSize.x + 2 * margin) * zoom_;
    if (extent <= view) return 0;
    // The clamp's bound for the left edge, as clamp() keeps it.
    const float leftEdge = -view / 2 + (PlotManager::kCell / 2 + margin) * zoom_;
    return std::max(0.0f, (leftEdge - position().x) / zoom_);
}

void OrchardCamera::ClampTabletLeft() {
    if (!field || cameraCells().x >= kTabletMinX) return;
    ui::RectTransform::of(field)->anchoredPosition.x = -kTabletMinX * PlotManager::kCell * zoom_;
    // The field's bounds have the last word and may move it away from the tablet limit just set.
    clamp();
}

float OrchardCamera::restY() const {
    if (!field) return 0;
    auto* rt = ui::RectTransform::of(field);
    const engine::Vec2 was = rt->anchoredPosition;
    // The rows' centre, then the bounds, as clamp keeps them.
    rt->anchoredPosition.y = (fieldSize.y / 2 - PlotManager::kCell / 2) * zoom_;
    // clamp works on the field itself and may shift x too, so the whole position is put back
    // afterwards. It is not const, hence the cast.
    const_cast<OrchardCamera*>(this)->clamp();
    const float y = rt->anchoredPosition.y;
    rt->anchoredPosition = was;
    return y;
}

void OrchardCamera::MoveToRestHeight(float seconds) {
    if (!field) return;
    auto* rt = ui::RectTransform::of(field);
    engine::TweenManager::get().killAll(field);
    ui::tweenAnchoredY(rt, restY(), seconds).setEase(engine::Ease::OutSine);
}

void OrchardCamera::GlideInside(float seconds) {
    if (!field) return;
    auto& tm = engine::TweenManager::get();
    // Stops a running ZoomOnto or ZoomBack, whose tweens have this camera as their target. The
    // zoom stays where it stopped, and the bounds below are worked out for that zoom.
    tm.killAll(this);
    auto* rt = ui::RectTransform::of(field);
    const engine::Vec2 was = rt->anchoredPosition;
    clamp();
    const float inside = rt->anchoredPosition.x;
    rt->anchoredPosition = was;
    if (inside != was.x) ui::tweenAnchoredX(rt, inside, seconds).setEase(engine::Ease::OutSine);
}

float OrchardCamera::viewCentreX() const { return -position().x / zoom_; }

namespace {
// Sets the zoom and keeps the view's centre on the field point `centre`.
void placeView(OrchardCamera& cam, engine::Vec2 centre, float zoom, float& zoomField) {
    // zoomField is the camera's private zoom_, passed by reference because this function is not a
    // member. It must change together with the node's scale, since clamp and the centre
    // calculations read zoom_.
    zoomField = zoom;
    if (!cam.field) return;
    cam.field->localScale = {zoom, zoom, 1};
    ui::RectTransform::of(cam.field)->anchoredPosition = {-centre.x * zoom, -centre.y * zoom};
}
}  // namespace

void OrchardCamera::ZoomOnto(float fieldX, float orthoSize) {
    SetTouch(false);
    if (!field) return;
    auto& tm = engine::TweenManager::get();
    tm.killAll(field);
    tm.killAll(this);
    const float fromZoom = zoom_;
    const float toZoom = zoomOfOrthoSize(orthoSize);
    // The centre and the zoom are interpolated rather than the field's position, and placeView
    // derives the position for each step. An orthoSize of 3.5 leads to zoom 2; the centre's height
    // does not change.
    const engine::Vec2 from{viewCentreX(), -position().y / zoom_};
    const engine::Vec2 to{fieldX, from.y};
    auto t = std::make_shared<float>(0);
    tween(tm.to([t] { return *t; },
                [this, t, from, to, fromZoom, toZoom](float v) {
                    *t = v;
                    placeView(*this, from + (to - from) * v, fromZoom + (toZoom - fromZoom) * v, zoom_);
                },
                1, 1))
        .setTarget(this)
        .setEase(engine::Ease::Linear);
}

void OrchardCamera::ZoomBack(bool tablet) {
    if (!field) return;
    auto& tm = engine::TweenManager::get();
    tm.killAll(this);
    auto* rt = ui::RectTransform::of(field);
    const float fromZoom = zoom_;
    const engine::Vec2 from{viewCentreX(), -position().y / zoom_};
    // Where the resting view may stand: the bounds at zoom 1, worked out on the
    // field itself and put back.
    const engine::Vec2 was = rt->anchoredPosition;
    const engine::Vec3 wasScale = field->localScale;
    // clamp reads zoom_, not the node's scale, so zoom_ has to be 1 before the call. At that zoom
    // the position is simply the centre negated. Everything is restored after it because the view
    // must stay as it was through the tween's delay.
    zoom_ = 1;
    field->localScale = {1, 1, 1};
    rt->anchoredPosition = {-(tablet ? kTabletMinX * PlotManager::kCell : from.x), -from.y};
    clamp();
    const engine::Vec2 to{-rt->anchoredPosition.x, -rt->anchoredPosition.y};
    zoom_ = fromZoom;
    field->localScale = wasScale;
    rt->anchoredPosition = was;
    auto t = std::make_shared<float>(0);
    tween(tm.to([t] { return *t; },
                [this, t, from, to, fromZoom](float v) {
                    *t = v;
                    placeView(*this, from + (to - from) * v, fromZoom + (1 - fromZoom) * v, zoom_);
                },
                1, 1.5f))
        .setTarget(this)
        .setDelay(2.1f)
        .setEase(engine::Ease::InOutSine)
        .onComplete([] { SetTouch(true); });
}

void OrchardCamera::MoveToCellX(float cellX, float seconds) {
    if (!field) return;
    auto* rt = ui::RectTransform::of(field);
    engine::TweenManager::get().killAll(field);
    // Where the bounds let it go: clamped in place, then put back to glide from.
    const engine::Vec2 from = rt->anchoredPosition;
    // The field goes left to bring a column to the centre: with cells 250 wide and zoom 1, column
    // 4 asks for -1000.
    rt->anchoredPosition.x = -cellX * PlotManager::kCell * zoom_;
    clamp();
    const float to = rt->anchoredPosition.x;
    rt->anchoredPosition = from;
    ui::tweenAnchoredX(rt, to, seconds).setEase(engine::Ease::OutSine);
}

void OrchardCamera::panBy(engine::Vec2 delta) {
    if (!field || !panEnabled) return;
    auto* rt = ui::RectTransform::of(field);
    // Screen pixels to canvas units.
    const float scale = std::max(node()->lossyScale().x, 1e-3f);
    rt->anchoredPosition += engine::Vec2{delta.x / scale, delta.y / scale};
    clamp();
}

void OrchardCamera::setZoom(float zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (field) field->localScale = {zoom_, zoom_, 1};
    // Zooming out shrinks the field and can uncover an edge, so the bounds are applied again with
    // the new zoom.
    clamp();
}

void OrchardCamera::zoomAround(float factor, engine::Vec2 screenPoint) {
    if (!field || !panEnabled) return;
    const float before = zoom_;
    const float after = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    if (after == before) return;
    auto* self = ui::RectTransform::of(node());
    auto* rt = ui::RectTransform::of(field);
    // The point in the field's parent, from the anchor (the view's centre).
    const engine::Vec2 s = self->worldToLocalPoint(screenPoint) - self->rect().center();
    // Scales the distance from the point to the field's origin. With s 100, position -300 and zoom
    // going from 1 to 1.5, the new position is 100 - 400 * 1.5 = -500, and field point 400 is
    // under s both times. setZoom comes last, and its clamp may still shift the point near an
    // edge.
    rt->anchoredPosition = s - (s - rt->anchoredPosition) * (after / before);
    setZoom(after);
}

void OrchardCamera::update() {
    const auto fingers = OrchardTouches::get().fingers();
    // Fed every frame, even while panning is off, so that pinching() stays current; zoomAround is
    // what refuses the zoom.
    const PinchZoom::Step step = pinch_.update(fingers);
    if (step.active && step.factor != 1) zoomAround(step.factor, step.centre);
}

// Decided once, as the drag begins: one begun while panning is off does not take hold if panning
// comes back midway.
void OrchardCamera::onBeginDrag(ui::PointerEvent&) { dragging_ = panEnabled; }

void OrchardCamera::onDrag(ui::PointerEvent& e) {
    // While two fingers are down the first one's moves are the pinch's.
    if (dragging_ && !pinch_.active()) panBy(e.delta);
}

void OrchardCamera::onEndDrag(ui::PointerEvent&) { dragging_ = false; }

// A delta of 1 gives factor 1.1 and -1 gives 0.9, so one step in and one out end at 0.99 of the
// zoom. A delta of -10 or less makes the factor zero or negative, which the clamp in zoomAround
// turns into kMinZoom.
void OrchardCamera::onScroll(ui::PointerEvent& e) {
    // About the pointer, as a pinch is about the fingers.
    zoomAround(1 + 0.1f * e.delta.y, e.position);
}
