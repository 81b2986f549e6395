/*
 * Implements the part of a component that reacts to being switched on or off, and forwards
 * routines, delayed calls and destruction to the current engine. Without an engine these requests
 * do nothing or return an empty handle or 0.
 */
#include "engine/core/Component.h"


#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return node_ ? node_->name() : none;
}

std::string Component::typeName() const {
    return demangledName(typeid(*this));
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && alive();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Noted before the early return, so the engine hears of the change even when no callback runs.
    if (Engine* e = Engine::currentOrNull()) e->noteHierarchyChange();
    if (!node_ || !node_->activeInHierarchy() || !awoken_ || !alive()) return;
    if (on && !enabledCalled_) {
        // The flag changes before the callback, so an onEnable that calls setEnabled(false) still
        // gets its matching onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    Engine* e = Engine::currentOrNull();
    if (!e || !alive() || !node_ || !node_->activeInHierarchy()) return {};
    return e->routines().start(this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& h) {
    if (Engine* e = Engine::currentOrNull()) e->routines().stop(h);
}

uint64_t Component::after(double seconds, std::function<void()> fn) {
    Engine* e = Engine::currentOrNull();
    return e ? e->callAfter(this, seconds, std::move(fn)) : 0;
}

void Component::cancelAfter(uint64_t id) {
    if (Engine* e = Engine::currentOrNull()) e->cancelCall(id);
}

void Component::stopAllRoutines() {
    if (Engine* e = Engine::currentOrNull()) e->routines().stopAll(this);
}

void Component::destroy(Component* c) {
    if (!c || !c->alive() || c->destroyPending_) return;
    // Marks the component so that a second destroy in the meantime does not queue it twice.
    c->destroyPending_ = true;
    if (Engine* e = Engine::currentOrNull()) e->queueDestroy(c);
}

}  // namespace engine
