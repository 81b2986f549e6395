#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Pages side by side in a horizontal scroll view (the content's children):
// a drag that ends settles on the nearest page, or the next one when flicked.
class SnapPager : public Component, public EndDragHandler {
public:
    Handle<ScrollView> scrollView;  // empty: the one on this node
    int startingPage = 0;
    float snapSpeed = 12;          // fraction of the way per second, roughly
    float flickDistance = 0.15f;   // of the view's width, a drag that turns the page
    Event<int> onPageChanged;      // the page the pager is heading for
    Event<int> onSnapSettled;      // it arrived

    int pageCount() const;
    int currentPage() const { return page_; }
    void goToPage(int page, bool animate = true);
    void nextPage() { goToPage(page_ + 1); }
    void previousPage() { goToPage(page_ - 1); }
    bool settling() const { return settling_; }

    void start() override;
    void onEndDrag(PointerEvent& e) override;
    void lateUpdate() override;
    int executionOrder() const override { return 5; }
    std::string typeName() const override { return "SnapPager"; }

private:
    ScrollView* view() const;
    float targetX(int page) const;
    int nearestPage() const;

    int page_ = 0;
    bool settling_ = false;
};

}  // namespace engine::ui
