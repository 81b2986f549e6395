/*
 * Keeps labels in step with the interface language: bind records a label with its term, and
 * relocalise rewrites them on enabling and on each language change while enabled. Labels are held
 * by handle, so destroyed ones are skipped.
 */
#include "app/settings/TermLabels.h"

#include "app/ui/TextFit.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Label.h"

void TermLabels::bind(engine::ui::Label* label, const std::string& term) {
    if (!label) return;
    label->setText(engine::Localization::get(term));
    LocaleFontApplier::ApplyFont(label);
    // Binding a label again replaces its term, so the list holds no label twice.
    for (auto& [l, t] : terms_)
        if (l.get() == label) {
            t = term;
            return;
        }
    terms_.emplace_back(engine::Handle<engine::ui::Label>(label), term);
}

void TermLabels::relocalise() {
    for (auto& [l, t] : terms_)
        if (l) {
            l->setText(engine::Localization::get(t));
            LocaleFontApplier::ApplyFont(l.get());
        }
    if (onRelocalised) onRelocalised();
}

void TermLabels::onEnable() {
    // A change while the screen was hidden is caught up when it shows again.
    relocalise();
    engine::Handle<TermLabels> self(this);
    subscription_ = engine::Localization::subscribeLanguageChanged([self](const std::string&) {
        if (self) self->relocalise();
    });
}

void TermLabels::onDisable() {
    if (subscription_) engine::Localization::unsubscribe(subscription_);
    // 0 stands for no subscription.
    subscription_ = 0;
}
