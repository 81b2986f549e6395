/*
 * Places a blurred backdrop in a window and keeps the list of enabled ones. Enabling a backdrop
 * adds it to the shared service and disabling or destroying it takes it out; captureNode() turns
 * the stored level count back into a node.
 */
#include "engine/ui/BlurredBackdrop.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/UiFactory.h"

namespace engine::ui {

Node* BlurredBackdrop::captureNode() const {
    Node* n = node();
    // Stops at the root when the count exceeds the depth.
    for (int i = 0; i < captureLevelsUp && n && n->parent(); ++i) n = n->parent();
    return n;
}

BlurredBackdrop* BlurredBackdrop::behind(Node* window, Node* parent, float alpha) {
    auto* b = UiFactory::stretched(parent, "BlurBG")->addComponent<BlurredBackdrop>();
    b->captureLevelsUp = 0;
    // With window > panel > BlurBG the count is 2, one step for BlurBG and one for panel.
    for (Node* n = b->node(); n && n != window; n = n->parent()) ++b->captureLevelsUp;
    b->color = Color(1, 1, 1, alpha);
    return b;
}

void BlurredBackdrop::onEnable() { BlurredBackdrops::get().add(this); }

void BlurredBackdrop::onDisable() {
    // During shutdown the engine or the service may be gone already, so neither is assumed or
    // created here.
    if (Engine* e = Engine::currentOrNull())
        if (auto* list = e->findService<BlurredBackdrops>()) list->remove(this);
}

void BlurredBackdrops::add(BlurredBackdrop* b) {
    if (std::find(enabled_.begin(), enabled_.end(), b) == enabled_.end()) enabled_.push_back(b);
}

void BlurredBackdrops::remove(BlurredBackdrop* b) { enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), b), enabled_.end()); }

}  // namespace engine::ui
