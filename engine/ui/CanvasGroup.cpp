/*
 * Combines the canvas groups that affect a node by walking from it up to the root. Disabled groups
 * are skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine::ui {
namespace {
template <class F>
void walk(const Node* n, F&& f) {
    for (; n; n = n->parent()) {
        for (auto& c : n->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            // Tested after f, so a group that ignores its parents still counts itself. Alphas of
            // 0.5 on the node and 0.5 above give 0.25, or 0.5 if the lower group ignores parents.
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::alphaOf(const Node* n) {
    float a = 1;
    walk(n, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableOf(const Node* n) {
    bool on = true;
    // The assigned value is also the return value, so the walk ends at the first group that says
    // no.
    walk(n, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsOf(const Node* n) {
    bool on = true;
    walk(n, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine::ui
