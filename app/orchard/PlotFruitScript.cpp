/*
 * Shows a plot's fruit either still or popping up with a turning shine behind it. ShowStill, Hide
 * and ShowEffect all begin with settle(), which stops running tweens and restores the resting
 * state, so they may follow one another at any moment.
 */
#include "app/orchard/PlotFruitScript.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

PlotFruitScript* PlotFruitScript::create(engine::Node* tile, float cell) {
    // Created before the fruit, so that it is drawn behind it. For a cell of 100 the shine is 110
    // wide, the fruit 60 and the rise 30.
    engine::Node* shineNode = tile->createChild("Shine");
    auto* shine = shineNode->addComponent<ui::Image>();
    shine->setSprite("orchard/fruit_shine");
    shine->raycastTarget = false;
    shine->rectTransform()->sizeDelta = {cell * 1.1f, cell * 1.1f};
    shineNode->setActive(false);
    engine::Node* n = tile->createChild("Fruit");
    auto* img = n->addComponent<ui::Image>();
    img->raycastTarget = false;
    img->rectTransform()->sizeDelta = {cell * 0.6f, cell * 0.6f};
    n->setActive(false);
    auto* f = n->addComponent<PlotFruitScript>();
    f->sp_ = img;
    f->shine_ = shineNode;
    f->rise_ = cell * 0.3f;
    return f;
}

// The tweens go first, or they would overwrite the values set here.
void PlotFruitScript::settle() {
    engine::killTweens(node());
    engine::killTweens(shine_);
    auto* rt = sp_->rectTransform();
    rt->anchoredPosition.y = 0;
    node()->localScale = {1, 1, 1};
    sp_->color.a = 1;
    shine_->setActive(false);
}

void PlotFruitScript::ShowStill(const std::string& sprite) {
    settle();
    sp_->setSprite(sprite);
    node()->setActive(true);
}

void PlotFruitScript::Hide() {
    settle();
    node()->setActive(false);
}

void PlotFruitScript::ShowEffect(const std::string& sprite) {
    settle();
    sp_->setSprite(sprite);
    auto* rt = sp_->rectTransform();
    node()->localScale = {0, 0, 1};
    // Starts below its place, tiny and transparent: it grows within 0.1 s, turns opaque in the
    // next 0.1 s, and rises for 0.5 s with a slight overshoot.
    rt->anchoredPosition.y = -rise_;
    sp_->color.a = 0;
    node()->setActive(true);
    engine::tweenScale(node(), engine::Vec3{1, 1, 1}, 0.1f);
    ui::tweenAnchoredY(rt, 0, 0.5f).setEase(engine::Ease::OutBack);
    ui::tweenAlpha(sp_, 1, 0.1f).setDelay(0.1f);

    // The shine flares behind the fruit, holds, and goes.
    auto* glow = shine_->getComponent<ui::Image>();
    glow->color.a = 0;
    shine_->localScale = {0, 0, 1};
    shine_->localRotationZ = 0;
    shine_->setActive(true);
    ui::tweenAlpha(glow, 0.8f, 0.3f).setDelay(0.3f);
    engine::tweenLocalRotationZ(shine_, 40, 2.4f).setEase(engine::Ease::Linear);
    engine::Node* s = shine_;
    // Full size is reached at 0.3 + 0.23 = 0.53 s, shrinking starts 1.5 s later and ends at 2.33
    // s, just before the 2.4 s turn runs out.
    engine::tweenScale(s, engine::Vec3{1, 1, 1}, 0.23f).setDelay(0.3f).onComplete([s] {
        engine::tweenScale(s, engine::Vec3{0, 0, 1}, 0.3f).setDelay(1.5f).onComplete([s] { s->setActive(false); });
    });
}
