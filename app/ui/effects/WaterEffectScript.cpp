#include "app/ui/effects/WaterEffectScript.h"

#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr float kCloudFrom = 3, kCloudRest = 2.5f, kCloudAway = 3.8f, kFall = 2.5f;

ui::Image* sprite(Node* parent, const std::string& name, const std::string& file, Vec2 size) {
    auto* img = parent->createChild(name)->addComponent<ui::Image>();
    img->setSprite(file);
    img->raycastTarget = false;
    img->rectTransform()->sizeDelta = size;
    return img;
}

void stop(Node* n) {
    if (n) TweenManager::get().killAll(n);
}
}  // namespace

void WaterEffectScript::Init(Vec2 pos) {
    Node* n = node();
    ui::RectTransform::ensure(n)->anchoredPosition = {pos.x, pos.y + 0.5f * unit};
    n->setAsLastSibling();
    // A second watering while it still rains starts the rain again over the new plot.
    if (n->activeSelf()) n->setActive(false);
    n->setActive(true);
}

bool WaterEffectScript::playing() const { return node()->activeSelf(); }

void WaterEffectScript::onEnable() {
    if (!CloudSP || !CloudTrans) return;
    stop(node());
    stop(CloudTrans);
    stop(CloudSP->node());
    auto* cloud = ui::RectTransform::ensure(CloudTrans);
    CloudSP->color.a = 0;
    cloud->anchoredPosition.y = kCloudFrom * unit;
    tween(ui::tweenAnchoredY(cloud, kCloudRest * unit, 0.3f));
    tween(ui::tweenAlpha(CloudSP, 1, 0.3f)).onComplete([this, cloud] {
        rain();
        tween(ui::tweenAnchoredY(cloud, kCloudAway * unit, 0.6f)).setDelay(1.05f).setEase(Ease::InBack);
        tween(ui::tweenAlpha(CloudSP, 0, 0.2f)).setDelay(1.45f).onComplete([this] { node()->setActive(false); });
    });
}

void WaterEffectScript::rain() {
    // The sound waits on the effect's own node, so a restart or a put-away cancels it.
    tween(tweenLocalZ(node(), 0, 0.2f)).onComplete([] { SoundService::get().playEffect("waterdrop_all", 1); });
    for (int j = 0; j < dropsShown(); ++j) {
        Node* d = drops[size_t(j)];
        stop(d);
        d->setActive(true);
        auto* rt = ui::RectTransform::ensure(d);
        rt->anchoredPosition.y = 0;
        tween(ui::tweenAnchoredY(rt, -kFall * unit, 0.35f)).setDelay(dropDelay(j)).setEase(Ease::Linear).onComplete([d] {
            d->setActive(false);
        });
    }
    for (int j = 0; j < splashesShown(); ++j) {
        Node* g = grounds[size_t(j)];
        stop(g);
        g->setActive(false);
        auto* rt = ui::RectTransform::ensure(g);
        // Two waits on the splash's own height, which stays at ground level.
        tween(ui::tweenAnchoredY(rt, 0, 0.35f)).setDelay(dropDelay(j) + 0.01f).setEase(Ease::Linear).onComplete([this, g, rt] {
            g->setActive(true);
            tween(ui::tweenAnchoredY(rt, 0, 0.08f)).setEase(Ease::Linear).onComplete([g] { g->setActive(false); });
        });
    }
}

void WaterEffectScript::onDisable() {
    // Drops whose delays run past the end are cut off with it.
    stop(node());
    for (Node* n : drops) {
        stop(n);
        n->setActive(false);
    }
    for (Node* n : grounds) {
        stop(n);
        n->setActive(false);
    }
}

WaterEffectScript* WaterEffectScript::build(Node* parent, float cell, int dropCount, int splashCount) {
    Node* n = parent->createChild("WaterEffect");
    ui::RectTransform::ensure(n)->sizeDelta = {cell, cell};
    auto* w = n->addComponent<WaterEffectScript>();
    w->unit = cell * 0.22f;
    // The splashes on the ground, the drops falling from the cloud's height onto them.
    Node* rainNode = n->createChild("Rain");
    ui::RectTransform::ensure(rainNode)->anchoredPosition = {0, kCloudRest * w->unit};
    for (int j = 0; j < std::max(dropCount, splashCount); ++j) {
        // Spread under the cloud in a fixed scatter, so each drop and its splash share an x.
        const float x = (static_cast<float>((j * 5) % 7) - 3) * cell * 0.11f;
        if (j < splashCount) {
            Node* g = sprite(n, "Splash" + std::to_string(j), "orchard/splash", {cell * 0.22f, cell * 0.11f})->node();
            ui::RectTransform::of(g)->anchoredPosition = {x, 0};
            g->setActive(false);
            w->grounds.push_back(g);
        }
        if (j < dropCount) {
            Node* d = sprite(rainNode, "Drop" + std::to_string(j), "orchard/raindrop", {cell * 0.1f, cell * 0.15f})->node();
            ui::RectTransform::of(d)->anchoredPosition = {x, 0};
            d->setActive(false);
            w->drops.push_back(d);
        }
    }
    ui::Image* cloud = sprite(n, "Cloud", "orchard/water_cloud", {cell * 1.0f, cell * 0.62f});
    w->CloudSP = cloud;
    w->CloudTrans = cloud->node();
    n->setActive(false);
    return w;
}
