#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/Geometry.h"

#include <vector>

namespace engine::ui {

class RectTransform;

// The UI's turn each frame: layouts in the layout phase. Made by the first
// canvas, together with the event system.
class UiSystem : public Service, public System {
public:
    UiSystem();
    ~UiSystem() override;
    void onPhase(Phase phase) override;
    // Rectangles whose size listeners are told after each layout.
    void watch(RectTransform* rt);

private:
    std::vector<Handle<RectTransform>> watched_;
};

// The on-screen keyboard. The desktop types with its own keyboard, which
// covers nothing, so the height is 0 unless set (to try layouts that move
// above a phone's keyboard).
class Keyboard : public Service {
public:
    static Keyboard& get() { return Engine::current().service<Keyboard>(); }
    bool visible() const { return visible_; }
    // Screen pixels the keyboard covers from the bottom while visible.
    float height() const { return visible_ ? height_ : 0; }
    void setSimulatedHeight(float h) { height_ = h < 0 ? 0 : h; }
    void show();
    void hide();
    // Where the focused field's caret is on screen (pixels, y up), so an input
    // method can put its candidates beside it.
    Rect caretOnScreen() const { return caret_; }
    void setCaretOnScreen(Rect r) { caret_ = r; }

private:
    bool visible_ = false;
    float height_ = 0;
    Rect caret_;
};

}  // namespace engine::ui
