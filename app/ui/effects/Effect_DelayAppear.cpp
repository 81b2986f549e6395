/*
 * Hides a node and reactivates it from a delayed call, which holds a handle so that a node
 * destroyed meanwhile is skipped.
 */
#include "app/ui/effects/Effect_DelayAppear.h"

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

void Effect_DelayAppear::start() {
    if (!GO) return;
    GO->setActive(false);
    engine::Handle<engine::Node> shown(GO);
    tween(engine::TweenManager::get().delayedCall(time_delay, [shown] {
        if (engine::Node* n = shown.get()) n->setActive(true);
    }));
}
