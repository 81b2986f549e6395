/*
 * Runs the layout step of a frame: layouts are rebuilt first and the watched rectangles checked
 * afterwards, so size listeners see the result of this frame's pass.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiSystem::UiSystem() {
    Engine& e = Engine::current();
    // The result is not needed: asking for the service makes sure that it exists.
    e.service<EventSystem>();
    e.addSystem(Phase::Layout, this);
}

UiSystem::~UiSystem() {
    if (auto* e = Engine::currentOrNull()) e->removeSystem(this);
}

void UiSystem::onPhase(Phase phase) {
    if (phase != Phase::Layout) return;
    LayoutRebuilder::rebuildAll();
    // Handles of destroyed rectangles are dropped here, so nobody has to unwatch.
    std::erase_if(watched_, [](const Handle<RectTransform>& h) { return !h; });
    // A listener may start another watch: those wait for the next frame.
    const size_t n = watched_.size();
    for (size_t i = 0; i < n && i < watched_.size(); ++i)
        if (RectTransform* rt = watched_[i].get()) rt->checkSize();
}

void UiSystem::watch(RectTransform* rt) {
    for (const auto& h : watched_)
        if (h.get() == rt) return;
    watched_.emplace_back(rt);
}

void Keyboard::show() { visible_ = true; }
void Keyboard::hide() { visible_ = false; }

}  // namespace engine::ui
