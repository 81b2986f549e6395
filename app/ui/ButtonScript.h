#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// A button's press feedback: a light overlay while pressed, a ripple circle
// (on press for round buttons, on release for the others), a dip in scale and
// a label tint.
class ButtonScript : public engine::Component, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
public:
    engine::Node* TopImage_Trans = nullptr;
    engine::Node* Scale_Trans = nullptr;
    float height_button = 10;
    float scale = 1;
    float lightAlpha = 0.3f;
    engine::ui::Image* lightImage = nullptr;
    engine::ui::Image* circleImage = nullptr;
    engine::Node* circleTrans = nullptr;
    float circleAlpha = 0.4f;
    engine::ui::Label* text = nullptr;
    engine::Color textOriginalColor;
    engine::Color textFadeColor{0.6f, 0.6f, 0.6f};
    bool isAnswerButton = false;
    bool isRoundButton = false;
    bool modifyLocalPositionY = true;
    float time_offset = 0.75f;

    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void pointerUpDo();
    void SetOriginal();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { stopTweens(); }
    std::string typeName() const override { return "ButtonScript"; }

private:
    void stopTweens();
};
