#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class BlurredBackdrop;
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

// A dialog that rises from the bottom (or pops in) over the current screen,
// and the activity windows of the 3D layer. It hands its own instance back to
// the hub when its close ends.
class HalfWindowScript : public engine::Component {
public:
    bool can_BG_close = true;
    engine::Node* notifyTrans = nullptr;
    std::function<void()> blackBGAction;
    engine::ui::Button* blackBGButton = nullptr;
    std::vector<engine::ui::Button*> closeButtons;
    engine::ui::Image* blackImage = nullptr;
    // The screen behind the window, blurred, over the dark backdrop; it fades with it.
    engine::ui::BlurredBackdrop* blurImage = nullptr;
    engine::ui::CanvasGroup* CG = nullptr;
    engine::Node* WindowTrans = nullptr;
    bool isTA = false;
    bool isStartSoundEffect = true;
    int animType = 1;  // 0 pops in by scale, anything else slides up
    bool isFromEgg = false;

    void CloseWindow(bool immediate = false);
    // Windows that must not be dismissed by a backdrop tap (a reward to
    // collect) pulse `trans` instead.
    void SetBG_close(bool canClose, engine::Node* trans) {
        can_BG_close = canClose;
        notifyTrans = trans;
    }
    bool closing() const { return closing_; }
    // Puts the blurred screen behind the window over its dark backdrop `black`
    // (the first child of the window's root), as `blurImage`.
    void addBlurredBackdrop();
    static constexpr float kBlurAlpha = 0.8f;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "HalfWindowScript"; }

private:
    void finishClose();
    static void restoreAfterActivity();
    bool closing_ = false;
    bool openBlocked_ = false;
    bool released_ = false;
};
