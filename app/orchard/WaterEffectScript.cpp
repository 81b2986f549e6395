/*
 * Plays a short rain shower over one tile with nodes that are built once and reused. create()
 * leaves them hidden; Init() stops what is still running, moves the effect to the tile and
 * schedules cloud and drops within kSeconds. The node's active flag is the only state: playing()
 * reads it, and the cloud's last fade clears it.
 */
#include "app/orchard/WaterEffectScript.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

namespace {
ui::Image* sprite(engine::Node* parent, const std::string& name, const std::string& file, engine::Vec2 size) {
    auto* img = parent->createChild(name)->addComponent<ui::Image>();
    img->setSprite(file);
    img->raycastTarget = false;
    img->rectTransform()->sizeDelta = size;
    return img;
}
}  // namespace

WaterEffectScript* WaterEffectScript::create(engine::Node* field, float cell) {
    engine::Node* n = field->createChild("WaterEffect");
    ui::RectTransform::ensure(n)->sizeDelta = {cell, cell};
    auto* w = n->addComponent<WaterEffectScript>();
    w->cell_ = cell;
    for (size_t i = 0; i < w->drops_.size(); ++i)
        w->drops_[i] = sprite(n, "Drop" + std::to_string(i), "orchard/raindrop", {cell * 0.1f, cell * 0.15f});
    // Created after the drops, so it is drawn over them and they seem to come out of it.
    w->cloud_ = sprite(n, "Cloud", "orchard/water_cloud", {cell * 0.9f, cell * 0.56f});
    n->setActive(false);
    return w;
}

bool WaterEffectScript::playing() const { return node()->activeSelf(); }

void WaterEffectScript::Init(engine::Node* tile) {
    engine::Node* n = node();
    engine::killTweens(n);
    auto* rt = ui::RectTransform::of(n);
    // Copying the position works only while the tile and the effect share a parent and the same
    // anchors.
    rt->anchoredPosition = ui::RectTransform::of(tile)->anchoredPosition;
    n->setAsLastSibling();
    n->setActive(true);
    const float top = cell_ * 0.45f;
    auto* crt = cloud_->rectTransform();
    // The cloud's old fade would hide the whole effect when it ends, in the middle of a replay, so
    // it has to be stopped.
    engine::killTweens(cloud_->node());
    crt->anchoredPosition = {-cell_ * 0.3f, top};
    cloud_->color.a = 0;
    // The cloud drifts in, rains, and drifts on as it fades.
    ui::tweenAnchoredX(crt, 0, 0.3f).setEase(engine::Ease::OutCubic);
    ui::tweenAlpha(cloud_, 1, 0.2f);
    // The delay is 1.5 - 0.3 = 1.2 seconds, so drift and fade both end at kSeconds.
    ui::tweenAnchoredX(crt, cell_ * 0.3f, 0.3f).setDelay(kSeconds - 0.3f).setEase(engine::Ease::InCubic);
    ui::tweenAlpha(cloud_, 0, 0.3f).setDelay(kSeconds - 0.3f).onComplete([n] { n->setActive(false); });
    for (size_t i = 0; i < drops_.size(); ++i) {
        ui::Image* d = drops_[i];
        engine::killTweens(d->node());
        auto* drt = d->rectTransform();
        // Spreads the five drops evenly about the centre: for a cell of 100 they fall at -30, -15,
        // 0, 15 and 30.
        const float x = (static_cast<float>(i) - 2) * cell_ * 0.15f;
        drt->anchoredPosition = {x, top - cell_ * 0.15f};
        d->color.a = 0;
        // Each drop falls from the cloud to the ground, staggered, over and over.
        const float fall = 0.4f;
        ui::tweenAnchoredY(drt, -cell_ * 0.3f, fall)
            .setDelay(0.25f + 0.09f * static_cast<float>(i))
            .setEase(engine::Ease::InQuad)
            .setLoops(2);
        ui::tweenAlpha(d, 1, 0.1f).setDelay(0.25f + 0.09f * static_cast<float>(i));
        // All drops fade together from 1.15 to 1.3 seconds, whatever their stagger, so none is
        // left when the cloud is hidden at 1.5.
        ui::tweenAlpha(d, 0, 0.15f).setDelay(kSeconds - 0.35f);
    }
}
