/*
 * Draws a star button and passes its taps to a StarToggle, which holds the state. A new word or a
 * tap first changes the toggle, and ChangeStyle then redraws from the toggle's current number, so
 * the picture follows the state. Only a tap plays an effect and a sound; Init and Refresh redraw
 * silently.
 */
#include "app/learning/Check_Multiple_Script.h"

#include <array>

#include "app/sound/SoundService.h"
#include "app/ui/effects/CheckStarEffect.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

namespace {
// One colour per state: grey (not starred), gold (starred).
const std::array<engine::Color, 2> kColors{engine::Color(0.78f, 0.78f, 0.76f), engine::Color(1.0f, 0.76f, 0.15f)};
}  // namespace

Check_Multiple_Script* Check_Multiple_Script::build(engine::Node* parent, const std::string& name, float size) {
    // Nearly transparent, this image is there to catch the pointer over the full square. The parts
    // drawn on it take no touches, so events reach this node, where the handlers are.
    ui::Image* hit = ui::UiFactory::image(parent, name, engine::Color(1, 1, 1, 0.01f), {size, size});
    auto* s = hit->node()->addComponent<Check_Multiple_Script>();
    // The burst's ring: at its rest scale (0.4) it sits just inside the round top, under it.
    ui::Image* ring = ui::UiFactory::image(hit->node(), "StarRing", kColors[1], {size * 1.9f, size * 1.9f});
    // Half the ring's side, which makes it a circle. For size 110 it is 209 wide and rests at 209
    // * 0.4 = 83.6, hidden behind the 88-wide top.
    ring->cornerRadius = size * 0.95f;
    ring->raycastTarget = false;
    ring->node()->localScale = {0.4f, 0.4f, 1};
    ring->color.a = 0;
    s->top_ = ui::UiFactory::image(hit->node(), "TopImage", kColors[0], {size * 0.8f, size * 0.8f});
    s->top_->cornerRadius = size * 0.4f;
    s->top_->raycastTarget = false;
    s->starOff_ = ui::UiFactory::label(s->top_->node(), "StarOff", "☆", size * 0.55f, engine::Color::white())->node();
    // Drawn at 2.5 times its size and shown at 0.4, the scale the burst pops it to.
    s->starOn_ = ui::UiFactory::label(s->top_->node(), "StarOn", "★", size * 0.55f * 2.5f, engine::Color::white())->node();
    // 2.5 * 0.4 = 1, so at rest the filled star is as large as the outline one, and it stays sharp
    // when the burst enlarges it.
    s->starOn_->localScale = {0.4f, 0.4f, 1};
    // What the star leaves as it is taken off: a copy that fades.
    ui::Label* fading = ui::UiFactory::label(s->top_->node(), "StarFade", "★", size * 0.55f, engine::Color(1, 1, 1, 0));
    for (engine::Node* n : {s->starOff_, s->starOn_, fading->node()}) {
        auto* l = n->getComponent<ui::Label>();
        l->hAlign = ui::HAlign::Center;
        l->vAlign = ui::VAlign::Middle;
        l->raycastTarget = false;
        l->rectTransform()->stretch();
    }
    const float over = -size * 0.6f;  // room for the large star around the top
    // Replaces the plain stretch from the loop. For size 110 the margin is -66, so the label is 88
    // + 132 = 220 wide, and 88 at its rest scale.
    s->starOn_->getComponent<ui::Label>()->rectTransform()->stretch(over, over, over, over);
    s->CSE = hit->node()->addComponent<CheckStarEffect>();
    s->CSE->Trans1 = s->starOn_;
    s->CSE->TransImage1 = s->starOn_->getComponent<ui::Label>();
    s->CSE->Trans2 = ring->node();
    s->CSE->TransImage2 = ring;
    s->CSE_Uncheck = hit->node()->addComponent<CheckStarEffect_Uncheck>();
    s->CSE_Uncheck->trans = s->starOff_;
    s->CSE_Uncheck->img = fading;
    s->ChangeStyle(false);
    return s;
}

void Check_Multiple_Script::Init(Data_EnglishContent* word) {
    toggle_.Init(word);
    ChangeStyle(false);
}

void Check_Multiple_Script::Refresh(Data_EnglishContent* word) {
    toggle_.Refresh(word);
    ChangeStyle(false);
}

// Shows the outline star for state 0 and the filled one for any other.
void Check_Multiple_Script::ChangeStyle(bool withEffect) {
    const int state = toggle_.currentNum();
    if (starOff_) starOff_->setActive(state == 0);
    if (starOn_) starOn_->setActive(state != 0);
    if (top_) {
        // A colour tween still running would overwrite the colour set next.
        engine::TweenManager::get().killAll(top_);
        // A state outside the table, such as 2, falls back to gold; a negative one does too, since
        // the cast makes it huge.
        top_->color = kColors[static_cast<size_t>(state) < kColors.size() ? static_cast<size_t>(state) : 1];
    }
    if (!withEffect) return;
    if (state != 0 && CSE) CSE->ShowEffect();
    if (state == 0 && CSE_Uncheck) CSE_Uncheck->ShowEffect();
}

void Check_Multiple_Script::onPointerDown(ui::PointerEvent&) {
    // Stops the bounce of an earlier release, which would otherwise pull against the press.
    engine::killTweens(node());
    engine::tweenScale(node(), scale, 0.1f);
}

void Check_Multiple_Script::onPointerUp(ui::PointerEvent&) {
    engine::killTweens(node());
    // The bounce swings around 1 by a shrinking part of the press depth: with a scale of 0.9 it
    // runs 1.1, 0.95, 1.025, 0.9875 and 1, at 0.1 s each.
    const float m = 1 - scale;
    auto seq = engine::TweenManager::get().sequence();
    for (float s : {1 + m, 1 - m / 2, 1 + m / 4, 1 - m / 8, 1.0f}) seq.append(engine::tweenScale(node(), s, 0.1f));
    seq.setLink(*node());
}

void Check_Multiple_Script::onPointerClick(ui::PointerEvent&) {
    // The tap has to come first, because ChangeStyle reads the new state from the toggle.
    const StarToggle::TapResult r = toggle_.Tap();
    ChangeStyle(true);
    SoundService::get().playEffect(r.effect, r.volume);
}

// The press and bounce tweens act on this node, so they must not run on after it is gone.
void Check_Multiple_Script::onDestroy() { engine::killTweens(node()); }
