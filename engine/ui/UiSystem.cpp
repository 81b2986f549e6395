#include "engine/ui/UiSystem.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

UiSystem::UiSystem() {
    Engine& e = Engine::current();
    e.service<EventSystem>();
    e.addSystem(Phase::Layout, this);
}

UiSystem::~UiSystem() {
    if (auto* e = Engine::currentOrNull()) e->removeSystem(this);
}

void UiSystem::onPhase(Phase phase) {
    if (phase == Phase::Layout) LayoutRebuilder::rebuildAll();
}

void Keyboard::show() { visible_ = true; }
void Keyboard::hide() { visible_ = false; }

}  // namespace engine::ui
