/*
 * Shows one variant from a single random draw. The comparison is strict: with thresholds 0.5, 0.8
 * and 1.0, a draw of 0.5 picks index 1 and a draw of 1.0 picks none.
 */
#include "app/ui/effects/Effect_BrownPlotTexture.h"

#include "engine/core/Random.h"

int Effect_BrownPlotTexture::pick(const std::vector<float>& chance, float r) {
    for (size_t j = 0; j < chance.size(); ++j)
        if (chance[j] > r) return static_cast<int>(j);
    return -1;
}

void Effect_BrownPlotTexture::start() {
    const float r = engine::Random::value();
    for (engine::Node* n : g)
        if (n) n->setActive(false);
    const int j = pick(chance, r);
    if (j >= 0 && static_cast<size_t>(j) < g.size() && g[static_cast<size_t>(j)]) g[static_cast<size_t>(j)]->setActive(true);
}
