/*
 * Draws the strips over a card's fields and keeps them in step with one state shared by the cards.
 * A tap flips a field in that state, then SetAllCard visits the registered cards, and each
 * animates just the strips whose open flag differs. The peek opens strips without changing the
 * shared state, so the next SetAllCard closes them again. Cards are registered only while enabled.
 */
#include "app/words/CardCover.h"

#include <algorithm>

#include "app/sound/SoundService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;

// Covers must be added in the order 0, 1, 2 and so on: the tap uses `i`, but SetAll and ShowAll
// match strips to the state by their position in coverObjects_. `i` also indexes kTerms, so it
// must stay below 6.
void CardCover::addCover(int i, float top, float height, float width) {
    ui::Image* area = ui::UiFactory::image(node(), std::string("Cover_") + std::to_string(i), Color::clear(),
                                           {width, height});
    auto* rt = area->rectTransform();
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    auto* b = area->node()->addComponent<ui::Button>();
    ui::Image* strip = ui::UiFactory::image(area->node(), "cover", Color(0.93f, 0.89f, 0.8f), {width, height});
    strip->cornerRadius = 20;
    strip->raycastTarget = false;
    // The pivot on the left edge makes the strip grow from the left; for a width of 600 that edge
    // lies at -300 from the centre.
    strip->rectTransform()->pivot = {0, 0.5f};
    strip->rectTransform()->anchoredPosition = {-width / 2, 0};
    ui::Label* label = ui::UiFactory::label(strip->node(), "icon", engine::Localization::get(kTerms[i]), 40,
                                            Color(0.55f, 0.5f, 0.42f));
    label->rectTransform()->stretch();
    label->hAlign = ui::HAlign::Center;
    label->vAlign = ui::VAlign::Middle;
    label->raycastTarget = false;
    // Starts open, to agree with the `true` stored below. The clear area behind keeps its full
    // size, so an open field can still be tapped.
    strip->node()->localScale.x = 0;
    label->color.a = 0;
    coverObjects_.push_back({strip->node(), nullptr, true});
    Handle<CardCover> self(this);
    b->onClick.add([self, i] {
        if (!self) return;
        if (self->isScrolling && self->isScrolling()) return;
        SoundService::get().playClick();
        CardCovers::get().state.Tap(i, false);
        SetAllCard();
    });
}

void CardCover::onEnable() { CardCovers::get().instances.emplace_back(this); }

void CardCover::onDisable() {
    auto& all = CardCovers::get().instances;
    // Handles that have already gone are dropped along with this card's.
    std::erase_if(all, [this](const Handle<CardCover>& h) { return !h || h.get() == this; });
}

// Changes the shared state alone; strips on screen follow at the next SetAllCard.
void CardCover::Reset() { CardCovers::get().state.Reset(); }

void CardCover::ShowAllCard() {
    auto& c = CardCovers::get();
    if (c.state.AllShown()) {
        ShowInfo();
        return;
    }
    for (auto& h : c.instances)
        if (h) h->ShowAll();
}

void CardCover::SetAllCard() {
    HideInfo();
    for (auto& h : CardCovers::get().instances)
        if (h) h->SetAll();
}

void CardCover::ShowAll() {
    CardCoverState::Visual v;
    for (const auto& c : coverObjects_) v.push_back(c.visualStatus);
    // The copy is changed, not the card's own flags, so the loop can tell which strips have to
    // move.
    CardCovers::get().state.Peek(v);
    for (size_t i = 0; i < coverObjects_.size(); ++i)
        if (v[i] && !coverObjects_[i].visualStatus) ShowTween(coverObjects_[i]);
}

void CardCover::SetAll() {
    CardCoverState::Visual v;
    for (const auto& c : coverObjects_) v.push_back(c.visualStatus);
    CardCovers::get().state.Apply(v);
    for (size_t i = 0; i < coverObjects_.size(); ++i) {
        if (v[i] && !coverObjects_[i].visualStatus) ShowTween(coverObjects_[i]);
        else if (!v[i] && coverObjects_[i].visualStatus) HideTween(coverObjects_[i]);
    }
}

void CardCover::ShowTween(CoverObject& c) {
    engine::killTweens(c.cover);
    auto* label = c.cover->find("icon")->getComponent<ui::Label>();
    engine::TweenManager::get().killAll(label);
    tween(ui::tweenAlpha(label, 0, 0.1f));
    tween(engine::tweenScaleX(c.cover, 0, 0.15f)).setEase(engine::Ease::InSine);
    // Set at once, not when the tween ends, so a repeated call does not restart the animation.
    c.visualStatus = true;
}

void CardCover::HideTween(CoverObject& c) {
    engine::killTweens(c.cover);
    auto* label = c.cover->find("icon")->getComponent<ui::Label>();
    engine::TweenManager::get().killAll(label);
    tween(engine::tweenScaleX(c.cover, 1, 0.15f)).setEase(engine::Ease::InSine);
    label->color.a = 0;
    // The text waits until the strip is full: width at 0.15 s, fade from 0.3 s to 0.5 s.
    tween(ui::tweenAlpha(label, 1, 0.2f)).setDelay(0.3f);
    c.visualStatus = false;
}

void CardCover::ShowInfo() {
    auto* cg = CardCovers::get().info_Canvas.get();
    if (!cg) {
        engine::Log::tagged(engine::LogLevel::Warning, "Word", "No peek info defined");
        return;
    }
    engine::TweenManager::get().killAll(cg, true);
    cg->alpha = 0;
    ui::tweenAlpha(cg, 1, 0.3f).setLink(*cg->node());
}

void CardCover::HideInfo() {
    auto* cg = CardCovers::get().info_Canvas.get();
    if (!cg) return;
    engine::TweenManager::get().killAll(cg, true);
    // The hint stays for 1 s after the release and is gone at 1.2 s.
    ui::tweenAlpha(cg, 0, 0.2f).setDelay(1).setLink(*cg->node());
}
