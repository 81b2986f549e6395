/*
 * Works out a UI rectangle from its anchors, pivot, offset and size, on demand and with the screen
 * as the end of the parent chain. rect() gives the rectangle around the pivot, localToParent()
 * puts that pivot into the parent's space, and localToWorld() multiplies those steps up through
 * the ancestors. Both rect() and localToWorld() keep their results during a frozen pass; outside
 * one they are computed on each call, so layout code can change a field and read the outcome at
 * once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform* RectTransform::ensure(Node* n) {
    if (auto* rt = of(n)) return rt;
    return n->addComponent<RectTransform>();
}

RectTransform* RectTransform::parentTransform() const {
    Node* p = node() ? node()->parent() : nullptr;
    return p ? of(p) : nullptr;
}

Rect RectTransform::parentRect() const {
    if (auto* p = parentTransform()) return p->rect();
    const Screen& s = Screen::get();
    return {0, 0, float(s.width()), float(s.height())};
}

uint64_t RectTransform::frozenPass_ = 0;

RectTransform::FrozenPass::FrozenPass() {
    static uint64_t passes = 0;
    // Each pass takes a fresh number from 1 up, so a value kept in an earlier pass no longer
    // matches and no transform has to be cleared when a pass ends.
    frozenPass_ = ++passes;
}

RectTransform::FrozenPass::~FrozenPass() { frozenPass_ = 0; }

template <class T, class Compute>
T RectTransform::keptForPass(uint64_t& pass, T& kept, Compute compute) {
    if (!frozenPass_) return compute();
    if (pass != frozenPass_) {
        kept = compute();
        pass = frozenPass_;
    }
    return kept;
}

Rect RectTransform::rect() const {
    return keptForPass(rectPass_, rectKept_, [this] { return computeRect(); });
}

Rect RectTransform::computeRect() const {
    if (const Canvas* c = getComponent<Canvas>(); c && c->isRoot()) {
        // The canvas's own anchors and sizeDelta play no part here. A 1920x1080 screen with scale
        // factor 2 gives 960x540 units; with the pivot at the centre the rectangle starts at
        // (-480, -270).
        const Screen& s = Screen::get();
        const float k = c->scaleFactor();
        const float w = s.width() / k, h = s.height() / k;
        return {-pivot.x * w, -pivot.y * h, w, h};
    }
    const Rect pr = parentRect();
    // With equal anchors the span is zero and sizeDelta is the size itself. Anchors 0 to 1 in a
    // parent 800 wide with sizeDelta.x of -20 give 780.
    const Vec2 span = (anchorMax - anchorMin) * pr.size();
    const Vec2 sz = span + sizeDelta;
    return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

void RectTransform::setSize(Vec2 size) {
    const Vec2 span = (anchorMax - anchorMin) * parentRect().size();
    sizeDelta = size - span;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the lower-left edges and leaves offsetMax() as it was. With pivot 0.5, width 100 and
    // position 50, setting 20 gives width 80 and position 60, so the edges are at 20 and 100.
    const Vec2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Each setter keeps the opposite edges, so the second call does not undo the first. Right and
    // top are negated because offsetMax counts outward from the upper-right anchor.
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

Vec2 RectTransform::pivotInParent() const {
    if (const Canvas* c = getComponent<Canvas>(); c && c->isRoot()) {
        const Screen& s = Screen::get();
        return {pivot.x * s.width(), pivot.y * s.height()};
    }
    const Rect pr = parentRect();
    const Vec2 amin = pr.min() + anchorMin * pr.size();
    const Vec2 amax = pr.min() + anchorMax * pr.size();
    // The reference point lies between the anchors at the pivot's fraction, so a pivot of 0
    // measures from anchorMin and a pivot of 1 from anchorMax.
    return amin + (amax - amin) * pivot + anchoredPosition;
}

Affine2 RectTransform::localToParent() const {
    const Node* n = node();
    Vec2 scale{n->localScale.x, n->localScale.y};
    if (const Canvas* c = getComponent<Canvas>(); c && c->isRoot()) {
        // For a root canvas the scale factor replaces the node's own scale, turning canvas units
        // into screen pixels.
        const float k = c->scaleFactor();
        scale = {k, k};
    }
    const Vec2 p = pivotInParent();
    // Mirror into the node so code that reads the plain transform agrees.
    Node* mut = const_cast<Node*>(n);
    mut->localPosition.x = p.x;
    mut->localPosition.y = p.y;
    return Affine2::trs(p, n->localRotationZ, scale);
}

Affine2 RectTransform::localToWorld() const {
    return keptForPass(worldPass_, worldKept_, [this] { return computeLocalToWorld(); });
}

Affine2 RectTransform::computeLocalToWorld() const {
    Affine2 m = localToParent();
    for (const Node* p = node()->parent(); p; p = p->parent()) {
        // The nearest rect ancestor's matrix already contains everything above it, so the walk
        // ends there.
        if (auto* rt = of(p)) return rt->localToWorld() * m;
        // A plain node between two rect nodes moves and scales them as well.
        m = Affine2::trs(p->localPosition.xy(), p->localRotationZ, {p->localScale.x, p->localScale.y}) * m;
    }
    return m;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const Affine2 m = localToWorld();
    const Rect r = rect();
    return {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMin(), r.yMax()}), m.apply({r.xMax(), r.yMax()}),
            m.apply({r.xMax(), r.yMin()})};
}

int RectTransform::addSizeListener(std::function<void(Vec2)> fn) {
    Engine::current().service<UiSystem>().watch(this);
    return sizeChanged_.add(std::move(fn));
}

void RectTransform::checkSize() {
    // An inactive node leaves lastSize_ untouched, so a change made while it is hidden is reported
    // at the first check after it is active again.
    if (sizeChanged_.size() == 0 || !node()->activeInHierarchy()) return;
    const Vec2 s = size();
    if (s == lastSize_) return;
    // Stored before the call, so a listener that leads back here with the size unchanged is not
    // called again.
    lastSize_ = s;
    sizeChanged_.invoke(s);
}

Rect RectTransform::worldBounds() const {
    const auto c = worldCorners();
    Vec2 mn = c[0], mx = c[0];
    for (const Vec2& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

}  // namespace engine::ui
