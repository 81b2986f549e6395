#pragma once

namespace engine {
class Node;
}
class PlotManager;
class ValueShowScript;

// Builds the orchard screen: the field under its camera (behind the hub's
// home screen), and the counters and plot sheet above it.
struct OrchardScene {
    struct Parts {
        engine::Node* root = nullptr;     // the field's canvas
        engine::Node* overlay = nullptr;  // counters and the plot sheet
        PlotManager* manager = nullptr;
        ValueShowScript* values = nullptr;  // the counters, in the overlay
    };
    static Parts build();
};
