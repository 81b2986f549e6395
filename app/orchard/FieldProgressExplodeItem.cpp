/*
 * Builds and plays one ray of a burst. A holder turned to the ray's angle carries a mover, and the
 * mover carries the image, so sliding the mover along its own x axis sends the ray outward at that
 * angle. Enabling the component starts the animation from its first state, and disabling it stops
 * the tweens.
 */
#include "app/orchard/FieldProgressExplodeItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

namespace {
// The sheet's steps are larger than the art the lengths were set for.
constexpr float kUnit = 1.4f;
constexpr float kThin = 16 * kUnit, kLong = 40 * kUnit, kNear = 15 * kUnit, kFar = 45 * kUnit;
const engine::Color kRay(1.0f, 0.8f, 0.2f);
}  // namespace

FieldProgressExplodeItem* FieldProgressExplodeItem::create(engine::Node* burst, int index, float degrees) {
    engine::Node* holder = burst->createChild("Ray" + std::to_string(index));
    ui::RectTransform::ensure(holder)->sizeDelta = {0, 0};
    holder->localRotationZ = degrees;
    engine::Node* mover = holder->createChild("Mover");
    ui::RectTransform::ensure(mover)->sizeDelta = {0, 0};
    auto* img = ui::UiFactory::image(mover, "Image", kRay, {kThin, kThin});
    img->cornerRadius = kThin / 2;
    img->raycastTarget = false;
    // With the pivot on the left edge the ray lengthens outward only, away from the burst's
    // centre.
    img->rectTransform()->pivot = {0, 0.5f};
    auto* r = holder->addComponent<FieldProgressExplodeItem>();
    r->mover_ = mover;
    r->img_ = img;
    return r;
}

bool FieldProgressExplodeItem::running() const { return engine::TweenManager::get().isTweening(mover_); }

void FieldProgressExplodeItem::onEnable() {
    // create() sets the pointers after addComponent returns, so an enable during that call has
    // nothing to animate yet.
    if (!img_) return;
    const float tm = time_multiply;
    img_->setEnabled(true);
    auto* rt = img_->rectTransform();
    rt->sizeDelta = {kThin, kThin};
    ui::tweenSizeDelta(rt, {kLong, kThin}, tm * 0.2f).onComplete([rt, tm] {
        ui::tweenSizeDelta(rt, {kThin, kThin}, tm * 0.2f).setDelay(tm * 0.3f);
    });
    engine::Node* m = mover_;
    ui::Image* img = img_;
    m->localScale = {1, 1, 1};
    auto* mrt = ui::RectTransform::of(m);
    mrt->anchoredPosition = {kNear, 0};
    // The travel lasts as long as the stretch, hold and shrink together (0.2 + 0.3 + 0.2 = 0.7,
    // times tm); the closing 0.1 is not scaled by tm.
    ui::tweenAnchoredX(mrt, kFar, tm * 0.7f).setEase(engine::Ease::Linear).onComplete([m, img] {
        engine::tweenScale(m, 0.0f, 0.1f).onComplete([img] { img->setEnabled(false); });
    });
}

void FieldProgressExplodeItem::onDisable() {
    if (!img_) return;
    // Travel and scale run on the mover, the size change on the image, so both nodes need
    // stopping.
    engine::killTweens(mover_);
    engine::killTweens(img_->node());
}
