#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades a subtree and switches its input as one. Groups multiply down the
// tree until one that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above and on `n` make of it.
    static float alphaOf(const Node* n);
    static bool interactableOf(const Node* n);
    static bool blocksRaycastsOf(const Node* n);
    std::string typeName() const override { return "CanvasGroup"; }
};

}  // namespace engine::ui
