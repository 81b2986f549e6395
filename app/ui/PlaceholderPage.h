#pragma once
#include "app/ui/WindowTable.h"

namespace engine {
class Node;
}

// The page a window shows until its own screen is built: its title and a way
// back, with the window behaviour of its kind. The root is built inactive;
// the hub names it after the key and activates it.
struct PlaceholderPage {
    static engine::Node* build(engine::Node* parent, const WindowEntry& entry);
};
