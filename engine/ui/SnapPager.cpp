/*
 * Settles a scroll view's content so that one page sits centred in the view. goToPage picks the
 * page and either jumps there or sets settling_, after which lateUpdate eases the content towards
 * targetX each frame. The end of a drag chooses the page and goes the same way. Page numbers count
 * active children only, so hiding a child renumbers those after it.
 */
#include "engine/ui/SnapPager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine::ui {

ScrollView* SnapPager::view() const { return scrollView ? scrollView.get() : getComponent<ScrollView>(); }

int SnapPager::pageCount() const {
    ScrollView* sv = view();
    if (!sv || !sv->content) return 0;
    int n = 0;
    Node* c = sv->content->node();
    for (size_t i = 0; i < c->childCount(); ++i) n += c->child(i)->activeSelf() ? 1 : 0;
    return n;
}

// The content x that centres page `page` in the view.
float SnapPager::targetX(int page) const {
    ScrollView* sv = view();
    Node* c = sv->content->node();
    int k = 0;
    for (size_t i = 0; i < c->childCount(); ++i) {
        Node* p = c->child(i);
        if (!p->activeSelf()) continue;
        if (k++ != page) continue;
        auto* rt = RectTransform::of(p);
        if (!rt) break;
        // The page's centre and the view's are compared in view space, and the gap is added to the
        // content's position: a page centred at 500 in a view centred at 200 moves the content by
        // -300.
        const Vec2 centreInView = sv->viewport ? sv->viewport->worldToLocalPoint(rt->worldCenter())
                                               : RectTransform::of(node())->worldToLocalPoint(rt->worldCenter());
        return sv->content->anchoredPosition.x + (sv->viewBounds().center().x - centreInView.x);
    }
    return sv->content->anchoredPosition.x;
}

int SnapPager::nearestPage() const {
    int best = page_;
    float bestD = INFINITY;
    for (int i = 0, n = pageCount(); i < n; ++i) {
        const float d = std::fabs(targetX(i) - view()->content->anchoredPosition.x);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

void SnapPager::start() {
    ScrollView* sv = view();
    // The scroll view's own glide would compete with the easing done here.
    if (sv) sv->inertia = false;
    goToPage(startingPage, false);
}

void SnapPager::goToPage(int page, bool animate) {
    ScrollView* sv = view();
    const int n = pageCount();
    if (!sv || !sv->content || n == 0) return;
    page = std::clamp(page, 0, n - 1);
    const bool changed = page != page_;
    page_ = page;
    sv->stopMovement();
    // Listeners hear of the new page before the content moves, and onSnapSettled follows on
    // arrival, even if the page is unchanged.
    if (changed) onPageChanged.invoke(page_);
    if (!animate) {
        sv->content->anchoredPosition.x = targetX(page_);
        settling_ = false;
        onSnapSettled.invoke(page_);
    } else {
        settling_ = true;
    }
}

void SnapPager::onEndDrag(PointerEvent& e) {
    ScrollView* sv = view();
    if (!sv) return;
    const float moved = e.position.x - e.pressPosition.x;
    int page = nearestPage();
    // A short flick turns the page even when it moved less than half of it.
    if (page == page_ && std::fabs(moved) > flickDistance * sv->viewBounds().width) page += moved < 0 ? 1 : -1;
    // goToPage clamps, so a flick beyond the first or last page settles back on it.
    goToPage(page, true);
}

void SnapPager::lateUpdate() {
    ScrollView* sv = view();
    if (!settling_ || !sv || !sv->content || sv->isDragging()) return;
    const float dt = float(Engine::current().time().unscaledDeltaTime);
    const float target = targetX(page_);
    float& x = sv->content->anchoredPosition.x;
    // The exponential keeps the pace independent of frame rate: speed 12 at 60 frames a second
    // covers about 18% of the remaining distance per frame.
    const float k = 1 - std::exp(-snapSpeed * dt);
    x += (target - x) * k;
    sv->stopMovement();
    // Easing alone would only creep closer, so the last half unit is jumped.
    if (std::fabs(target - x) < 0.5f) {
        x = target;
        settling_ = false;
        onSnapSettled.invoke(page_);
    }
}

}  // namespace engine::ui
