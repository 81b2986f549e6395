/*
 * Builds the hatching scene once, hidden, and replays it on demand. ensure() creates the egg and
 * the doors that ShowEgg() moves, so it has to run first. ShowEgg() puts everything back to its
 * starting place, then chains delayed tweens that open the doors, bring the egg forward and close
 * them again. Switching EggTrans off and on restarts the egg itself, and the egg's onFinished
 * callback hides the whole scene afterwards.
 */
#include "app/pets/EggScene.h"

#include "app/orchard/OrchardService.h"
#include "app/pets/EggScript.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
constexpr float kDoorsPlane = -1.6f;
// In cells: 0.525 * 150 = 78.75 units is half of a door's 157.5 width, and an open door stands at
// 187.5.
constexpr float kClosed = 0.525f, kOpen = 1.25f;

Node* door(Node* parent, const char* name, const char* sprite, float x) {
    ui::Image* img = ui::UiFactory::image(parent, name, Color::white(), {157.5f, 330});
    img->setSprite(sprite);
    img->raycastTarget = false;
    img->rectTransform()->anchoredPosition.x = x * EggScene::kUnit;
    return img->node();
}
}  // namespace

EggScene* EggScene::ensure(Node* field) {
    if (me) return me;
    if (!field) return nullptr;
    Node* root = ui::UiFactory::node(field, "EggScene");
    auto* rt = ui::RectTransform::of(root);
    rt->sizeDelta = {330, 330};
    rt->anchoredPosition = {kFieldX, kFieldY};
    auto* scene = root->addComponent<EggScene>();
    scene->EggTrans = ui::UiFactory::node(root, "EggTrans");
    scene->egg = EggScript::build(scene->EggTrans);
    // Goes through `me`, which onDestroy() clears, so a late finish finds null and not a destroyed
    // scene.
    scene->egg->onFinished = [] {
        if (me) me->node()->setActive(false);
    };
    scene->Door_Left = door(root, "Door_Left", "turtles/doors/door_left", -kClosed);
    scene->Door_Right = door(root, "Door_Right", "turtles/doors/door_right", kClosed);
    scene->EggTrans->setActive(false);
    root->setActive(false);
    return scene;
}

void EggScene::onDestroy() {
    if (me == this) me = nullptr;
}

void EggScene::setEggZ(float z) {
    eggZ = z;
    // Nearer the camera than the doors' plane, the egg draws over them.
    const int doors = Door_Left->siblingIndex();
    // Siblings draw in index order, so the egg moves from index 0, under both doors, to the last
    // place, and back to 0 for a replay. The index tests keep it from being moved again on each
    // tween update.
    const bool inFront = z < kDoorsPlane;
    if (inFront && EggTrans->siblingIndex() < doors) EggTrans->setSiblingIndex(Door_Right->siblingIndex());
    if (!inFront && EggTrans->siblingIndex() > doors) EggTrans->setSiblingIndex(0);
}

void EggScene::ShowEgg() {
    node()->setActive(true);
    // Tweens left from an earlier run would pull the doors away from the closed places set below.
    // The depth tween is reached too, because it has EggTrans as its target.
    for (Node* n : {Door_Left, Door_Right, EggTrans}) engine::killTweens(n);
    auto* left = ui::RectTransform::of(Door_Left);
    auto* right = ui::RectTransform::of(Door_Right);
    left->anchoredPosition.x = -kClosed * kUnit;
    right->anchoredPosition.x = kClosed * kUnit;
    EggTrans->setActive(false);
    setEggZ(-0.7f);
    after(0.5, [this, left, right] {
        auto& tm = TweenManager::get();
        EggTrans->setActive(true);
        auto& hub = HubService::get();
        hub.block(true);
        hub.showHomeBar(false, true);
        hub.showValues(false);
        hub.showNoSync(false);
        OrchardService::get().showCounters(false);
        SoundService::get().playEffect("door_slide5", 0.25f);
        tween(ui::tweenAnchoredX(left, -kOpen * kUnit, 0.5f));
        tween(ui::tweenAnchoredX(right, kOpen * kUnit, 0.5f)).onComplete([this, left, right] {
            tween(ui::tweenAnchoredX(left, -kClosed * kUnit, 0.5f).setDelay(0.75f));
            tween(ui::tweenAnchoredX(right, kClosed * kUnit, 0.5f).setDelay(0.75f));
            after(0.7, [] { SoundService::get().playEffect("door_slide5", 0.25f); });
            after(1.15, [] { SoundService::get().playEffect("door_close1", 0.4f); });
        });
        // Going from -0.7 to -2.5 in one second, the egg passes -1.6 halfway, 1 second after the
        // doors start to part. They start closing at 1.25 seconds, so the drawing order changes
        // while they stand open.
        tween(tm.to([this] { return eggZ; }, [this](float z) { setEggZ(z); }, -2.5f, 1))
            .setTarget(EggTrans)
            .setDelay(0.5f)
            .setEase(engine::Ease::Linear)
            .onComplete([this] {
                OrchardService::get().cameraZoomIn(kFieldX, 3.5f);
                after(1, [] { HubService::get().block(false); });
            });
    });
}
