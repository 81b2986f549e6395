/*
 * Moves a list of nodes to a common world coordinate, or spaces them evenly, along one axis. Both
 * public calls reduce their enum to an axis and a mode number for one shared routine, which
 * measures the lowest and highest coordinates before it moves anything.
 */
#include "app/studio/Scripts/Utilitys/QuendleAlignUtility.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The one coordinate (0 = x, 1 = y) of each element's world position.
float get(engine::Node* n, int axis) { return axis == 0 ? n->worldPosition().x : n->worldPosition().y; }
void set(engine::Node* n, int axis, float v) {
    // The whole position is read and written back so that the other two coordinates keep their
    // values.
    engine::Vec3 p = n->worldPosition();
    (axis == 0 ? p.x : p.y) = v;
    n->setWorldPosition(p);
}

// mode: 0 = the smallest, 1 = the midpoint, 2 = the largest, 3 = spread.
void align(const std::vector<engine::Node*>& elements, int axis, int mode) {
    // Tested before the empty check, so an empty list throws for a spread but is ignored by the
    // other modes.
    if (mode == 3 && elements.size() < 2) throw std::invalid_argument("You have to select more than 1 object.");
    if (elements.empty() || mode < 0 || mode > 3) return;
    float lo = get(elements[0], axis), hi = lo;
    for (auto* n : elements) lo = std::min(lo, get(n, axis)), hi = std::max(hi, get(n, axis));
    if (mode < 3) {
        const float v = mode == 0 ? lo : mode == 1 ? (lo + hi) / 2 : hi;
        for (auto* n : elements) set(n, axis, v);
        return;
    }
    std::vector<engine::Node*> sorted = elements;
    // Sorting a copy leaves the caller's order alone, and the stable sort keeps list order for
    // equal coordinates.
    std::stable_sort(sorted.begin(), sorted.end(), [axis](auto* a, auto* b) { return get(a, axis) < get(b, axis); });
    const float n = static_cast<float>(sorted.size() - 1);
    // Positions 0, 1 and 10 become 0, 5 and 10: the outermost two stay and the gaps between pivots
    // become equal.
    for (size_t i = 0; i < sorted.size(); ++i) set(sorted[i], axis, lo + (hi - lo) * static_cast<float>(i) / n);
}

}  // namespace

// The enum's values are used directly as modes, so its numbering must match the one align expects.
void QuendleAlignUtility::SetHorizontalAlign(const std::vector<engine::Node*>& elements, AlignHorizontal a) {
    align(elements, 0, static_cast<int>(a));
}

void QuendleAlignUtility::SetVerticalAlign(const std::vector<engine::Node*>& elements, AlignVertical a) {
    // Top is the largest y, Bottom the smallest.
    const int mode = a == AlignVertical::Top ? 2 : a == AlignVertical::Bottom ? 0 : static_cast<int>(a);
    align(elements, 1, mode);
}
