/*
 * Plays a press by setting alphas and scales at once and letting tweens carry them on from there.
 * Pointer down lights the overlay, tints the label and, on round buttons, starts the ripple;
 * pointerUpDo fades the light, runs the scale to `scale` and back to 1, restores the label and
 * ripples the other buttons. Enabling and disabling both reset the overlays and scales, because a
 * button can be hidden in the middle of a press.
 */
#include "app/ui/ButtonScript.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
void kill(const engine::Node* n) {
    if (n) TweenManager::get().killAll(n);
}
void kill(const engine::Component* c) {
    if (c) TweenManager::get().killAll(c->node());
}
void setScale(engine::Node* n, float s) {
    if (n) n->localScale = {s, s, 1};
}
void setAlpha(ui::Image* img, float a) {
    if (img) img->color.a = a;
}
}  // namespace

void ButtonScript::stopTweens() {
    kill(circleImage);
    kill(lightImage);
    kill(Scale_Trans);
    kill(circleTrans);
}

void ButtonScript::start() {
    setAlpha(circleImage, 0);
    setScale(circleTrans, 0);
    if (modifyLocalPositionY && TopImage_Trans) TopImage_Trans->localPosition.y = height_button * 0.75f;
    setAlpha(lightImage, 0);
    // Taken once, so a release puts back the colour the label had here, not one given to it later.
    if (text) textOriginalColor = text->color;
}

void ButtonScript::onEnable() {
    setAlpha(circleImage, 0);
    setAlpha(lightImage, 0);
    setScale(Scale_Trans, 1);
    setScale(circleTrans, 0);
}

void ButtonScript::onDisable() {
    stopTweens();
    setAlpha(lightImage, 0);
    setScale(Scale_Trans, 1);
    setScale(circleTrans, 0);
}

void ButtonScript::onPointerDown(ui::PointerEvent&) {
    kill(lightImage);
    kill(circleImage);
    kill(circleTrans);
    // The old tweens are killed by now, or they would overwrite the values set here. A round
    // ripple jumps to 0.8 and grows to 1.7 in 0.4 s; time_offset does not change that.
    if (isRoundButton) {
        setAlpha(circleImage, 0.8f);
        if (circleImage) ui::tweenAlpha(circleImage, 0, 0.4f);
        setScale(circleTrans, 0.8f);
        if (circleTrans) engine::tweenScale(circleTrans, 1.7f, 0.4f);
    } else {
        setAlpha(circleImage, 0);
        setScale(circleTrans, 0);
    }
    setAlpha(lightImage, lightAlpha);
    if (text && !isAnswerButton) {
        kill(text);
        text->color = textFadeColor;
    }
}

void ButtonScript::onPointerUp(ui::PointerEvent&) { pointerUpDo(); }

void ButtonScript::pointerUpDo() {
    // Stretches the release times: at 0.75 the light waits 0.075 s, then fades for 0.225 s.
    const float t = time_offset;
    if (lightImage) {
        kill(lightImage);
        ui::tweenAlpha(lightImage, 0, 0.3f * t).setDelay(0.1f * t);
    }
    if (Scale_Trans) {
        engine::Handle<engine::Node> s(Scale_Trans);
        // The way back to 1 starts when the first leg ends, and the handle covers a node destroyed
        // in between.
        engine::tweenScale(Scale_Trans, scale, 0.05f * t).setDelay(0.05f * t).setEase(Ease::OutSine).onComplete([s, t] {
            if (s) engine::tweenScale(s.get(), 1.0f, 0.1f * t).setEase(Ease::InSine);
        });
    }
    if (text && !isAnswerButton) text->color = textOriginalColor;
    if (!isRoundButton) {
        kill(circleImage);
        kill(circleTrans);
        setAlpha(circleImage, circleAlpha);
        if (circleImage) ui::tweenAlpha(circleImage, 0, 0.5f * t);
        if (circleTrans) engine::tweenScale(circleTrans, 1.0f, 0.8f * t).setDelay(0.02f * t);
    }
}

void ButtonScript::SetOriginal() {
    stopTweens();
    setAlpha(circleImage, 0);
    setAlpha(lightImage, 0);
    setScale(Scale_Trans, 1);
    setScale(circleTrans, 0);
}
