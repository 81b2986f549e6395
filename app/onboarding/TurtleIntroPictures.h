#pragma once

namespace engine {
class Node;
}

// The orchard tour's six pictures, built from the orchard's own drawings:
// 0 a bare plot and a seed (sowing), 1 a green plot drying out, 2 a dry
// plot under the rain cloud (watering), 3 the evergreen plot, 4 a plot whose
// fruit ripens (with its shine), 5 fruit buying a turtle. Each is a card
// under `parent`, built inactive.
struct TurtleIntroPictures {
    static engine::Node* build(engine::Node* parent, int which);
};
