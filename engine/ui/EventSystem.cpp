/*
 * Finds the UI nodes under a point and drives the pointer state machine. In the input phase the
 * wheel is handled first, then each pointer sample in order goes to down(), move() or up(). A
 * press picks its click, drag and press targets once, and the later samples work with those until
 * the release clears them. Targets are held as handles and fetched again before use, since a
 * handler may destroy nodes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

// Walks a canvas in drawing order, keeping the clip of the masks above.
void collect(Node* n, const Rect* clip, Vec2 p, std::vector<Node*>& hits) {
    if (!n->activeInHierarchy()) return;
    if (!CanvasGroup::blocksRaycastsOf(n)) return;  // a group that lets input through hides its subtree from hits
    // Lives in this call's frame, so the clip pointer handed to the children stays valid for the
    // whole recursion.
    Rect clipped;
    if (auto* m = n->getComponent<Mask>(); m && m->isActiveAndEnabled()) {
        if (auto* rt = RectTransform::of(n)) {
            clipped = clip ? clip->intersect(rt->worldBounds()) : rt->worldBounds();
            clip = &clipped;
        }
    }
    // The clip already includes this node's own mask, so a mask limits hits on its own graphic
    // too.
    const bool inside = !clip || clip->contains(p);
    if (inside)
        for (auto& c : n->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->alive() && g->isActiveAndEnabled() && g->raycastTarget &&
                                                            g->hitTest(p)) {
                hits.push_back(n);
                // A node is listed once, however many of its graphics are hit.
                break;
            }
    // Children come after their parent, which leaves hits in drawing order for raycastAll() to
    // reverse.
    for (size_t i = 0; i < n->childCount(); ++i) collect(n->child(i), clip, p, hits);
}

}  // namespace

EventSystem::EventSystem() {
    Engine& e = Engine::current();
    e.service<Input>();  // reads this frame's samples, so it goes first
    e.addSystem(Phase::Input, this);
}

EventSystem::~EventSystem() {
    // The engine may already be gone when the service is destroyed.
    if (auto* e = Engine::currentOrNull()) e->removeSystem(this);
}

std::vector<Node*> EventSystem::raycastAll(Vec2 p) const {
    std::vector<Node*> out;
    auto canvases = Canvas::roots();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!c->inputEnabled) continue;
        std::vector<Node*> hits;
        collect(c->node(), nullptr, p, hits);
        // Both orders are reversed: if the lower canvas drew a1 then a2 and the higher one b1, the
        // result is b1, a2, a1.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

Node* EventSystem::raycast(Vec2 p) const {
    auto all = raycastAll(p);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::isPointerOverUi() const { return raycast(Engine::current().service<Input>().pointerPosition()) != nullptr; }

void EventSystem::setSelected(Node* n) {
    if (selected_.get() == n) return;
    Node* old = selected_.get();
    // Set before the handlers run, so selected() already gives the new node inside onDeselect().
    selected_ = n;
    if (old)
        send<SelectHandler>(old, [&](SelectHandler& h) { h.onDeselect(); });
    if (n)
        send<SelectHandler>(n, [&](SelectHandler& h) { h.onSelect(); });
}

PointerEvent EventSystem::makeEvent(Vec2 p) {
    PointerEvent e;
    e.position = p;
    e.pressPosition = pressPos_;
    e.delta = p - lastPos_;
    e.pressed = pressTarget_.get();
    e.dragging = dragging_;
    return e;
}

void EventSystem::onPhase(Phase phase) {
    if (phase != Phase::Input) return;
    Input& input = Engine::current().service<Input>();
    if (const Vec2 wheel = input.scroll(); wheel.x != 0 || wheel.y != 0) {
        PointerEvent e = makeEvent(input.pointerPosition());
        // For scroll events delta carries the wheel movement instead of the pointer's. With no
        // handler under the pointer the owner stays null and send() does nothing.
        e.delta = wheel;
        Node* owner = nullptr;
        if (Node* hit = raycast(input.pointerPosition())) handlerFor<ScrollHandler>(hit, &owner);
        send<ScrollHandler>(owner, [&](ScrollHandler& h) { h.onScroll(e); });
    }
    // Replaying every sample keeps a press and release within one frame as a full click.
    for (const PointerSample& s : input.pointerSamples()) {
        switch (s.phase) {
            case PointerPhase::Down: down(s.position); break;
            case PointerPhase::Move: move(s.position); break;
            case PointerPhase::Up: up(s.position); break;
        }
        // Updated after the handlers, so their delta is measured from the previous sample.
        lastPos_ = s.position;
    }
}

void EventSystem::updateHover(Vec2 p) {
    Node* hit = raycast(p);
    Node* enterOwner = nullptr;
    if (hit) handlerFor<PointerEnterHandler>(hit, &enterOwner);
    // The nearest node with an enter handler counts as hovered, so moving between children of one
    // button causes no exit and enter. Without such a handler the hit node itself is kept.
    Node* target = enterOwner ? enterOwner : hit;
    if (target == hovered_.get()) return;
    PointerEvent e = makeEvent(p);
    if (Node* old = hovered_.get())
        send<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.onPointerExit(e); });
    hovered_ = target;
    if (target)
        send<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

void EventSystem::down(Vec2 p) {
    // Makes the delta of the press zero, so it doesn't include the jump from the last known
    // position.
    lastPos_ = p;
    updateHover(p);
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPos_ = p;
    Node* hit = raycast(p);
    Node* owner = nullptr;
    pressTarget_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    // Each target is looked up separately and may be a different node: a press on a button inside
    // a draggable list can click the button or drag the list.
    if (hit) {
        if (handlerFor<PointerClickHandler>(hit, &owner)) clickTarget_ = owner;
        if (handlerFor<DragHandler>(hit, &owner)) dragTarget_ = owner;
        if (handlerFor<PointerDownHandler>(hit, &owner)) pressTarget_ = owner;
    }
    // Pressing elsewhere takes the focus from a field, unless what is pressed never takes it.
    Node* sel = selected_.get();
    const bool keepsFocus = std::invoke([&] {
        if (Node* t = pressTarget_.get())
            for (auto& c : t->components())
                if (dynamic_cast<Unfocusable*>(c.get()) && c->alive() && c->isActiveAndEnabled()) return true;
        return false;
    });
    // Focus stays when the press lands on the selected node or one of its descendants. A press on
    // empty space clears it.
    if (sel && !keepsFocus && (!hit || (hit != sel && !std::invoke([&] {
                    for (Node* n = hit; n; n = n->parent())
                        if (n == sel) return true;
                    return false;
                }))))
        setSelected(nullptr);
    PointerEvent e = makeEvent(p);
    // Sent after the focus change, so a node that selects itself in onPointerDown() isn't
    // deselected again by the same press.
    if (Node* t = pressTarget_.get())
        send<PointerDownHandler>(t, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Vec2 p) {
    updateHover(p);
    if (!pressed_) return;
    // Measured in a straight line from the press point: with a threshold of 10, a move of (6, 8)
    // has length 10 and starts the drag.
    if (!dragging_ && (p - pressPos_).length() >= dragThreshold) {
        dragging_ = true;
        // Applies even without a drag target, and moving back to the press point doesn't restore
        // the click.
        eligibleForClick_ = false;
        PointerEvent e = makeEvent(p);
        if (Node* t = dragTarget_.get())
            send<BeginDragHandler>(t, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    }
    // Not an else: the sample that begins the drag also sends its first onDrag().
    if (dragging_) {
        PointerEvent e = makeEvent(p);
        if (Node* t = dragTarget_.get())
            send<DragHandler>(t, [&](DragHandler& h) { h.onDrag(e); });
    }
}

void EventSystem::up(Vec2 p) {
    if (!pressed_) return;
    pressed_ = false;
    // Made before the drag state is cleared, so onPointerUp() can tell a drag's release from a
    // tap's.
    PointerEvent e = makeEvent(p);
    if (Node* t = pressTarget_.get())
        send<PointerUpHandler>(t, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    if (eligibleForClick_ && clickTarget_) {
        // Tests the release point afresh: the click counts only if it resolves to the same owner,
        // though the hit child may differ.
        Node* hit = raycast(p);
        Node* owner = nullptr;
        if (hit) handlerFor<PointerClickHandler>(hit, &owner);
        if (owner && owner == clickTarget_.get())
            send<PointerClickHandler>(owner, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    // dragging() still returns true inside onEndDrag(); the state is cleared afterwards.
    if (dragging_)
        if (Node* t = dragTarget_.get())
            send<EndDragHandler>(t, [&](EndDragHandler& h) { h.onEndDrag(e); });
    dragging_ = false;
    eligibleForClick_ = false;
    pressTarget_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
}

}  // namespace engine::ui
