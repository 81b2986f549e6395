/*
 * Runs the overlay from a small state machine: ShowLoading, ShowError and CloseSelf each ask
 * state_ what to do and return at None. The root group CG fades the whole overlay, while LoadingCG
 * and FailCG cross-fade the spinner and the error panel inside it. The builder leaves the root
 * inactive, so one of the two show calls has to switch it on. The OK button leads to CloseSelf,
 * which switches the root off again once its fade has ended.
 */
#include "app/ui/LoadingScript.h"

#include "app/sound/SoundService.h"
#include "app/ui/effects/Ani_rotate.h"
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

using engine::Color;
using engine::Node;
using engine::TweenManager;
using A = BusyOverlayState::Action;
namespace ui = engine::ui;

LoadingScript* LoadingScript::build(Node* parent) {
    Node* root = Node::create("Loading", parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::Image* dim = ui::UiFactory::image(root, "Dim", Color(0, 0, 0, 0.45f));
    dim->rectTransform()->stretch();  // swallows taps while it shows
    auto* cg = root->addComponent<ui::CanvasGroup>();

    Node* spinner = ui::UiFactory::node(root, "Spinner");
    auto* scg = spinner->addComponent<ui::CanvasGroup>();
    ui::Image* wheel = ui::UiFactory::image(spinner, "Wheel", Color(1, 1, 1, 0.95f), {140, 140});
    wheel->setSprite("hub/Spinner");
    wheel->raycastTarget = false;
    // Turns while the overlay shows; stops with it.
    wheel->node()->addComponent<loadingRotate>();
    ui::Label* wait = ui::UiFactory::label(spinner, "Text", "", 44, Color::white());
    wait->hAlign = ui::HAlign::Center;
    wait->rectTransform()->sizeDelta = {800, 80};
    wait->rectTransform()->anchoredPosition = {0, -140};

    Node* fail = ui::UiFactory::node(root, "Fail");
    auto* fcg = fail->addComponent<ui::CanvasGroup>();
    ui::Image* card = ui::UiFactory::image(fail, "Card", Color(0.98f, 0.97f, 0.93f), {860, 520});
    card->cornerRadius = 48;
    ui::Label* msg = ui::UiFactory::label(fail, "Text", "", 48, Color(0.17f, 0.20f, 0.18f));
    msg->hAlign = ui::HAlign::Center;
    msg->rectTransform()->sizeDelta = {760, 220};
    msg->rectTransform()->anchoredPosition = {0, 80};
    ui::Button* ok = ui::UiFactory::button(fail, "OK_Button", "", {360, 120});
    ui::RectTransform::of(ok->node())->anchoredPosition = {0, -150};
    fail->setActive(false);

    auto* s = root->addComponent<LoadingScript>();
    s->CG = cg;
    s->LoadingGO = spinner;
    s->LoadingCG = scg;
    s->FailGO = fail;
    s->FailCG = fcg;
    s->OKButton = ok;
    return s;
}

// The flag keeps the click from being added twice, since the show methods call this themselves
// when it has not run yet. Without a button nothing is marked as wired, so a later call tries
// again.
void LoadingScript::start() {
    if (wired_ || !OKButton) return;
    wired_ = true;
    engine::Handle<LoadingScript> self(this);
    OKButton->onClick.add([self] {
        SoundService::get().playClick();
        if (self) self->CloseSelf();
    });
}

namespace {
// Called at each show rather than in build, so the labels follow the language in use at that
// moment.
void setTexts(Node* root) {
    if (auto* l = root->find("Spinner/Text")) l->getComponent<ui::Label>()->setText(engine::Localization::get("UI/Loading"));
    if (auto* l = root->find("Fail/Text")) l->getComponent<ui::Label>()->setText(engine::Localization::get("UI/LoadFailed"));
    if (auto* l = root->find("Fail/OK_Button/Text")) l->getComponent<ui::Label>()->setText(engine::Localization::get("UI/OK"));
}
}  // namespace

void LoadingScript::ShowLoading() {
    const A a = state_.show();
    if (a == A::None) return;
    // A close still fading out would go on pulling the alpha to 0 against the fade in below.
    TweenManager::get().killAll(CG->node());
    // The error panel's own fades (its spinner going out) must not finish over the new spinner.
    TweenManager::get().killAll(LoadingCG->node());
    TweenManager::get().killAll(FailCG->node());
    setTexts(node());
    FailGO->setActive(false);
    FailCG->alpha = 0;
    LoadingCG->alpha = 1;
    LoadingGO->setActive(true);
    if (a == A::FadeIn) CG->alpha = 0;  // ShowAgain fades in from where the close left it
    node()->setActive(true);
    if (!wired_) start();
    ui::tweenAlpha(CG, 1, 0.3f);
}

void LoadingScript::showErrorPanel() {
    setTexts(node());
    FailCG->alpha = 0;
    FailGO->setActive(true);
    ui::tweenAlpha(FailCG, 1, 0.3f);
    // The faded spinner goes, so it does not turn unseen while the panel waits.
    tween(ui::tweenAlpha(LoadingCG, 0, 0.3f)).onComplete([this] {
        // ShowLoading may have hidden the panel again during this fade; the spinner then stays on.
        if (FailGO->activeSelf()) LoadingGO->setActive(false);
    });
}

void LoadingScript::ShowError() {
    const A a = state_.showError();
    if (a == A::None) return;
    // This action brings up the whole overlay first, with the spinner at full alpha so that the
    // cross-fade to the panel starts from it. Other actions only fade the panel in over what
    // already shows.
    if (a == A::ShowError) {
        TweenManager::get().killAll(CG->node());
        LoadingCG->alpha = 1;
        LoadingGO->setActive(true);
        // An overlay that is already active keeps its alpha: one caught at 0.4 rises from 0.4 to 1
        // instead of dropping to 0 first.
        if (!node()->activeSelf()) CG->alpha = 0;
        node()->setActive(true);
        if (!wired_) start();
        ui::tweenAlpha(CG, 1, 0.3f);
    }
    showErrorPanel();
}

void LoadingScript::CloseSelf() {
    if (state_.close() == A::None) return;
    TweenManager::get().killAll(CG->node());
    tween(ui::tweenAlpha(CG, 0, 0.2f)).onComplete([this] {
        // The state is asked again when the fade ends, and the root goes inactive only if it
        // answers Deactivate.
        if (state_.fadeOutDone() == A::Deactivate) node()->setActive(false);
    });
}
