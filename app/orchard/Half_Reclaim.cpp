/*
 * Offers the first-sowing reward in a treasure box with a mascot beside it. build creates every
 * part, with a picture for each scenery, and start picks the orchard's scenery and lets the box
 * spring up. GetFruit stores the reward first, then opens the box, sends the fruit to the counter
 * and swaps Get for Close, which stays hidden until then.
 */
#include "app/orchard/Half_Reclaim.h"

#include "app/sound/SoundService.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/RewardGrant.h"
#include "app/orchard/ValueShowScript.h"
#include "app/orchard/WindowSceneBG.h"
#include "app/core/GameManager.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

engine::Node* Half_Reclaim::build(engine::Node* parent, const std::string& key) {
    auto shell = OrchardUi::halfShell(parent, key, 1100, true);
    auto* r = shell.root->addComponent<Half_Reclaim>();
    r->window_ = shell.window;
    const engine::Color ink(0.3f, 0.22f, 0.12f);
    OrchardUi::centredLabel(shell.panel, "Title", engine::Localization::get("Reclaim/Title"), 64, ink, {0, 440}, 860)->bold = true;
    ui::Label* info = OrchardUi::centredLabel(shell.panel, "Info", engine::Localization::get("Reclaim/Info"), 42, ink, {0, 300}, 860);
    info->wordWrap = true;
    info->rectTransform()->sizeDelta = {860, 150};
    // The orchard's scenery behind the box, so the reward reads as this orchard's.
    r->sceneBG_ = ui::UiFactory::node(shell.panel, "GOs_SceneBG");
    ui::RectTransform::of(r->sceneBG_)->sizeDelta = {340, 340};
    ui::RectTransform::of(r->sceneBG_)->anchoredPosition = {170, 20};
    // The pictures are created in index order, which start relies on to find picture n as child n.
    for (int n = 0; n < WindowSceneBG::kBackgrounds; ++n) {
        ui::Image* picture = ui::UiFactory::image(r->sceneBG_, "SceneBG_" + std::to_string(n), engine::Color::white(), {340, 340});
        picture->setSprite(WindowSceneBG::thumbnail(n));
        picture->raycastTarget = false;
        picture->node()->setActive(false);
    }
    ui::Image* box = ui::UiFactory::image(shell.panel, "Box", engine::Color::white(), {300, 300});
    box->setSprite("orchard/treasure_box");
    box->raycastTarget = false;
    box->rectTransform()->anchoredPosition = {170, 20};
    r->box_ = box->node();
    // The mascot beside the box, cheering when the fruit is taken.
    engine::Node* spot = ui::UiFactory::node(shell.panel, "TurtleSpot");
    ui::RectTransform::of(spot)->sizeDelta = {300, 300};
    ui::RectTransform::of(spot)->anchoredPosition = {-200, 20};
    r->T2D = Turtle2D::createFigure(*spot);
    r->get_ = OrchardUi::button(shell.panel, "Button_GetFruit", "Reclaim/Get", {0, -300});
    r->close_ = OrchardUi::button(shell.panel, "Button_Close", "Reclaim/Close", {0, -440});
    // The window's only close button stays hidden, so the dialog offers Get first.
    r->close_->node()->setActive(false);
    shell.window->closeButtons = {r->close_};
    r->get_->onClick.add([r] { r->GetFruit(); });
    return shell.root;
}

void Half_Reclaim::start() {
    window_->SetBG_close(false, get_->node());
    // A scenery outside the known range, such as -1, falls back to picture 0, so the box still has
    // a background.
    const int shown = GameManager::sceneBG >= 0 && GameManager::sceneBG < WindowSceneBG::kBackgrounds ? GameManager::sceneBG : 0;
    for (int n = 0; n < WindowSceneBG::kBackgrounds; ++n)
        if (engine::Node* p = sceneBG_->child(static_cast<size_t>(n))) p->setActive(n == shown);
    if (T2D) T2D->face()->ShowEyes("none", "none");
    auto* rt = ui::RectTransform::of(box_);
    // Starts 400 below the resting place set in build; the tween's end of 20 must match that y.
    rt->anchoredPosition = {170, -380};
    ui::tweenAnchoredY(rt, 20, 0.5f).setDelay(0.25f).setEase(engine::Ease::OutBack);
}

void Half_Reclaim::GetFruit() {
    if (!get_->interactable) return;
    // Blocks a second tap while the reward is stored and the button fades; a failed store turns it
    // back on so the learner can try again.
    get_->interactable = false;
    if (!RewardGrant::FirstSowing()) {
        get_->interactable = true;
        return;
    }
    if (T2D) {
        T2D->face()->ShowEyes("none", "none");
        if (engine::Animator* a = T2D->T2D_Animator.get()) a->setTrigger("Horray03");
    }
    HubService::get().showValues(true);
    SoundService::get().playEffect("upgrade", 0.8f);
    float flight = 0;
    // With no counter on screen flight stays 0 and Close fades in without waiting.
    if (ValueShowScript::me) {
        flight = ValueShowScript::me->FlyReward(ui::RectTransform::of(box_)->worldCenter(), RewardGrant::kFirstSowingFruit);
        ValueShowScript::me->ShowAddValue(RewardGrant::kFirstSowingFruit);
    }
    // Reached only after the store succeeded, so an open box means the fruit has been kept.
    box_->getComponent<ui::Image>()->setSprite("orchard/treasure_box_open");
    engine::tweenScale(box_, 1.15f, 0.2f).setEase(engine::Ease::OutBack);
    OrchardUi::fadeOut(get_->node(), 0.2f);
    // Close comes once the fruit has landed.
    OrchardUi::fadeIn(close_->node(), 0.3f, flight);
    // The window was given Get in start; now that it fades, Close takes its place.
    window_->SetBG_close(false, close_->node());
}
