/*
 * Turns drags, wheel turns and direct requests into moves of the content's anchored position,
 * measured against the view rectangle. onBeginDrag records where the pointer and the content were,
 * and onDrag places the content from those two points instead of adding up steps. lateUpdate does
 * what needs time: during a drag it samples the velocity, and afterwards it spends that velocity
 * as inertia or springs the content back. offsetFor supplies the edge correction that dragging,
 * the wheel and lateUpdate share.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {

// Damps a pull past the edge: the result grows ever more slowly and stays below viewSize. A pull
// of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about 48.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` that arrives in about `smoothTime`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 would otherwise divide by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step reached or passed the target, so it lands there and drops its speed instead of
    // swinging to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollView::view() const { return viewport ? viewport.get() : RectTransform::of(node()); }

Rect ScrollView::viewBounds() const {
    auto* v = view();
    return v ? v->rect() : Rect{};
}

Rect ScrollView::contentBounds() const {
    if (!content) return {};
    const Rect r = content->rect();
    const Affine2 toView = view()->worldToLocal() * content->localToWorld();
    Vec2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    // All four corners are mapped because a rotated content can have its extremes at any of them.
    for (Vec2 p : {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}}) {
        const Vec2 q = toView.apply(p);
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

// Works on the bounds as they would be after moving by delta, and returns zero on an axis that
// needs no correction. With a view from 0 to 100 and a content 300 wide whose left edge would land
// at 20, off.x is -20.
Vec2 ScrollView::offsetFor(Vec2 delta) const {
    Vec2 off;
    if (movement == Movement::Unrestricted) return off;
    const Rect v = viewBounds();
    Rect c = contentBounds();
    c.x += delta.x;
    c.y += delta.y;
    if (horizontal) {
        // Content narrower than the view rests at the left edge.
        if (c.width <= v.width) off.x = v.xMin() - c.xMin();
        else if (c.xMin() > v.xMin()) off.x = v.xMin() - c.xMin();
        else if (c.xMax() < v.xMax()) off.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        // Content shorter than the view rests at the top.
        if (c.height <= v.height) off.y = v.yMax() - c.yMax();
        else if (c.yMax() < v.yMax()) off.y = v.yMax() - c.yMax();
        else if (c.yMin() > v.yMin()) off.y = v.yMin() - c.yMin();
    }
    return off;
}

void ScrollView::setContentPosition(Vec2 p) {
    if (!content) return;
    // A locked axis keeps its present position, whatever the caller worked out for it.
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    content->anchoredPosition = p;
}

Vec2 ScrollView::toViewLocal(Vec2 screen) const { return view()->worldToLocalPoint(screen); }

// An axis on which the content fits has no range to divide by and reports its resting end: 0 for
// x, 1 for y. With a content 1000 high in a view of 400, a bottom edge 300 below the view's gives
// 300 / 600 = 0.5.
Vec2 ScrollView::normalizedPosition() const {
    const Rect v = viewBounds(), c = contentBounds();
    Vec2 n{0, 1};
    if (c.width > v.width) n.x = (v.xMin() - c.xMin()) / (c.width - v.width);
    if (c.height > v.height) n.y = (v.yMin() - c.yMin()) / (c.height - v.height);
    return n;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    setHorizontalNormalizedPosition(p.x);
    setVerticalNormalizedPosition(p.y);
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    if (!content) return;
    const Rect v = viewBounds(), c = contentBounds();
    if (c.height <= v.height) return;
    const float target = v.yMin() - clamp01(y) * (c.height - v.height);
    content->anchoredPosition.y += target - c.yMin();
    // Left-over speed would carry the content away from the requested position on the next frame.
    velocity.y = 0;
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    if (!content) return;
    const Rect v = viewBounds(), c = contentBounds();
    if (c.width <= v.width) return;
    const float target = v.xMin() - clamp01(x) * (c.width - v.width);
    content->anchoredPosition.x += target - c.xMin();
    velocity.x = 0;
}

void ScrollView::onBeginDrag(PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
    // From where the press began, so the content stays under the finger.
    pointerStart_ = toViewLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition;
    // The first frame of this drag must not measure speed from a position left by the previous
    // one.
    hasPrev_ = false;
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    const Vec2 delta = toViewLocal(e.position) - pointerStart_;
    const Rect v = viewBounds();
    Vec2 adjusted = contentStart_ + delta;
    // contentBounds reads the content where it is now, so the delta runs from the current
    // position, not from contentStart_.
    const Vec2 o = offsetFor(adjusted - content->anchoredPosition);
    if (movement == Movement::Elastic) {
        // Adding o puts the content back on the edge, and subtracting the damped part lets it out
        // again. Pulled 100 past the left edge of a view 400 wide, o.x is -100 and rubber gives
        // about -48, so 48 remain.
        adjusted.x += o.x - rubber(o.x, v.width);
        adjusted.y += o.y - rubber(o.y, v.height);
    } else if (movement == Movement::Clamped) {
        adjusted = adjusted + o;
    }
    setContentPosition(adjusted);
}

void ScrollView::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollView::onScroll(PointerEvent& e) {
    if (!content || dragging_) return;
    // The wheel turned away from the user shows what is above, as a drag down would.
    Vec2 d{-e.delta.x * scrollSensitivity, -e.delta.y * scrollSensitivity};
    if (!vertical && horizontal && d.x == 0) d.x = -d.y;  // a plain wheel scrolls a sideways list
    Vec2 pos = content->anchoredPosition + d;
    // A wheel never pulls past the edges, elastic or not.
    if (movement != Movement::Unrestricted) pos = pos + offsetFor(pos - content->anchoredPosition);
    velocity = {};
    setContentPosition(pos);
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity = {};
}

// Outside a drag this moves the content, and during one it only measures speed; the listeners are
// told last, so they see the frame's final position.
void ScrollView::lateUpdate() {
    if (!content) return;
    const float dt = float(Engine::current().time().unscaledDeltaTime);
    Vec2 pos = content->anchoredPosition;
    const Vec2 off = offsetFor({});
    if (!dragging_ && dt > 0 && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& vel = axis == 0 ? velocity.x : velocity.y;
            const float o = axis == 0 ? off.x : off.y;
            if (movement == Movement::Elastic && o != 0) {
                p = smoothDamp(p, p + o, vel, elasticity, dt);
                if (std::fabs(vel) < 1) vel = 0;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // is about 367 after half a second. It would never reach zero by itself, hence the
                // cut-off below 1.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movement == Movement::Clamped) {
            const Vec2 o = offsetFor(pos - content->anchoredPosition);
            pos = pos + o;
            // Speed into an edge is dropped on that axis alone; the other one keeps gliding.
            if (o.x != 0) velocity.x = 0;
            if (o.y != 0) velocity.y = 0;
        }
        setContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        if (hasPrev_) {
            const Vec2 v = (content->anchoredPosition - prevPosition_) / dt;
            // Blends in the latest speed, about a sixth of it at 60 frames a second, so one jerky
            // frame does not decide the throw, and holding still before letting go lets the speed
            // fade.
            velocity = lerp(velocity, v, std::min(1.0f, dt * 10));
        }
        prevPosition_ = content->anchoredPosition;
        hasPrev_ = true;
    }
    const Vec2 n = normalizedPosition();
    // Comparing positions here also catches moves made by other code, and reports at most one
    // change per frame.
    if (!(n == lastNotified_)) {
        lastNotified_ = n;
        onValueChanged.invoke(n);
    }
}

}  // namespace engine::ui
