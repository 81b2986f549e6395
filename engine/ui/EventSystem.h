#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Turns this frame's pointer samples into events on UI nodes. Hits are tested
// top-most first: canvases from the highest sort order down (skipping those
// with input off), and within one the last-drawn graphic first. A press that
// moves past the drag threshold becomes a drag and is never a click.
class EventSystem : public Service, public System {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem& get() { return Engine::current().service<EventSystem>(); }

    // Screen pixels a press may move and still be a click.
    float dragThreshold = 10;

    // Graphics under a screen point, top-most first.
    std::vector<Node*> raycastAll(Vec2 screen) const;
    Node* raycast(Vec2 screen) const;
    bool isPointerOverUi() const;

    Node* selected() const { return selected_.get(); }
    void setSelected(Node* n);
    Node* hovered() const { return hovered_.get(); }
    bool dragging() const { return dragging_; }

    // Receiver of the event for a hit node: itself or its nearest ancestor with a T.
    template <class T>
    static T* handlerFor(Node* n, Node** owner = nullptr);

    // Calls f on every enabled T on `owner` (a node may carry several listeners).
    template <class T, class F>
    static void send(Node* owner, F&& f);

    void onPhase(Phase phase) override;

private:
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void updateHover(Vec2 p);
    PointerEvent makeEvent(Vec2 p);

    Handle<Node> pressTarget_, clickTarget_, dragTarget_, hovered_, selected_;
    Vec2 pressPos_, lastPos_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

template <class T>
T* EventSystem::handlerFor(Node* n, Node** owner) {
    for (; n; n = n->parent())
        for (auto& c : n->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive() && c->isActiveAndEnabled()) {
                if (owner) *owner = n;
                return t;
            }
    if (owner) *owner = nullptr;
    return nullptr;
}

template <class T, class F>
void EventSystem::send(Node* owner, F&& f) {
    if (!owner) return;
    std::vector<Handle<Component>> targets;
    for (auto& c : owner->components())
        if (dynamic_cast<T*>(c.get()) && c->alive() && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<T*>(c));
}

}  // namespace engine::ui
