#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Input;
class Node;
}

// When a bottom sheet closes on the orchard's input: a press beside it that
// moves (at once once held for 0.1 s), or a still tap beside it that did not
// begin on a plot or a turtle (those fill the sheet anew with their own tap).
// Presses on the sheet itself are the sheet's.
class TapBesideSheet {
public:
    enum class Press { OnSheet, Beside, OnPlotOrTurtle };

    bool detectMove = false;
    float timeCount = 0;
    engine::Vec2 mouseVec2;

    // One frame's input; `classify` says, at a press, where it began. True:
    // close the sheet now.
    bool step(const engine::Input& input, float deltaTime, const std::function<Press()>& classify);
    void reset();
    // The pointer is over `sheet` or something inside it.
    static bool pointerOver(const engine::Input& input, const engine::Node* sheet);
    // The node the pointer is over, for a classification beyond the sheet.
    static engine::Node* pointerHit(const engine::Input& input);

private:
    bool onPlotOrTurtle_ = false;
};
