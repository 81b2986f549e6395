/*
 * Each frame, after the updates, puts the layer last among its siblings and re-sorts its children
 * by height.
 */
#include "app/pets/TurtleLayer.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace {
float height(const engine::Node* n) { return engine::ui::RectTransform::of(n)->anchoredPosition.y; }
}  // namespace

void TurtleLayer::lateUpdate() {
    engine::Node* n = node();
    if (engine::Node* p = n->parent(); p && p->child(p->childCount() - 1) != n) n->setAsLastSibling();
    // Insertion by height on screen: higher (farther) first; at most a dozen turtles.
    const std::size_t count = n->childCount();
    // Index 0 is the marker, so sorting starts by comparing children 1 and 2. Heights 100, 300,
    // 200 become 300, 200, 100; equal heights keep their order.
    for (std::size_t i = 2; i < count; ++i) {
        for (std::size_t j = i; j > 1; --j) {
            engine::Node* a = n->child(j - 1);
            engine::Node* b = n->child(j);
            if (height(a) >= height(b)) break;
            b->setSiblingIndex(static_cast<int>(j - 1));
        }
    }
}
