/*
 * Shows a long list with few nodes by turning the scroll position into a range of row indices and
 * giving nodes to those rows alone. The setters mostly raise flags; rebuildNow(), run by
 * lateUpdate() and jumpTo(), acts on them. It refreshes the table of row tops, returns rows
 * outside the range to a pool per template, then takes and binds nodes for the rows that lack one.
 * tops_ maps index to distance from the content's top, and shown_ records which node holds which
 * index.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine::ui {

ScrollView* RecyclingList::view() const { return scrollView ? scrollView.get() : getComponent<ScrollView>(); }

void RecyclingList::addTemplate(const std::string& name, TemplateFactory factory) { templates_[name] = std::move(factory); }

void RecyclingList::setSource(Source s) {
    source_ = std::move(s);
    resetSizes();
    rebindAll_ = true;
}

void RecyclingList::setCount(int count) {
    count_ = std::max(0, count);
    resetSizes();
    rebindAll_ = true;
}

void RecyclingList::resetSizes() { sizesDirty_ = true; }
void RecyclingList::refreshVisible() { rebindAll_ = true; }

void RecyclingList::ensureSizes() {
    // The length test also catches the first run, when the table is still empty.
    if (!sizesDirty_ && int(tops_.size()) == count_ + 1) return;
    sizesDirty_ = false;
    tops_.resize(size_t(count_) + 1);
    float y = paddingTop;
    for (int i = 0; i < count_; ++i) {
        tops_[i] = y;
        float h = source_.heightFor ? source_.heightFor(i) : rowHeight;
        // A NaN or negative height would upset the ascending order that the binary search in
        // rebuildNow() relies on.
        if (!std::isfinite(h) || h < 0) h = 0;
        // Three rows of 100 with spacing 10 and padding 5 above and below give tops 5, 115, 225
        // and a content height of 330. No spacing follows the last row.
        y += h + (i + 1 < count_ ? spacing : 0);
    }
    tops_[count_] = y + paddingBottom;
    if (ScrollView* sv = view(); sv && sv->content) {
        RectTransform* c = sv->content.get();
        // The content hangs from the top of the view and is as tall as the rows.
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, tops_[count_]};
    }
}

float RecyclingList::rowTop(int index) const {
    if (index < 0 || index >= int(tops_.size())) return 0;
    return tops_[index];
}

Node* RecyclingList::take(const std::string& templ) {
    auto& free = pool_[templ];
    // Handles whose node has since been destroyed are dropped until a live one turns up.
    while (!free.empty()) {
        Handle<Node> h = free.back();
        free.pop_back();
        if (Node* n = h.get()) return n;
    }
    ScrollView* sv = view();
    auto it = templates_.find(templ);
    if (it == templates_.end() || !it->second || !sv || !sv->content) {
        Log::tagged(LogLevel::Error, "RecyclingList", "no row template named \"" + templ + "\"");
        return nullptr;
    }
    Node* n = it->second(sv->content->node());
    if (!n) return nullptr;
    ++created_;
    if (onRowCreated) onRowCreated(n, templ);
    return n;
}

void RecyclingList::rebuildNow() {
    ScrollView* sv = view();
    if (!sv || !sv->content) return;
    ensureSizes();
    // How far the content's top edge stands above the view's; pulling the list down past its start
    // counts as 0.
    const float scrolled = std::max(0.0f, sv->contentBounds().yMax() - sv->viewBounds().yMax());
    const float viewH = sv->viewBounds().height;
    // Rows that touch [scrolled, scrolled + viewH].
    int first = int(std::upper_bound(tops_.begin(), tops_.begin() + count_, scrolled) - tops_.begin()) - 1;
    // The search finds the first top beyond the scroll position, and the row before it is the one
    // in view. With tops 5, 115, 225 and 120 scrolled that is row 1. Inside the top padding it
    // yields -1, hence the clamp.
    first = std::max(first, 0);
    int last = first;
    while (last + 1 < count_ && tops_[last + 1] < scrolled + viewH) ++last;
    if (count_ == 0) last = -1;

    // Rows that left the view (or must be bound again) go back to their pools.
    std::vector<Shown> keep;
    for (Shown& s : shown_) {
        Node* n = s.node.get();
        if (!n) continue;
        // A rebind returns even rows still in sight, because their index may now call for another
        // template.
        if (rebindAll_ || s.index < first || s.index > last) {
            n->setActive(false);
            pool_[s.templ].push_back(s.node);
        } else {
            keep.push_back(s);
        }
    }
    shown_.swap(keep);
    rebindAll_ = false;
    for (int i = first; i <= last; ++i) {
        auto found = std::find_if(shown_.begin(), shown_.end(), [i](const Shown& s) { return s.index == i; });
        Node* n = found != shown_.end() ? found->node.get() : nullptr;
        if (!n) {
            const std::string templ = source_.templateFor ? source_.templateFor(i) : templateName;
            n = take(templ);
            // A row that could not be made is left out of shown_, so the next rebuild tries it
            // again.
            if (!n) continue;
            n->setActive(true);
            shown_.push_back({i, templ, n});
            if (source_.bind) source_.bind(n, i);
        }
        auto* rt = RectTransform::ensure(n);
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta.x = 0;
        // Undoes the gap that ensureSizes() added: with tops 115 and 225 and spacing 10, the row
        // is 100 high. The last row gives back the bottom padding instead.
        rt->sizeDelta.y = tops_[i + 1] - tops_[i] - (i + 1 < count_ ? spacing : paddingBottom);
        rt->anchoredPosition = {0, -tops_[i]};
    }
    keepSiblingOrder();
}

void RecyclingList::keepSiblingOrder() {
    // The rows in sight stand among their siblings in the order they show
    // (what walks the tree, a script or a reader, meets them top to bottom).
    std::sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
    // Checking first avoids moving nodes on frames where the order already holds.
    int prev = -1;
    bool ordered = true;
    for (const Shown& s : shown_) {
        if (!s.node) continue;
        const int at = s.node->siblingIndex();
        if (at < prev) {
            ordered = false;
            break;
        }
        prev = at;
    }
    if (ordered) return;
    // Sending each row to the end in index order leaves them sorted, behind any other children of
    // the content.
    for (const Shown& s : shown_)
        if (s.node) s.node->setAsLastSibling();
}

void RecyclingList::lateUpdate() { rebuildNow(); }

void RecyclingList::jumpTo(int index) {
    ScrollView* sv = view();
    if (!sv || !sv->content) return;
    ensureSizes();
    index = std::clamp(index, 0, std::max(0, count_ - 1));
    const float viewH = sv->viewBounds().height;
    const float maxScroll = std::max(0.0f, tops_[count_] - viewH);
    // Stops where the content's end meets the view's. With content 330 high and a view of 200,
    // jumping to a row at 225 scrolls only to 130.
    const float target = std::min(count_ ? tops_[index] : 0.0f, maxScroll);
    const float now = sv->contentBounds().yMax() - sv->viewBounds().yMax();
    // Y points up, so raising the content scrolls further down the list.
    sv->content->anchoredPosition.y += target - now;
    sv->stopMovement();
    rebuildNow();
}

// Answers from the last rebuild; a count or source set since then does not show yet.
Node* RecyclingList::rowFor(int index) const {
    for (const Shown& s : shown_)
        if (s.index == index) return s.node.get();
    return nullptr;
}

std::vector<int> RecyclingList::visibleRows() const {
    std::vector<int> out;
    for (const Shown& s : shown_)
        if (s.node) out.push_back(s.index);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::ui
