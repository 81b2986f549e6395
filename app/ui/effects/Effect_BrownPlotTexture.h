#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

// The random look of an unsown plot: one of its variants, chosen by rising
// thresholds (0.5, 0.8, 1.0 show the three variants 50, 30 and 20 % of the time).
class Effect_BrownPlotTexture : public engine::Component {
public:
    std::vector<engine::Node*> g;
    std::vector<float> chance;

    void start() override;
    // The variant a draw r in [0, 1] shows: the first whose threshold is
    // above r, or -1 when none is (then every variant stays hidden).
    static int pick(const std::vector<float>& chance, float r);
    std::string typeName() const override { return "Effect_BrownPlotTexture"; }
};
