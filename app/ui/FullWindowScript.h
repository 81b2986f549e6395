#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

// A full-screen page: slides up from below when activated, hides the home bar
// and the orchard while it is open, and hands itself back to the hub when its
// close animation ends.
class FullWindowScript : public engine::Component {
public:
    engine::ui::RectTransform* rectTrans = nullptr;
    engine::ui::Button* closeButton = nullptr;
    bool isBackToScene = true;
    bool isCloseScene = true;
    bool isCloseInterface = true;
    engine::ui::Image* blackImage = nullptr;
    engine::ui::CanvasGroup* TopCG = nullptr;
    float alpha_blackImage = 0.5f;
    bool isFadeBGM = true;
    bool isCloseSoundEffect = true;
    bool isOpenSoundEffect = true;
    bool isCloseFrontScene = true;
    float time_CloseAndDisableBlock = 0.35f;

    // Closes with the animation; `openWindowAfterClose` is a full window's key
    // to open 0.6 s after the close starts ("" for none). From the egg scene the
    // touch camera stays off and the music silent.
    void CloseWindow(bool isFromEgg = false, const std::string& openWindowAfterClose = "");
    bool closing() const { return closing_; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "FullWindowScript"; }

private:
    bool closing_ = false;
    bool openBlocked_ = false;
};
