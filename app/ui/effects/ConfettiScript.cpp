/*
 * Shows a layer of falling pieces for a set time, then fades it out and deactivates it. Enabling
 * the layer starts the pieces but leaves it transparent, so a host activates it first and then
 * calls SetStatus, which fades it in and starts the wait. The wait's end and Close share the same
 * fade-out, whose completion switches the layer off.
 */
#include "app/ui/effects/ConfettiScript.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void ConfettiScript::onEnable() {
    if (CG) CG->alpha = 0;
    if (pieces) pieces->play(kFirstSeed + plays_++);
}

void ConfettiScript::SetStatus(float time_close) {
    if (!CG) return;
    // The layer's fades are keyed on its node like the wait: one stop ends both.
    TweenManager::get().killAll(CG->node());
    TweenManager::get().killAll(node());
    tween(ui::tweenAlpha(CG, 1, 0.2f));
    // The wait is a tween of the layer itself, so stopping the layer's tweens cancels it.
    tween(tweenLocalZ(node(), 0, time_close)).onComplete([this] { fadeOut(); });
}

void ConfettiScript::Close() {
    // Cancels the pending wait, so it cannot start a second fade-out later.
    TweenManager::get().killAll(node());
    fadeOut();
}

void ConfettiScript::fadeOut() {
    if (!CG) return;
    // The layer goes 0.55 s after the wait ends: 0.35 s of delay and 0.2 s of fade.
    tween(ui::tweenAlpha(CG, 0, 0.2f).setDelay(0.35f)).onComplete([this] { node()->setActive(false); });
}

fx::ParticleSettings ConfettiScript::pieceSettings() {
    fx::ParticleSettings s;
    // Room for all pieces at once: 90 in the burst plus 70 * 2.2 = 154 emitted make 244, and the
    // shortest lifetime, 3 s, outlasts the emission.
    s.capacity = 260;
    s.burst = 90;
    s.ratePerSecond = 70;
    s.emitSeconds = 2.2f;
    s.area = {640, 30};
    s.lifetimeMin = 3.0f;
    s.lifetimeMax = 4.2f;
    s.speedMin = 200;
    s.speedMax = 650;
    s.directionMin = 240;
    s.directionMax = 300;
    s.gravity = {0, -520};
    s.drag = 0.9f;
    s.sizeStart = 40;
    s.sizeEnd = 34;
    s.spinMin = -420;
    s.spinMax = 420;
    s.fadeFrom = 0.8f;
    s.shape = fx::ParticleSettings::Shape::Strip;
    s.setColors({Color(0.96f, 0.36f, 0.42f), Color(1.0f, 0.78f, 0.25f), Color(0.35f, 0.75f, 0.45f),
                 Color(0.30f, 0.62f, 0.93f), Color(0.72f, 0.50f, 0.90f), Color(1.0f, 0.55f, 0.25f)});
    return s;
}

ConfettiScript* ConfettiScript::build(Node* parent) {
    Node* layer = ui::UiFactory::stretched(parent, "Confetti");
    auto* script = layer->addComponent<ConfettiScript>();
    script->CG = layer->addComponent<ui::CanvasGroup>();
    script->CG->blocksRaycasts = false;
    script->CG->interactable = false;

    Node* top = Node::create("Pieces", layer);
    auto* rt = ui::RectTransform::ensure(top);
    rt->anchorMin = {0.5f, 1};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    // The emitter sits 40 units above the layer's top edge, so pieces start out near or beyond it.
    rt->anchoredPosition = {0, 40};
    rt->sizeDelta = {0, 0};
    auto* fx = top->addComponent<fx::ParticleEmitter>();
    fx->settings = pieceSettings();
    script->pieces = fx;
    layer->setActive(false);
    return script;
}
