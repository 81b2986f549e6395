#pragma once
#include <vector>

#include "engine/core/Node.h"

// Lines up objects along world x or y, or spreads them evenly between the outermost two.
class QuendleAlignUtility {
public:
    enum class AlignHorizontal { Left = 0, Center = 1, Right = 2, Average = 3 };
    enum class AlignVertical { Top = 0, Center = 1, Bottom = 2, Average = 3 };

    // Average with fewer than two elements throws std::invalid_argument
    // "You have to select more than 1 object." before moving anything.
    static void SetHorizontalAlign(const std::vector<engine::Node*>& elements, AlignHorizontal align);
    static void SetVerticalAlign(const std::vector<engine::Node*>& elements, AlignVertical align);
};
