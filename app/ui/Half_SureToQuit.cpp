/*
 * Asks whether to leave, with the question in the title and an optional line in the subtitle.
 * start picks the texts by type, pauses a challenge or practice while the question is up, and
 * wires the confirm button to the matching way out. Leaving goes through CourseService, or through
 * HubService when the whole app quits.
 */
#include "app/ui/Half_SureToQuit.h"

#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "app/learning/CourseService.h"
#include "app/ui/HubService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using engine::Handle;
using engine::Localization;
using engine::TweenManager;

engine::Node* Half_SureToQuit::build(engine::Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_SureToQuit", true);
    // The body is hidden, as title and subtitle carry the text here.
    d.body->node()->setActive(false);
    d.root->addComponent<Half_SureToQuit>()->layout = d;
    return d.root;
}

void Half_SureToQuit::start() {
    struct Texts {
        const char *title, *subtitle, *quit, *stay;
    };
    // Indexed directly by type, so the order of the rows matters: row 2 is the end of a practice.
    // A null subtitle means the title stands alone.
    static const Texts rows[] = {
        {"Info/Q_SureLeave", "Info/Info_SureLeave", "Info/True_SureLeave", "Info/False_SureLeave"},
        {"Info/Q_SureEndChalange", nullptr, "Info/Ture_SureEndChalange", "Info/False_SureEndChalange"},
        {"Info/Q_SureEndPractice", nullptr, "Info/True_SureEndPractice", "Info/False_SureEndPractice"},
        {"Info/Q_SureEnd", nullptr, "Info/True_SureEnd", "Info/False_SureEnd"},
    };
    const int t = type();
    // Guards the index into the four rows; any other type leaves the card unfilled and the confirm
    // button without an action.
    if (t < 0 || t > 3) return;
    const Texts& r = rows[t];
    layout.title->setText(Localization::get(r.title));
    layout.subtitle->node()->setActive(r.subtitle != nullptr);
    // Without a subtitle, the title's vertical offset is set to -190 instead.
    if (r.subtitle) layout.subtitle->setText(Localization::get(r.subtitle));
    else layout.title->rectTransform()->anchoredPosition.y = -190;
    layout.yesText->setText(Localization::get(r.quit));
    layout.noText->setText(Localization::get(r.stay));
    for (auto* l : {layout.title, layout.subtitle, layout.yesText, layout.noText}) LocaleFontApplier::ApplyFont(l);
    if (t == 1 || t == 2) {
        CourseService::get().pauseChallenge(true);
        // Added beside the window's own handler on this close button. The challenge resumes 0.2 s
        // after the tap, and the call needs nothing from the dialog, which may be gone later.
        layout.no->onClick.add([] {
            TweenManager::get().delayedCall(0.2f, [] { CourseService::get().pauseChallenge(false); });
        });
    }
    Handle<Half_SureToQuit> self(this);
    // The type is captured by value, so a later opening that sets another type cannot change what
    // this button does.
    layout.yes->onClick.add([self, t] {
        if (!self) return;
        auto* w = self->layout.window;
        switch (t) {
            case 0:
                // Quitting is put off by 0.1 s, so the sound and the closing animation start
                // first.
                TweenManager::get().delayedCall(0.1f, [] { CourseService::get().quitWithoutSaving(); });
                SoundService::get().playEffect("woosh3", 0.2975f);
                w->CloseWindow(false);
                break;
            case 1:
            case 2:
                SoundService::get().playClick();
                CourseService::get().quitChallenge();
                w->CloseWindow(false);
                break;
            // Reached by type 3 alone, as start has turned away values outside 0 to 3. The window
            // is not closed here.
            default: HubService::get().quitApp(); break;
        }
    });
}
