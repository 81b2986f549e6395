#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between min and max set by pressing or dragging along the
// slider's width. `fill` stretches to the value and `handle` sits on it.
class Slider : public Selectable, public PointerClickHandler, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Handle<RectTransform> fill;
    Handle<RectTransform> handle;
    Event<float> onValueChanged;
    // The learner let go (after a press or a drag).
    Event<float> onRelease;

    float value() const { return value_; }
    float normalizedValue() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerClick(PointerEvent&) override {}
    void onBeginDrag(PointerEvent& e) override { track(e.position); }
    void onDrag(PointerEvent& e) override { track(e.position); }
    void onEndDrag(PointerEvent&) override {}
    void lateUpdate() override;
    std::string typeName() const override { return "Slider"; }

private:
    void set(float v, bool notify);
    void track(Vec2 screen);
    float value_ = 0;
    bool tracking_ = false;
};

}  // namespace engine::ui
