/*
 * Builds the tickable chips of a level test, fills them with a level's words, counts the ticks and
 * announces a retest. Show and Known both work on the caller's toggle list, where a word's
 * position in the list is its index in the level. The word choice itself comes from LevelTestRule.
 */
#include "app/learning/LevelTestWords.h"

#include "app/learning/LevelTestRule.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

WordToggleScript* LevelTestWords::Chip(Node* parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                                       const ChipLook& look) {
    Node* n = ui::UiFactory::node(parent, name);
    auto* rt = ui::RectTransform::of(n);
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    auto* hit = n->addComponent<ui::Image>();
    // The transparent image is the chip's touch area; the faces and the label above it are kept
    // out of raycasts.
    hit->color = Color::clear();
    auto* toggle = n->addComponent<ui::Toggle>();
    auto face = [&](const char* faceName, const std::string& sprite, Color c) {
        ui::Image* img = ui::UiFactory::image(n, faceName, sprite.empty() ? c : Color::white(), size);
        // A sprite is tinted white to keep its own colours. Without one, a radius of half the
        // height makes the pill: 100 high gives 50.
        if (sprite.empty())
            img->cornerRadius = size.y / 2;
        else
            img->setSprite(sprite);
        img->raycastTarget = false;
        return img;
    };
    ui::Image* off = face("OFF", look.offSprite, look.offColor);
    ui::Image* on = face("ON", look.onSprite, look.onColor);
    on->node()->setActive(false);
    Node* holder = ui::UiFactory::node(n, "TextHolder");
    ui::RectTransform::of(holder)->stretch();
    auto* cg = holder->addComponent<ui::CanvasGroup>();
    cg->blocksRaycasts = false;
    ui::Label* l = ui::UiFactory::label(holder, "Text", "", size.y * 0.42f, Color(0.17f, 0.20f, 0.18f));
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->wordWrap = false;
    l->autoSize = true;
    l->maxSize = size.y * 0.36f;
    l->minSize = 24;
    l->rectTransform()->sizeDelta = {size.x - 36, size.y};
    auto* w = n->addComponent<WordToggleScript>();
    w->toggle = toggle;
    w->toggle_text = l;
    w->ON = on->node();
    w->OFF = off->node();
    w->CG = cg;
    return w;
}

void LevelTestWords::Show(const std::vector<WordToggleScript*>& toggles, int level, bool isEffect) {
    for (int i = 0; i < int(toggles.size()); ++i) {
        WordToggleScript* t = toggles[size_t(i)];
        if (!t) continue;
        // No change event fires, so the OFF and ON faces have to be switched by hand in the next
        // step.
        if (t->toggle) t->toggle->setIsOnWithoutNotify(false);
        t->SetIsOnView(false);
        // A null entry still uses up its index, and a position past the twentieth gets an empty
        // text.
        const std::string word = LevelTestRule::Word(level, i);
        if (isEffect)
            t->Effect(word);
        else if (t->toggle_text)
            t->toggle_text->setText(word);
    }
}

int LevelTestWords::Known(const std::vector<WordToggleScript*>& toggles) {
    int known = 0;
    for (const WordToggleScript* t : toggles) known += t && t->toggle && t->toggle->isOn() ? 1 : 0;
    return known;
}

std::string LevelTestWords::LevelText(int level) {
    const std::string term = LevelTestRule::LevelTerm(level);
    return term.empty() ? std::string("初級") : engine::Localization::get(term);
}

void LevelTestWords::AnnounceRetest(ui::Label* line, int level, float alpha) {
    if (!line) return;
    // A fade still running from an earlier announcement would raise the alpha again after it is
    // set to 0.
    engine::TweenManager::get().killAll(line->node());
    line->color.a = 0;
    line->setText(engine::Localization::format("Intro/Try", LevelText(level)));
    LocaleFontApplier::ApplyFont(line);
    ui::tweenAlpha(line, alpha, 1).setDelay(0.8f);
}
