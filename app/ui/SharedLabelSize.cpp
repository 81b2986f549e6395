/*
 * Finds the smallest best-fit size among a row of labels, then fixes that size on the whole row.
 */
#include "app/ui/SharedLabelSize.h"

#include <algorithm>

#include "engine/ui/Label.h"

float SharedLabelSize::fit(const std::vector<engine::ui::Label*>& labels, float maxSize) {
    float size = maxSize;
    for (engine::ui::Label* l : labels) {
        // An empty label has no text to fit, so it must not pull the size down; apply still gives
        // it the shared size.
        if (!l || l->text.empty()) continue;
        // Each label's own best fit, measured as auto-size would choose it.
        l->autoSize = true;
        l->maxSize = maxSize;
        size = std::min(size, l->layout().fontSize);
    }
    return size;
}

float SharedLabelSize::apply(const std::vector<engine::ui::Label*>& labels, float maxSize) {
    const float size = fit(labels, maxSize);
    for (engine::ui::Label* l : labels) {
        if (!l) continue;
        // fit leaves auto-size on, which would let each label choose its own size again.
        l->autoSize = false;
        l->fontSize = size;
    }
    return size;
}
