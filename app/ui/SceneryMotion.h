#pragma once

namespace engine {
class Node;
}

// The idle motion of the home screen's sceneries: a balloon over the sunset,
// boats, gulls and the lamp over the lighthouse's sea, glints on the snow,
// the windmill and a chimney's smoke in the countryside, and the back
// scenery's parallax under the orchard camera. Each scenery's pieces sit in
// a group of their own that shows only with that scenery's pictures, so the
// motion of the others (and of a hidden scenery) stops.
class SceneryMotion {
public:
    // How much wider than the screen the back scenery is, on the right: the
    // parallax slides it at most this far.
    static constexpr float kBackReach = 640;
    // The back pictures' width and height in their own units.
    static constexpr float kBackArtWidth = 1765;
    static constexpr float kFrontArtWidth = 1125;
    static constexpr float kArtHeight = 2436;

    // With no touch, key or scroll for this long the shown scenery holds
    // still (its tweens paused where they are), so an app left open rests;
    // the next input, or another scenery, sets it going again.
    static constexpr double kHoldAfterSeconds = 30;

    // Builds every scenery's pieces, all hidden, into the back and front
    // layers and the houses, and gives the back layer its parallax.
    static void build(engine::Node* back, engine::Node* front, engine::Node* houses);
    // Shows the pieces of scenery `n` (0 to 3), when its pictures are drawn.
    static void show(engine::Node* back, engine::Node* front, engine::Node* houses, int n, bool pictures);
};
