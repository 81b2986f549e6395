/*
 * Runs one single-choice question: Configure loads the question, its options and two callbacks
 * into chips and buttons that already exist, and taps drive the rest. A tap goes through Select,
 * which records the index and swaps the grey Next for the live one, and Submit then hands the
 * chosen option to the callback. The page can be configured again, so chip listeners are added
 * once while button listeners are replaced. While enabled, it also rewrites its texts whenever the
 * language changes.
 */
#include "app/onboarding/StartIntroSurveyQuestionPage.h"

#include "app/sound/SoundService.h"
#include "app/core/GameManager.h"
#include "app/onboarding/OnboardingHooks.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

void StartIntroSurveyQuestionPage::Configure(std::function<std::string()> questionFunction, std::vector<Role> opts,
                                             std::function<void(Role)> submitted, std::function<void()> skipped) {
    Configure(questionFunction ? questionFunction() : std::string(), std::move(opts), std::move(submitted),
              std::move(skipped));
    // Stored after the call above because the string overload clears localizedQuestion; in the
    // other order the question would not follow a language change.
    localizedQuestion = std::move(questionFunction);
}

void StartIntroSurveyQuestionPage::Configure(const std::string& questionText, std::vector<Role> opts,
                                             std::function<void(Role)> submitted, std::function<void()> skipped) {
    localizedQuestion = nullptr;
    if (description) {
        description->setText(questionText);
        LocaleFontApplier::ApplyFont(description);
    }
    options = std::move(opts);
    onSubmitted = std::move(submitted);
    onSkipped = std::move(skipped);
    selectedIndex = -1;
    // The chip listeners carry only an index and read the options at tap time, so one registration
    // serves every later Configure; adding them again would run Select several times per tap.
    // Chips must therefore be in optionToggles before the first call.
    if (!listenersRegistered) {
        listenersRegistered = true;
        engine::Handle<StartIntroSurveyQuestionPage> self(this);
        for (int i = 0; i < int(optionToggles.size()); ++i) {
            WordToggleScript* t = optionToggles[i];
            if (!t || !t->toggle) continue;
            t->toggle->onValueChanged.add([self, i](bool on) {
                if (on && self) self->Select(i);
            });
        }
    }
    ResetOptions();
    if (nextButton) {
        // The old listener is dropped first, or a page configured twice would submit twice on one
        // tap.
        nextButton->onClick.removeAll();
        engine::Handle<StartIntroSurveyQuestionPage> self(this);
        nextButton->onClick.add([self] {
            if (self) self->Submit();
        });
    }
    if (skipButton) {
        skipButton->onClick.removeAll();
        engine::Handle<StartIntroSurveyQuestionPage> self(this);
        skipButton->onClick.add([self] {
            if (self) self->Skip();
        });
    }
    SetNextEnabled(false);
}

// Shows one chip per option and hides the rest: with 8 chips and 5 options, chips 0 to 4 stay
// visible. Options beyond the last chip are not shown.
void StartIntroSurveyQuestionPage::ResetOptions() {
    if (optionContainer) optionContainer->setActive(true);
    for (int i = 0; i < int(optionToggles.size()); ++i) {
        WordToggleScript* t = optionToggles[i];
        if (!t) continue;
        const bool shown = i < int(options.size());
        t->node()->setActive(shown);
        if (t->toggle) {
            t->toggle->setIsOnWithoutNotify(false);
            // Select locks the chosen chip, so a page that is used again has to unlock it here.
            t->toggle->interactable = true;
        }
        t->SetIsOnView(false);
        if (shown && t->toggle_text) {
            t->toggle_text->setText(Constants::GetSurveyTranslation(options[i], GameManager::languageCode));
            LocaleFontApplier::ApplyFont(t->toggle_text);
        }
    }
}

void StartIntroSurveyQuestionPage::SetNextEnabled(bool enabled) {
    if (nextButton) nextButton->node()->setActive(enabled);
    if (nextButtonGrey) nextButtonGrey->setActive(!enabled);
}

void StartIntroSurveyQuestionPage::Select(int index) {
    selectedIndex = index;
    // One pass both releases the old choice and locks the new one: after chip 2 and then chip 5,
    // chip 2 is off and can be tapped again. The toggles change without notifying, so this does
    // not run Select a second time.
    for (int i = 0; i < int(optionToggles.size()) && i < int(options.size()); ++i) {
        WordToggleScript* t = optionToggles[i];
        if (!t || !t->toggle) continue;
        const bool on = i == index;
        t->toggle->setIsOnWithoutNotify(on);
        // The chosen chip cannot be tapped off; another one replaces it.
        t->toggle->interactable = !on;
        t->SetIsOnView(on);
    }
    SetNextEnabled(true);
}

void StartIntroSurveyQuestionPage::Submit() {
    // The index is -1 until a chip is chosen, and a chip without a matching option would lie past
    // the end; neither reaches the callback.
    if (selectedIndex < 0 || selectedIndex >= int(options.size())) return;
    SoundService::get().playClick();
    if (onSubmitted) onSubmitted(options[selectedIndex]);
}

void StartIntroSurveyQuestionPage::Skip() {
    SoundService::get().playClick();
    if (onSkipped) onSkipped();
}

void StartIntroSurveyQuestionPage::RefreshLocalization() {
    // onEnable can come before Configure, when there is nothing to translate yet.
    if (options.empty()) return;
    if (description) {
        if (localizedQuestion) description->setText(localizedQuestion());
        LocaleFontApplier::ApplyFont(description);
    }
    const std::string code = engine::Localization::currentLanguage();
    for (int i = 0; i < int(optionToggles.size()) && i < int(options.size()); ++i)
        if (WordToggleScript* t = optionToggles[i]; t && t->toggle_text) {
            t->toggle_text->setText(Constants::GetSurveyTranslation(options[i], code));
            LocaleFontApplier::ApplyFont(t->toggle_text);
        }
}

void StartIntroSurveyQuestionPage::onEnable() {
    // Language changes are not heard while the page is disabled, so the texts are brought up to
    // date before subscribing.
    RefreshLocalization();
    engine::Handle<StartIntroSurveyQuestionPage> self(this);
    languageSubscription_ = engine::Localization::subscribeLanguageChanged([self](const std::string&) {
        if (self) self->RefreshLocalization();
    });
}

void StartIntroSurveyQuestionPage::onDisable() {
    engine::Localization::unsubscribe(languageSubscription_);
    languageSubscription_ = 0;
}
