#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// The size of what is drawn, in pixels, and the part of it that no notch or
// rounded corner covers. The display sets it; tests set it by hand.
class Screen : public Service {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Rect safeArea() const { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    void setSafeArea(Rect r) { safeArea_ = r; }
    // How long the screen may stay on without input before the system dims
    // it: NeverSleep keeps it on (hands-free playback), SystemSetting gives
    // the choice back to the system. The display applies it.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int t) { sleepTimeout_ = t; }
    static Screen& get() { return Engine::current().service<Screen>(); }

private:
    int width_ = 414;
    int height_ = 896;
    Rect safeArea_{};
    int sleepTimeout_ = SystemSetting;
};

}  // namespace engine::ui
