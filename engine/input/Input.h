#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// Keys the app reacts to. Back is Escape on the desktop (the phone's back key).
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

// A press, move or release of the one pointer, in screen pixels with the
// origin at the bottom-left corner and y up (as canvases count).
struct PointerSample {
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;
};

// A finger on a touch screen: its id, unique among the fingers down (on
// its device), and where it is in screen pixels, y up.
struct Touch {
    int64_t device = 0;
    int64_t id = 0;
    Vec2 position;
};

// The pointer, keys and typed text. Mouse and touch arrive here as one
// pointer; the window (or a script) pushes events between frames and they
// become this frame's events at the start of Phase::Input. The fingers of a
// touch screen are also kept one by one, for gestures of several fingers.
class Input : public Service, public System {
public:
    Input();
    ~Input() override;

    void pushPointer(PointerPhase phase, Vec2 screenPosition);
    void pushKey(Key key);
    void pushText(std::string utf8);
    // A mouse wheel or touchpad scroll, in lines (y up: away from the user).
    void pushScroll(Vec2 lines);
    // A finger came down, moved or lifted. A move of a finger not yet known
    // counts as its coming down (it touched before the window heard of it).
    void pushTouch(PointerPhase phase, int64_t id, Vec2 screenPosition, int64_t device = 0);
    // Every finger lifts (the window lost its touch screen or its focus).
    void releaseTouches();
    // What an input method is composing and has not yet typed (empty: nothing).
    void setComposition(std::string utf8) { composition_ = std::move(utf8); }
    const std::string& composition() const { return composition_; }

    // This frame's view.
    const std::vector<PointerSample>& pointerSamples() const { return frameSamples_; }
    const std::vector<Key>& keys() const { return frameKeys_; }
    const std::string& text() const { return frameText_; }
    Vec2 scroll() const { return frameScroll_; }
    Vec2 pointerPosition() const { return position_; }
    // The fingers down this frame, in the order they came down.
    const std::vector<Touch>& touches() const { return touches_; }
    bool pointerHeld() const { return held_; }
    bool pointerDownThisFrame() const { return downThisFrame_; }
    bool pointerUpThisFrame() const { return upThisFrame_; }
    bool keyPressed(Key k) const;
    bool backPressed() const { return keyPressed(Key::Back); }

    void onPhase(Phase phase) override;
    // Input waiting, or a finger or button still down, wants the next frame.
    double secondsUntilNeeded() const override;

private:
    std::vector<PointerSample> queuedSamples_, frameSamples_;
    std::vector<Key> queuedKeys_, frameKeys_;
    std::string queuedText_, frameText_;
    Vec2 queuedScroll_, frameScroll_;
    std::string composition_;
    struct TouchSample {
        PointerPhase phase;
        Touch touch;
    };
    std::vector<TouchSample> queuedTouches_;
    std::vector<Touch> touches_;
    bool releaseTouches_ = false;
    Vec2 position_;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
};

}  // namespace engine
