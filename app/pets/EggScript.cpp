/*
 * Runs the egg from its first display to the purchase and the return to the orchard. build() makes
 * the node tree once; each switching on resets it through onEnable(), and each press goes through
 * Tap(), which raises `which` until the last picture is reached and Hatch() takes over. Hatch()
 * and Finale() are timelines of delayed steps that share `bought_`: the purchase sets it and the
 * banner reads it later. The static pet_id and pet_price have to be set before the egg is switched
 * on and stay unchanged until the banner is shown.
 */
#include "app/pets/EggScript.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/OrchardService.h"
#include "app/orchard/PetManager.h"
#include "app/pets/TurtleManager.h"
#include "app/pets/TurtleShopCatalogue.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
using engine::TweenManager;
namespace ui = engine::ui;

namespace {
// The glow picture is 100 units wide, so it grows to 1200.
constexpr float kGlowScale = 12;  // the burst covers the zoomed view

// Input held for `seconds`, given back by the hub's own timer: the block
// must lift even when the egg is put away meanwhile.
void blockFor(float seconds) {
    HubService::get().block(true);
    TweenManager::get().delayedCall(seconds, [] { HubService::get().block(false); });
}

bool buyThroughManager(int petId, int price) {
    TurtleManager* manager = TurtleManager::current();
    // Having no current manager counts as a purchase that failed, which the banner then reports.
    return manager && manager->CreatePet(petId, price);
}
}  // namespace

EggScript* EggScript::build(Node* parent) {
    Node* n = ui::UiFactory::node(parent, "Egg");
    auto* rt = ui::RectTransform::of(n);
    rt->sizeDelta = {150, 180};
    auto* egg = n->addComponent<EggScript>();
    egg->createPet = buyThroughManager;
    for (int i = 0; i < 5; ++i) egg->sp.push_back("turtles/egg/egg_" + std::to_string(i));
    // The tap area first, so the egg's pictures draw over it.
    ui::Image* trigger = ui::UiFactory::image(n, "TriggerRect", Color(1, 1, 1, 0), {150, 180});
    egg->TriggerRectTrans = trigger->rectTransform();
    ui::Image* shadow = ui::UiFactory::image(n, "Shadow", Color::white(), {150, 36});
    shadow->setSprite("turtles/egg/shadow");
    shadow->raycastTarget = false;
    shadow->rectTransform()->anchoredPosition = {0, -92};
    egg->ShadowGO = shadow->node();
    // The picture gets a parent of its own, so shaking, turning and fading it leave the shadow,
    // the hint and the hand alone.
    Node* body = ui::UiFactory::node(n, "EggBody");
    ui::RectTransform::of(body)->sizeDelta = {150, 180};
    egg->EggCG = body->addComponent<ui::CanvasGroup>();
    egg->trans = body;
    egg->img = ui::UiFactory::image(body, "EggImage", Color::white(), {150, 180});
    egg->img->raycastTarget = false;
    ui::Image* glow = ui::UiFactory::image(n, "Glow", Color::white(), {100, 100});
    glow->setSprite("turtles/egg/glow");
    glow->raycastTarget = false;
    egg->GlowImage = glow;
    egg->GlowTrans = glow->node();
    ui::Label* hint = ui::UiFactory::label(n, "HintText", engine::Localization::get("Pets/Egg_TapHint"), 26,
                                           Color(0.24f, 0.18f, 0.10f));
    hint->hAlign = ui::HAlign::Center;
    hint->vAlign = ui::VAlign::Middle;
    hint->bold = true;
    hint->raycastTarget = false;
    hint->rectTransform()->sizeDelta = {360, 50};
    hint->rectTransform()->anchoredPosition = {0, 122};
    egg->CG_HintText = hint->node()->addComponent<ui::CanvasGroup>();
    Node* handRoot = ui::UiFactory::node(n, "HandRoot");
    ui::RectTransform::of(handRoot)->anchoredPosition = {52, -70};
    ui::Image* hand = ui::UiFactory::image(handRoot, "Hand", Color::white(), {58, 72});
    hand->setSprite("turtles/egg/hand");
    hand->raycastTarget = false;
    egg->RectTrans_Hand = hand->rectTransform();
    egg->CG_Hand = hand->node()->addComponent<ui::CanvasGroup>();
    return egg;
}

// The same egg is used for every hatching, so whatever the last one changed is put back here:
// stage, picture, transparency, position and angle.
void EggScript::onEnable() {
    auto& tm = TweenManager::get();
    isFocus = true;
    which = 0;
    isDone = false;
    bought_ = false;
    strength_offset = 0;
    if (img && !sp.empty()) img->setSprite(sp[0]);
    if (CG_HintText) {
        // The tween is killed before the value is set; one still running would write over the 0 at
        // its next update.
        tm.killAll(CG_HintText->node());
        CG_HintText->alpha = 0;
    }
    if (CG_Hand) {
        tm.killAll(CG_Hand->node());
        CG_Hand->alpha = 0;
    }
    if (RectTrans_Hand) RectTrans_Hand->anchoredPosition.y = -100;
    if (ShadowGO) ShadowGO->setActive(true);
    if (EggCG) {
        tm.killAll(EggCG->node());
        EggCG->alpha = 1;
    }
    if (trans) {
        engine::killTweens(trans);
        ui::RectTransform::of(trans)->anchoredPosition = {};
        trans->localRotationZ = 0;
    }
    if (GlowTrans) {
        GlowTrans->setActive(false);
        if (GlowImage) GlowImage->color.a = 1;
        engine::killTweens(GlowTrans);
        // After a hatching the glow is still at scale 12; it shrinks back to 1 while hidden, ready
        // to grow again.
        tween(engine::tweenScale(GlowTrans, 1, 1));
    }
    if (img) img->color = TurtleShopCatalogue::isWorker(pet_id) ? color2 : color1;
    // Far larger than the egg's 150 by 180, so a press anywhere in view counts.
    if (TriggerRectTrans) TriggerRectTrans->sizeDelta = {9999, 9999};
    after(2.5, [this] {
        // A player who has already tapped needs no hint, and one shown during the hatching would
        // cover it.
        if (isDone || which > 0) return;
        tween(ui::tweenAlpha(CG_HintText, 1, 0.5f));
        tween(ui::tweenAlpha(CG_Hand, 1, 0.5f));
        // The hand rises from -100 to 0 as it appears, rests for a second, then lifts to 20 while
        // fading out.
        tween(ui::tweenAnchoredY(RectTrans_Hand, 0, 0.5f)).onComplete([this] {
            tween(ui::tweenAnchoredY(RectTrans_Hand, 20, 0.2f).setDelay(1));
            tween(ui::tweenAlpha(CG_Hand, 0, 0.2f).setDelay(1));
        });
    });
}

void EggScript::onPointerDown(ui::PointerEvent&) { Tap(); }

// A press first clears the hint and holds input for half a second. Once the egg is hatching it
// stops there, so `which` can't pass the last stage and the turtle isn't bought twice.
void EggScript::Tap() {
    auto& tm = TweenManager::get();
    if (CG_Hand) {
        tm.killAll(CG_Hand->node());
        if (RectTrans_Hand) tm.killAll(RectTrans_Hand->node());
        CG_Hand->alpha = 0;
    }
    if (CG_HintText) tween(ui::tweenAlpha(CG_HintText, 0, 0.5f));
    blockFor(0.5f);
    strength = engine::Random::range(1.0f, 1.2f);
    startDirection = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
    if (isDone) return;
    if (trans) {
        engine::killTweens(trans);
        auto* body = ui::RectTransform::of(trans);
        // A shake cut short can leave the body off centre, and the new one would then shake around
        // that spot.
        body->anchoredPosition = {};
        auto shakeOnce = [&tm, body](bool fade) {
            return tm.shake([body] { return engine::Vec3{body->anchoredPosition.x, body->anchoredPosition.y, 0}; },
                            [body](engine::Vec3 v) { body->anchoredPosition = {v.x, v.y}; }, 0.3f, 3, 50, 360, fade)
                .setTarget(body->node())
                .setLink(*body->node());
        };
        engine::Sequence shake = tm.sequence();
        shake.append(shakeOnce(false));
        shake.append(shakeOnce(true));
        tween(shake);
        engine::Sequence wobble = tm.sequence();
        // 0.2 * 0.4 = 0.08 seconds a swing: six swings and a last leg of 0.04 take 0.52 seconds, a
        // little less than the two shakes of 0.3.
        const float step = 0.2f * time_offset;
        for (float a : {8.0f, -7.0f, 5.0f, -4.0f, 3.0f}) wobble.append(engine::tweenLocalRotationZ(trans, a * strength * startDirection, step));
        // The first five swings grow with `strength`, the first reaching 8 to 9.6 degrees; this
        // one stays at 3, and the next leg sets the egg upright.
        wobble.append(engine::tweenLocalRotationZ(trans, -3 * startDirection, step));
        wobble.append(engine::tweenLocalRotationZ(trans, 0, 0.1f * time_offset));
        tween(wobble);
    }
    ++which;
    strength_offset += 1;
    // One clip per stage: egg_crack01 for the first tap, and so on.
    const std::string crack = "egg_crack0" + std::to_string(which);
    SoundService::get().playEffect(crack, 0.8f, 1);
    // With five pictures the fourth tap hatches, and the line below still shows the last picture.
    // The size is cast to int before the subtraction, as an unsigned 0 - 1 would wrap to a huge
    // number.
    if (which >= int(sp.size()) - 1) Hatch();
    if (img && which < int(sp.size())) img->setSprite(sp[size_t(which)]);
}

// Times from here: the glow appears at 0.5 seconds and grows until 1.5, the egg fades from 0.6 to
// 0.9 behind it, and the finale starts at 1.85 while the glow is fading out.
void EggScript::Hatch() {
    isDone = true;
    // Lifted by the finale, once the orchard is back.
    HubService::get().block(true);
    after(0.6, [this] {
        tween(ui::tweenAlpha(EggCG, 0, 0.3f)).onComplete([this] {
            // Bought at about 0.9 seconds, well before the banner reads the result at 1.85 + 2.5 =
            // 4.35. An empty createPet also counts as not bought.
            bought_ = createPet && createPet(pet_id, pet_price);
            if (!bought_)
                engine::Log::tagged(engine::LogLevel::Warning, "Pets",
                                    "the hatched turtle " + std::to_string(pet_id) + " could not be bought; nothing was paid");
            OrchardService::get().refreshCounters();
        });
    });
    after(0.5, [this] {
        if (!GlowTrans) return;
        GlowTrans->setActive(true);
        tween(engine::tweenScale(GlowTrans, kGlowScale, 1));
        tween(ui::tweenAlpha(GlowImage, 0, 0.6f).setDelay(1));
        if (ShadowGO) ShadowGO->setActive(false);
    });
    after(1.85, [this] { Finale(); });
}

// Shows the turtles before the camera draws back, so the orchard is already populated when it
// comes into view. The remaining delays all count from this call.
void EggScript::Finale() {
    if (TurtleManager* manager = TurtleManager::current()) manager->ShowOrHideAllPet(true);
    OrchardService::get().cameraZoomOut();
    after(1.5, [] { SoundService::get().fadeMusic(1, 2); });
    after(2.5, [this] {
        // The banner names the newborn, or says the purchase did not go through.
        HubService::get().showBulletScreen(
            bought_ ? engine::Localization::formatText("{0}{1}", {ObjectInSceenInfo::GetLanguage("恭喜你獲得"),
                                                               ObjectInSceenInfo::GetTurtleText(pet_id)})
                    : engine::Localization::get("Pets/Egg_NotBought"));
    });
    after(2.9, [this] {
        auto& hub = HubService::get();
        hub.showHomeBar(true, true);
        hub.showValues(true);
        hub.showNoSync(true);
        OrchardService::get().showCounters(true);
        // The parent is EggTrans, the node ShowEgg() switches on. It has to be off by then, or
        // onEnable() would not run for the next egg.
        if (node()->parent()) node()->parent()->setActive(false);
        if (onFinished) onFinished();
    });
    after(3.4, [] { HubService::get().block(false); });
}
