/*
 * Builds the download dialog's node tree and redraws it every frame from the dialog state held by
 * the script beside it. The window only reads that state: taps go to the script, and the next
 * lateUpdate shows the page that results. While open it also makes sure that the canvas above it
 * takes input, and on closing it puts back what it changed.
 */
#include "app/sound/DownloadSoundWindow.h"

#include <algorithm>

#include "app/sound/DownloadSoundScript.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/TextFit.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Localization;
using engine::Node;
using engine::Color;
using engine::ui::UiFactory;
using Page = SoundPackDownload::Page;

namespace {
constexpr double kFadeIn = 0.3;

void place(Node* n, float x, float y) { engine::ui::RectTransform::of(n)->anchoredPosition = {x, y}; }

// Relies on the button's label sitting in a child named "Text"; without one it gives null, which
// refreshTexts checks for.
engine::ui::Label* buttonText(engine::ui::Button* b) {
    Node* t = b->node()->find("Text");
    return t ? t->getComponent<engine::ui::Label>() : nullptr;
}
}  // namespace

Node* DownloadSoundWindow::build(Node* parent) {
    Node* root = UiFactory::stretched(parent, kName);
    // Switched off before the components are added, because onEnable draws at once through
    // pointers that are filled only further down.
    root->setActive(false);
    auto* cg = root->addComponent<engine::ui::CanvasGroup>();
    // The backdrop takes the taps meant for the screen below.
    Node* black = UiFactory::stretched(root, "BlackBG");
    black->addComponent<engine::ui::Image>()->color = Color(0, 0, 0, 0.5f);
    // The screen behind, blurred, over the dark; it fades with the window.
    engine::ui::BlurredBackdrop::behind(root, black, 0.8f);
    auto* card = UiFactory::image(root, "Card", Color::white(), {900, 700});
    card->cornerRadius = 40;
    Node* c = card->node();

    auto* w = root->addComponent<DownloadSoundWindow>();
    // On the same node as the window, so when the script deactivates its own node after a success
    // or a close, the pictures go with it.
    w->script = root->addComponent<DownloadSoundScript>();
    w->CG = cg;
    w->CloseButton = UiFactory::iconButton(c, "CloseButton", "words/Close", {90, 90});
    place(w->CloseButton->node(), 380, 280);

    // The confirmation, progress and failure views are siblings on the card, and lateUpdate shows
    // the one that fits the page. CloseButton hangs on the card itself and so stays visible on all
    // of them.
    w->SureToDownloadGO = UiFactory::node(c, "SureToDownload");
    w->TitleTextTMP = UiFactory::label(w->SureToDownloadGO, "Title", "", 44);
    HalfDialogLayout::styleText(w->TitleTextTMP, true);
    engine::ui::RectTransform::of(w->TitleTextTMP->node())->sizeDelta = {760, 260};
    place(w->TitleTextTMP->node(), 0, 110);
    w->DownloadButton = UiFactory::button(w->SureToDownloadGO, "DownloadButton", "");
    place(w->DownloadButton->node(), 170, -200);
    w->CancelButton = UiFactory::button(w->SureToDownloadGO, "CancelButton", "", {300, 110}, Color(0.7f, 0.7f, 0.7f));
    place(w->CancelButton->node(), -170, -200);

    w->DownloadingGO = UiFactory::node(c, "Downloading");
    w->DownloadingText = UiFactory::label(w->DownloadingGO, "DownloadingText", "", 40);
    place(w->DownloadingText->node(), 0, 150);
    auto* track = UiFactory::image(w->DownloadingGO, "ProgressGO", Color(0.9f, 0.9f, 0.9f), {700, 40});
    // A child of the grey track and of the same size; lateUpdate hides the pair by switching off
    // this image's parent.
    w->ProgressImage = UiFactory::image(track->node(), "ProgressImage", Color(0.30f, 0.62f, 0.36f), {700, 40});
    w->ProgressImage->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    w->ProgressImage->fillAmount = 0;
    w->PercentageText = UiFactory::label(w->DownloadingGO, "PercentageText", "", 60);
    place(w->PercentageText->node(), 0, -90);
    w->QuickRotateGO = UiFactory::image(w->DownloadingGO, "QuickRotate", Color(0.30f, 0.62f, 0.36f), {60, 60})->node();
    place(w->QuickRotateGO, 0, 60);
    // Sits inside the progress view, so that view has to stay active on the done page too. A
    // radius of 80 on a 160 square makes it round.
    w->DoneTrans = UiFactory::image(w->DownloadingGO, "DoneTrans", Color(0.30f, 0.62f, 0.36f), {160, 160})->node();
    w->DoneTrans->getComponent<engine::ui::Image>()->cornerRadius = 80;

    w->FailGO = UiFactory::node(c, "Fail");
    auto* failText = UiFactory::label(w->FailGO, "FailText", "", 44);
    place(failText->node(), 0, 80);
    w->FailCloseButton = UiFactory::button(w->FailGO, "FailCloseButton", "");
    place(w->FailCloseButton->node(), 0, -200);

    // The handlers capture the script, which lives on the root above these buttons.
    DownloadSoundScript* s = w->script;
    w->DownloadButton->onClick.add([s] { s->OnDownloadButton(); });
    w->CancelButton->onClick.add([s] { s->OnCloseButton(true); });
    w->CloseButton->onClick.add([s] { s->OnCloseButton(true); });
    w->FailCloseButton->onClick.add([s] { s->OnCloseButton(false); });
    return root;
}

// Runs at each activation rather than once in build, so a language changed in between shows at the
// next opening. The title and the progress label are not set here; they come from the dialog state
// every frame.
void DownloadSoundWindow::refreshTexts() {
    if (auto* l = buttonText(DownloadButton)) l->setText(Localization::get("Misc/Download_Button"));
    if (auto* l = buttonText(CancelButton)) l->setText(Localization::get("UI/Cancel"));
    if (auto* l = buttonText(FailCloseButton)) l->setText(Localization::get("UI/Close"));
    if (Node* f = FailGO->find("FailText"))
        f->getComponent<engine::ui::Label>()->setText(Localization::get("Misc/Download_Failed"));
}

void DownloadSoundWindow::onEnable() {
    // Over an activity window the main canvas (the one the dialog lives on)
    // is deaf; the dialog needs it.
    isTA_ = false;
    // The search starts at the parent, and a root without one leaves the canvas null, which both
    // users of it check.
    canvas_ = node()->parent() ? node()->parent()->getComponentInParent<engine::ui::Canvas>() : nullptr;
    if (engine::ui::Canvas* c = canvas_.get(); c && !c->inputEnabled) {
        c->inputEnabled = true;
        // Set only when this opening switched the input on. A canvas that was already listening is
        // therefore left alone by onDisable.
        isTA_ = true;
    }
    shownSeconds_ = 0;
    refreshTexts();
    // Draws at once, after the time is reset; otherwise the window could show for a moment with
    // the full alpha left from its last opening.
    lateUpdate();
}

void DownloadSoundWindow::onDisable() {
    if (engine::ui::Canvas* c = canvas_.get(); isTA_ && c) c->inputEnabled = false;
    isTA_ = false;
}

void DownloadSoundWindow::lateUpdate() {
    if (!script) return;
    const SoundPackDownload& d = script->dialog();
    shownSeconds_ += engine::Engine::current().time().deltaTime;
    // Rises evenly and stops at 1: after 0.15 s of the 0.3 s the window is half opaque.
    CG->alpha = float(std::min(1.0, shownSeconds_ / kFadeIn));
    const Page page = d.page();
    SureToDownloadGO->setActive(page == Page::Confirm);
    // The done page keeps this view for its label and the mark; the bar, percentage and spinner
    // are switched off separately below.
    DownloadingGO->setActive(page == Page::Progress || page == Page::Done);
    FailGO->setActive(page == Page::Failed);
    TitleTextTMP->setText(d.title());
    DownloadingText->setText(d.progressLabel());
    LocaleFontApplier::ApplyFont(TitleTextTMP);
    LocaleFontApplier::ApplyFont(DownloadingText);
    ProgressImage->fillAmount = d.progress();
    PercentageText->setText(d.percentText());
    const bool done = page == Page::Done;
    // The parent is the track, so bar and background disappear together.
    ProgressImage->node()->parent()->setActive(!done);
    PercentageText->node()->setActive(!done);
    QuickRotateGO->setActive(!done && d.spinnerVisible());
    // One full turn per second whatever the frame rate: a frame of 0.02 s turns it by 7.2 degrees.
    QuickRotateGO->localRotationZ -= 360.0f * float(engine::Engine::current().time().deltaTime);
    DoneTrans->setActive(done);
    // The done mark pops in over 0.4 s with a slight overshoot.
    doneSeconds_ = done ? doneSeconds_ + engine::Engine::current().time().deltaTime : 0;
    // The time is capped before the easing: 0.1 s gives 0.25, and from 0.4 s on the input stays 1
    // and the mark rests at its final size.
    const float pop = EaseUtility::EasedLerp(0, 1, float(std::min(1.0, doneSeconds_ / 0.4)), EaseStyle::BackEaseOut);
    DoneTrans->localScale = {pop, pop, 1};
}
