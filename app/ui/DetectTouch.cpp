/*
 * Polls for a press in update and, on one, switches off both itself and its node.
 */
#include "app/ui/DetectTouch.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

void DetectTouch::update() {
    if (!engine::Engine::current().service<engine::Input>().pointerDownThisFrame()) return;
    setEnabled(false);
    node()->setActive(false);
}
