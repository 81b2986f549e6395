#include "app/learning/LevelTestWords.h"

#include "app/learning/LevelTestRule.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

void LevelTestWords::Show(const std::vector<WordToggleScript*>& toggles, int level, bool isEffect) {
    for (int i = 0; i < int(toggles.size()); ++i) {
        WordToggleScript* t = toggles[size_t(i)];
        if (!t) continue;
        if (t->toggle) t->toggle->setIsOnWithoutNotify(false);
        t->SetIsOnView(false);
        const std::string word = LevelTestRule::Word(level, i);
        if (isEffect)
            t->Effect(word);
        else if (t->toggle_text)
            t->toggle_text->setText(word);
    }
}

int LevelTestWords::Known(const std::vector<WordToggleScript*>& toggles) {
    int known = 0;
    for (const WordToggleScript* t : toggles) known += t && t->toggle && t->toggle->isOn() ? 1 : 0;
    return known;
}

std::string LevelTestWords::LevelText(int level) {
    const std::string term = LevelTestRule::LevelTerm(level);
    return term.empty() ? std::string("初級") : engine::Localization::get(term);
}

void LevelTestWords::AnnounceRetest(ui::Label* line, int level, float alpha) {
    if (!line) return;
    engine::TweenManager::get().killAll(line->node());
    line->color.a = 0;
    line->setText(engine::Localization::format("Intro/Try", LevelText(level)));
    LocaleFontApplier::ApplyFont(line);
    ui::tweenAlpha(line, alpha, 1).setDelay(0.8f);
}
