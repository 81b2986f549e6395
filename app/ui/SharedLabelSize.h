#pragma once
#include <vector>

namespace engine::ui {
class Label;
}

// One font size for a row of labels that stand side by side (a bar's
// buttons): the smallest of the sizes at which each label's text fits its
// own rectangle, no larger than `maxSize`. A label that shrank alone would
// stand small beside its neighbours.
struct SharedLabelSize {
    static float fit(const std::vector<engine::ui::Label*>& labels, float maxSize);
    // Gives every label that size, fixed (auto-size off); the size given.
    static float apply(const std::vector<engine::ui::Label*>& labels, float maxSize);
};
