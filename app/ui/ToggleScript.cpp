/*
 * Three components that make objects and label colours follow a toggle. Each uses the toggle on
 * its own node if none was set, and listens for changes through a handle, so a late event finds
 * nothing to call. ToggleScript also draws the initial state itself; the other two wait for a
 * change or for a direct call of Init or SetIsOnView.
 */
#include "app/ui/ToggleScript.h"

#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using engine::Handle;
namespace ui = engine::ui;

void ToggleScript::start() {
    if (!toggle) toggle = getComponent<ui::Toggle>();
    if (!toggle) return;
    Handle<ToggleScript> self(this);
    toggle->onValueChanged.add([self](bool on) {
        if (self) self->Switch_ON_OFF(on);
    });
    Switch_ON_OFF(toggle->isOn());
}

void ToggleScript::Switch_ON_OFF(bool isOn) {
    if (GO_ON) GO_ON->setActive(isOn);
    if (GO_OFF) GO_OFF->setActive(!isOn);
    if (text) text->color = isOn ? color_ON : color_OFF;
}

void ToggleOneScript::awake() {
    if (!toggle) toggle = getComponent<ui::Toggle>();
    // Only OFF is hidden at this point; ON stays as it was set until Init runs.
    if (OFF) OFF->setActive(false);
    if (!toggle) return;
    Handle<ToggleOneScript> self(this);
    // The event's value is ignored because Init reads the toggle itself, which lets the same
    // method serve direct calls.
    toggle->onValueChanged.add([self](bool) {
        if (self) self->Init();
    });
}

void ToggleOneScript::Init() {
    // A missing toggle counts as off.
    const bool on = toggle && toggle->isOn();
    if (ON) ON->setActive(on);
    if (OFF) OFF->setActive(!on);
}

void WordToggleScript::start() {
    if (!toggle) toggle = getComponent<ui::Toggle>();
    if (!toggle) return;
    Handle<WordToggleScript> self(this);
    toggle->onValueChanged.add([self](bool on) {
        SoundService::get().playEffect("type", 0.3f, 0.7f);
        if (self) self->SetIsOnView(on);
    });
}

void WordToggleScript::SetIsOnView(bool isOn) {
    if (ON) ON->setActive(isOn);
    if (OFF) OFF->setActive(!isOn);
    // Entry 0 is the colour for on and entry 1 for off. With fewer than two entries the objects
    // still switch but the labels keep their colour.
    if (colors.size() < 2) return;
    const engine::Color c = isOn ? colors[0] : colors[1];
    if (toggle_text) toggle_text->color = c;
    if (toggle_text2) toggle_text2->color = c;
}

// Swaps the text while it is invisible: the old one moves to y 20 and fades out, the new one is
// placed at -30, rises to 0 and fades in.
void WordToggleScript::Effect(const std::string& t) {
    if (!toggle_text || !CG) return;
    auto* rt = toggle_text->rectTransform();
    // One random delay serves both the move and the fade, so they stay together, while several
    // chips changed at once do not move in step. The text changes 0.3 to 0.6 s after the call.
    const float d = engine::Random::range(0.0f, 0.3f);
    ui::tweenAnchoredY(rt, 20, 0.3f).setDelay(d);
    tween(ui::tweenAlpha(CG, 0, 0.3f)).setDelay(d).onComplete([this, t] {
        if (!toggle_text) return;
        toggle_text->setText(t);
        auto* r = toggle_text->rectTransform();
        r->anchoredPosition.y = -30;
        ui::tweenAnchoredY(r, 0, 0.3f);
        ui::tweenAlpha(CG, 1, 0.3f);
    });
}
