#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct PointerEvent {
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the last event
    Node* pressed = nullptr;  // the node that took the press
    bool dragging = false;
};

// A component receives the pointer events whose interface it implements, for
// the top-most graphic under the pointer or the nearest ancestor that listens.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& e) = 0;
};
// A press and release on the same listener that never became a drag.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& e) = 0;
};
// A wheel or touchpad scroll over it; `delta` in lines, y up.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent& e) = 0;
};
// A listener that never takes the input focus: a press on it leaves the
// selected node alone (a field keeps its focus and does not end its edit).
class Unfocusable {
public:
    virtual ~Unfocusable() = default;
};
// Told when it becomes, or stops being, the selected node (input focus).
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
    virtual void onDeselect() = 0;
};

}  // namespace engine::ui
