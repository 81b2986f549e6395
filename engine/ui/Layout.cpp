/*
 * Sizes and places child rectangles in columns, rows, grids and wrapping rows, and fits nodes to
 * their content. preferredSizeOf is the shared measure: groups ask it about their children, and
 * for a child that is itself a group it calls that group's preferredSize(), so sizes are gathered
 * up the tree. The arrange() methods go the other way and write child rectangles through place().
 * LayoutRebuilder collects the groups and fitters under a node and runs fitters, groups, then
 * fitters again, an order the results depend on.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

const LayoutElement* elementOf(const Node* n) {
    auto* e = n->getComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// free is the space left over: 40 gives 0, 20 or 40. When the content is too big it is negative,
// and centred content sticks out equally on both sides.
float alignOffset(HAlign a, float free) { return a == HAlign::Left ? 0 : a == HAlign::Center ? free / 2 : free; }
float alignOffset(VAlign a, float free) { return a == VAlign::Top ? 0 : a == VAlign::Middle ? free / 2 : free; }

// Places a child by its top-left corner (x right, y down from the parent's top-left).
void place(RectTransform* child, const Rect& parent, float x, float yDown, float w, float h) {
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    // Converts from the top-left corner to the pivot, with y turned upwards. For x 10, yDown 20,
    // size 100 by 50 and a centred pivot this is (60, -45).
    child->anchoredPosition = {x + child->pivot.x * w, -yDown - (1 - child->pivot.y) * h};
    (void)parent;
}

}  // namespace

// Starts from the present size; an enabled group, or failing that an enabled label, replaces it,
// and a LayoutElement then overrides each axis it sets to 0 or more. widthForHeight is the width a
// wrapped label's height is measured at; 0 or less means its present width.
Vec2 preferredSizeOf(const Node* n, float widthForHeight) {
    Vec2 s;
    auto* rt = RectTransform::of(n);
    const Vec2 current = rt ? rt->size() : Vec2{};
    s = current;
    if (auto* g = n->getComponent<LayoutGroup>(); g && g->enabled()) {
        s = g->preferredSize();
    } else if (auto* l = n->getComponent<Label>(); l && l->enabled()) {
        const Vec2 p = l->preferredSize();
        s.x = p.x;
        const float w = widthForHeight > 0 ? widthForHeight : current.x;
        s.y = l->wordWrap && w > 0 ? l->preferredHeightForWidth(w) : p.y;
    }
    if (const LayoutElement* e = elementOf(n)) {
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
    }
    return s;
}

void LayoutGroup::children(std::vector<RectTransform*>& out) const {
    out.clear();
    for (size_t i = 0; i < node()->childCount(); ++i) {
        Node* c = node()->child(i);
        // Hidden, dying and ignored children take no slot, so they leave no gap or spacing behind.
        if (!c->activeSelf() || c->destroyPending()) continue;
        if (const LayoutElement* e = elementOf(c); e && e->ignoreLayout) continue;
        if (auto* rt = RectTransform::of(c)) out.push_back(rt);
    }
}

Vec2 VerticalLayoutGroup::preferredSize() const {
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    float w = 0, h = 0;
    // A wrapped label needs a width before its height is known, so it is measured at the width
    // inside the padding.
    const float inner = RectTransform::of(node())->size().x - padding.left - padding.right;
    for (auto* c : kids) {
        const Vec2 p = controlChildHeight || controlChildWidth ? preferredSizeOf(c->node(), inner) : c->size();
        w = std::max(w, p.x);
        h += p.y;
    }
    // Spacing lies between children only: three of height 20 with spacing 5 need 70 before
    // padding.
    if (kids.size() > 1) h += spacing * float(kids.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::arrange() {
    auto* self = RectTransform::of(node());
    const Rect r = self->rect();
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    const float innerW = r.width - padding.left - padding.right;
    ScratchList<Vec2> heldSizes;
    auto& sizes = *heldSizes;
    float total = 0;
    for (auto* c : kids) {
        Vec2 s = c->size();
        // Width is settled before height, because a wrapped label's height depends on it. Forced
        // expansion wins over the preferred width.
        const float w = childForceExpandWidth ? innerW : controlChildWidth ? preferredSizeOf(c->node()).x : s.x;
        if (controlChildWidth || childForceExpandWidth) s.x = w;
        if (controlChildHeight) s.y = preferredSizeOf(c->node(), s.x).y;
        sizes.push_back(s);
        total += s.y;
    }
    if (kids.size() > 1) total += spacing * float(kids.size() - 1);
    const float innerH = r.height - padding.top - padding.bottom;
    float extra = 0;
    // Spare height is shared equally: 200 inside against a total of 140 gives three children 20
    // more each.
    if (childForceExpandHeight && controlChildHeight && !kids.empty() && innerH > total) extra = (innerH - total) / kids.size();
    float y = padding.top + (extra > 0 ? 0 : alignOffset(childAlignV, innerH - total));
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 s{sizes[i].x, sizes[i].y + extra};
        const float x = padding.left + alignOffset(childAlignH, innerW - s.x);
        place(kids[i], r, x, y, s.x, s.y);
        y += s.y + spacing;
    }
}

Vec2 HorizontalLayoutGroup::preferredSize() const {
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    float w = 0, h = 0;
    for (auto* c : kids) {
        const Vec2 p = controlChildHeight || controlChildWidth ? preferredSizeOf(c->node()) : c->size();
        h = std::max(h, p.y);
        w += p.x;
    }
    if (kids.size() > 1) w += spacing * float(kids.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::arrange() {
    auto* self = RectTransform::of(node());
    const Rect r = self->rect();
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    const float innerH = r.height - padding.top - padding.bottom;
    const float innerW = r.width - padding.left - padding.right;
    ScratchList<Vec2> heldSizes;
    auto& sizes = *heldSizes;
    float total = 0;
    for (auto* c : kids) {
        Vec2 s = c->size();
        if (controlChildWidth) s.x = preferredSizeOf(c->node()).x;
        if (childForceExpandHeight) s.y = innerH;
        else if (controlChildHeight) s.y = preferredSizeOf(c->node(), s.x).y;
        sizes.push_back(s);
        total += s.x;
    }
    if (kids.size() > 1) total += spacing * float(kids.size() - 1);
    float extra = 0;
    // Only widths the group controls are stretched, and only when there is room to spare; an
    // overfull row is not shrunk to fit.
    if (childForceExpandWidth && controlChildWidth && !kids.empty() && innerW > total) extra = (innerW - total) / kids.size();
    float x = padding.left + (extra > 0 ? 0 : alignOffset(childAlignH, innerW - total));
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 s{sizes[i].x + extra, sizes[i].y};
        const float y = padding.top + alignOffset(childAlignV, innerH - s.y);
        place(kids[i], r, x, y, s.x, s.y);
        x += s.x + spacing;
    }
}

int GridLayoutGroup::columnCount() const {
    if (columns > 0) return columns;
    const float inner = RectTransform::of(node())->size().x - padding.left - padding.right;
    // n columns have n - 1 gaps, so one spacing is added before dividing: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a small rounding error from losing a
    // column.
    return std::max(1, int(std::floor((inner + cellSpacing.x + 0.001f) / (cellSize.x + cellSpacing.x))));
}

Vec2 GridLayoutGroup::preferredSize() const {
    ScratchList<RectTransform*> held;
    children(*held);
    const int n = int(held->size());
    const int cols = columnCount();
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int usedCols = std::min(n, cols);
    return {padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

void GridLayoutGroup::arrange() {
    auto* self = RectTransform::of(node());
    const Rect r = self->rect();
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    const int cols = columnCount();
    const int usedCols = std::min(int(kids.size()), cols);
    const float rowW = usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x;
    // A full row's width is aligned as a block, so a short last row starts at the same left edge
    // as the others.
    const float x0 = padding.left + alignOffset(childAlignH, r.width - padding.left - padding.right - rowW);
    for (size_t i = 0; i < kids.size(); ++i) {
        // Fills row by row: with 3 columns, index 4 is column 1 of row 1, both counted from 0.
        const int col = int(i) % cols, row = int(i) / cols;
        place(kids[i], r, x0 + col * (cellSize.x + cellSpacing.x), padding.top + row * (cellSize.y + cellSpacing.y), cellSize.x,
              cellSize.y);
    }
}

// Walks the rows the same way for both uses: with apply off it only measures, with it on it also
// places the children. Either way it returns the height the rows need at the present width,
// padding included.
float FlowLayoutGroup::layoutRows(bool apply) const {
    auto* self = RectTransform::of(node());
    const Rect r = self->rect();
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    const float inner = r.width - padding.left - padding.right;
    float y = padding.top;
    size_t i = 0;
    while (i < kids.size()) {
        // One row: as many as fit, at least one.
        size_t j = i;
        float w = 0, h = 0;
        while (j < kids.size()) {
            const Vec2 s = preferredSizeOf(kids[j]->node());
            const float add = (j > i ? spacing : 0) + s.x;
            // Inside 100 with spacing 10, widths 40, 40 and 40 add up to 40, 90 and 140, so the
            // third starts a new row. A child wider than the row gets one to itself.
            if (j > i && w + add > inner + 0.01f) break;
            w += add;
            h = std::max(h, s.y);
            ++j;
        }
        if (apply) {
            float x = padding.left + alignOffset(childAlignH, inner - w);
            for (size_t k = i; k < j; ++k) {
                const Vec2 s = preferredSizeOf(kids[k]->node());
                place(kids[k], r, x, y + alignOffset(childAlignV, h - s.y), s.x, s.y);
                x += s.x + spacing;
            }
        }
        y += h + (j < kids.size() ? rowSpacing : 0);
        i = j;
    }
    return y + padding.bottom;
}

Vec2 FlowLayoutGroup::preferredSize() const {
    float w = padding.left + padding.right;
    ScratchList<RectTransform*> held;
    auto& kids = *held;
    children(kids);
    // This is the width all children would take in a single row, while the height returned below
    // is that of the rows at the present width.
    for (size_t i = 0; i < kids.size(); ++i) w += preferredSizeOf(kids[i]->node()).x + (i ? spacing : 0);
    return {w, layoutRows(false)};
}

void FlowLayoutGroup::arrange() { layoutRows(true); }

void ContentSizeFitter::apply() {
    auto* rt = RectTransform::of(node());
    if (!rt) return;
    // The width goes first, since the height is then measured at the new width.
    if (horizontalFit == Fit::PreferredSize) rt->setWidth(preferredSizeOf(node()).x);
    if (verticalFit == Fit::PreferredSize) rt->setHeight(preferredSizeOf(node(), rt->size().x).y);
}

namespace {

// Depth, then the order found, then the component.
using LayoutItem = std::tuple<int, size_t, Component*>;

void gather(Node* n, int depth, std::vector<LayoutItem>& out) {
    if (!n->activeInHierarchy()) return;
    for (auto& c : n->components()) {
        if (!c->alive() || !c->enabled()) continue;
        // out.size() is the number found so far, which gives each item its own place in the order,
        // also when several roots share the list.
        if (dynamic_cast<LayoutGroup*>(c.get()) || dynamic_cast<ContentSizeFitter*>(c.get()))
            out.emplace_back(depth, out.size(), c.get());
    }
    for (size_t i = 0; i < n->childCount(); ++i) gather(n->child(i), depth + 1, out);
}

void rebuild(std::vector<LayoutItem>& items) {
    if (items.empty()) return;
    // Sizes from the leaves up, then positions from the root down; within a
    // depth in tree order (the found order breaks ties, so no stable sort's buffer is needed).
    std::sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
    });
    // Deepest first, so a fitter measures children whose own fitters have already run.
    for (auto& [d, i, c] : items)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->apply();
    // Backwards through the same list: a group must get its rectangle from its parent before it
    // divides it among its children.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto* g = dynamic_cast<LayoutGroup*>(std::get<2>(*it))) g->arrange();
    // A fitter whose size depends on the arrangement (wrapped text) settles here.
    for (auto& [d, i, c] : items)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->apply();
}

}  // namespace

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    ScratchList<LayoutItem> items;
    gather(root->node(), 0, *items);
    rebuild(*items);
}

void LayoutRebuilder::rebuildAll() {
    // The walk that finds the layout components runs every frame; what it
    // finds only changes with the tree (a component or node that comes, goes
    // or is switched), so it is kept until then.
    struct Found {
        uint64_t engine = 0, version = ~0ull;
        std::vector<LayoutItem> items;
    };
    static Found found;
    Engine& e = Engine::current();
    // The kept items are raw pointers, used again only while both numbers match; another engine or
    // a changed tree forces a new walk.
    if (found.engine != e.serial() || found.version != e.hierarchyVersion()) {
        found.items.clear();
        ScratchList<Canvas*> roots;
        Canvas::roots(*roots);
        for (Canvas* c : *roots) gather(c->node(), 0, found.items);
        found.engine = e.serial();
        found.version = e.hierarchyVersion();
    }
    // Arranging may change the tree; what is arranged is a copy, and the next frame looks again.
    ScratchList<LayoutItem> items;
    items->assign(found.items.begin(), found.items.end());
    rebuild(*items);
}

}  // namespace engine::ui
