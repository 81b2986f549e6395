/*
 * Moves a switch's knob and tints its background to match a toggle. Changes of the toggle run
 * refreshSwitch with animation, while start runs it once in fast mode to show the initial state.
 * The animated knob travels in three legs, each started by the completion of the one before, and
 * both modes share the same stage functions.
 */
#include "app/ui/SwitchScript.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::TweenManager;
namespace ui = engine::ui;

void switchScript::start() {
    // Replaces any travel distance set on the field before start.
    toggle_moveposition = 35;
    if (!toggle) toggle = getComponent<ui::Toggle>();
    if (!toggle) return;
    Handle<switchScript> self(this);
    subscription_ = toggle->onValueChanged.add([self](bool on) {
        if (self) self->refreshSwitch(on, false);
    });
    refreshSwitch(toggle->isOn(), true);
}

void switchScript::onDestroy() {
    if (bgColor) TweenManager::get().killAll(bgColor->node());
    if (select_Trans) TweenManager::get().killAll(select_Trans);
}

void switchScript::refreshSwitch(bool status, bool isfast) {
    // f is 1 for the animated path and 0 for the fast one. u scales the knob's times only: at 0.2
    // the three legs take (0.15 + 0.225 + 0.175) * 0.2 = 0.11 s, while the background keeps its
    // own 0.125 s delay and 0.25 s fade.
    const float f = isfast ? 0.0f : 1.0f;
    const float u = timeoffset;
    if (bgColor) {
        TweenManager::get().killAll(bgColor->node());
        ui::tweenColor(bgColor, status ? color_OFF : color_ON, 0.25f).setDelay(0.125f * f);
    }
    if (!select_Trans) return;
    TweenManager::get().killAll(select_Trans);
    Handle<engine::Node> knob(select_Trans);
    Handle<switchScript> self(this);
    // With a distance of 35, switching on takes the knob to -17.5, then 17.5, then 35; switching
    // off mirrors this.
    const float sign = status ? 1.0f : -1.0f;
    auto place = [](engine::Node* n, float x) { n->localPosition.x = x; };
    // A zero-length tween lands on the next update, after the fast path has
    // already settled the knob, so the fast path does not stretch at all.
    if (f != 0) engine::tweenScaleX(select_Trans, 1.75f, 0.15f * u).setEase(Ease::Linear);
    // The stages are defined last to first because each one captures the stage that follows it.
    auto stage3 = [knob, self, sign, u, f, place] {
        if (!knob || !self) return;
        const float m = self->toggle_moveposition;
        if (f == 0) {
            place(knob.get(), sign * m);
            knob->localScale.x = 1;
            return;
        }
        engine::tweenLocalX(knob.get(), sign * m, 0.175f * u).setEase(Ease::Linear);
        engine::tweenScaleX(knob.get(), 1.0f, 0.175f * u).setEase(Ease::Linear);
    };
    auto stage2 = [knob, self, sign, u, f, place, stage3] {
        // The knob or this component may be destroyed between two legs; the chain then ends here.
        if (!knob || !self) return;
        const float m = self->toggle_moveposition;
        if (f == 0) {
            place(knob.get(), 0.5f * sign * m);
            stage3();
            return;
        }
        engine::tweenLocalX(knob.get(), 0.5f * sign * m, 0.225f * u).setEase(Ease::Linear).onComplete(stage3);
    };
    const float m = toggle_moveposition;
    if (f == 0) {
        // Fast: the knob is placed at once; only the background keeps its tint.
        place(select_Trans, -0.5f * sign * m);
        stage2();
        return;
    }
    // The first leg starts from wherever the knob stands, so a change made in mid-slide carries on
    // without a jump.
    engine::tweenLocalX(select_Trans, -0.5f * sign * m, 0.15f * u).setEase(Ease::Linear).onComplete(stage2);
}
