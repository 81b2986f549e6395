/*
 * Asks for consent to one of five actions and carries it out on confirm. start turns the type into
 * a question and button texts, then adds a confirm handler that calls the matching service and
 * closes the window. Deleting the account is the exception: its dialog waits for the service's
 * answer and closes only on success.
 */
#include "app/ui/Half_SureToAction.h"

#include "app/ui/HalfWindowScript.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/TextFit.h"
#include "app/ui/UIController.h"
#include "app/cloud/CloudService.h"
#include "app/learning/CourseService.h"
#include "app/pets/PetsService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/RichText.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using engine::Handle;
using engine::Localization;
using engine::TweenManager;

engine::Node* Half_SureToAction::build(engine::Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_SureToAction", true);
    // Built with the stay button; the question goes into the body, so title and subtitle are
    // hidden.
    d.subtitle->node()->setActive(false);
    d.title->node()->setActive(false);
    d.root->addComponent<Half_SureToAction>()->layout = d;
    return d.root;
}

void Half_SureToAction::start() {
    // Copied because type() is shared by all openings: the handler below must act on the question
    // that was shown, even if another caller has set a new type since.
    const int t = type();
    std::string description, yes;
    // Addresses come from the learner or a server: escaped, so they add no tags.
    switch (t) {
        case 0:
            description = Localization::get("Info/Q_MultipleAnswer");
            yes = "Info/A_MultipleAnswer";
            break;
        case 1:
            // The address goes on a second line, in brackets and coloured by the tag around {1}.
            description = Localization::formatText("{0}\n「<color=#00BFDB>{1}</color>」",
                                                   {Localization::get("Info/Q_ConfirmEmail"),
                                                    engine::ui::RichText::escape(SettingsService::get().contactEmail())});
            yes = "Info/A_ConfirmEmail";
            break;
        case 2:
            description = Localization::format("ObjectInScene/你確定要買", PetsService::get().purchaseTurtleName());
            yes = "Info/A_SurePurchase";
            break;
        case 3:
            description = Localization::format("Info/Q_SureDelete", engine::ui::RichText::escape(CloudService::get().loginEmail()));
            yes = "Info/A_SureDelete";
            // Marks the irreversible choice in red, provided that the confirm button has an image
            // on its node.
            if (auto* img = layout.yes->getComponent<engine::ui::Image>()) img->color = color_red;
            break;
        case 4:
            description = Localization::get("Info/Q_AudioQuestion");
            yes = "Info/A_True_AudioQuestion";
            layout.noText->setText(Localization::get("Info/A_False_AudioQuestion"));
            break;
        // An unknown type leaves the card's texts as built and gives the confirm button no action.
        default: return;
    }
    // Type 4 has set its own answer on the stay button above, which this must not overwrite.
    if (t != 4) layout.noText->setText(Localization::get("UI/Cancel"));
    layout.body->setText(description);
    layout.yesText->setText(Localization::get(yes));
    for (auto* l : {layout.body, layout.yesText, layout.noText}) LocaleFontApplier::ApplyFont(l);
    Handle<Half_SureToAction> self(this);
    layout.yes->onClick.add([self, t] {
        // The window stays alive while it animates out, so a second tap in that time has to be
        // turned away or the action would run twice.
        if (!self || self->layout.window->closing()) return;
        SoundService::get().playClick();
        auto* w = self->layout.window;
        switch (t) {
            case 0: CourseService::get().reportChallengeQuestion(); break;
            case 1: SettingsService::get().sendContact(); break;
            // The purchase starts 0.1 s later, while the dialog is on its way out. The lambda
            // captures nothing of the dialog, so it does not matter which of them ends first.
            case 2: TweenManager::get().delayedCall(0.1f, [] { PetsService::get().startTurtlePurchase(); }); break;
            case 3: {
                // The answer can arrive after the window has gone, so the callback holds a handle
                // and checks it. The loading overlay is also looked up anew there, as the hub may
                // have changed or gone while the request ran.
                Handle<HalfWindowScript> win(w);
                if (UIController::me && UIController::me->loadingScript) UIController::me->loadingScript->ShowLoading();
                CloudService::get().deleteAccount([win](bool answered) {
                    auto* busy = UIController::me ? UIController::me->loadingScript : nullptr;
                    if (!answered) {
                        if (busy) busy->ShowError();
                        return;  // the dialog stays for another try
                    }
                    if (busy) busy->CloseSelf();
                    if (win) win->CloseWindow(false);
                });
                // Skips the shared CloseWindow below, since this dialog must stay open until the
                // answer is in.
                return;
            }
            case 4: TweenManager::get().delayedCall(0.3f, [] { CourseService::get().switchToNoListening(); }); break;
        }
        w->CloseWindow(false);
    });
}
