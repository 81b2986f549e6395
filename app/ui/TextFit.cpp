#include "app/ui/TextFit.h"

#include "app/ui/LineStartRule.h"
#include "engine/ui/Label.h"

void TextFit::awake() {
    if (auto* l = getComponent<engine::ui::Label>()) l->lineStartRule = LineStartRule::rule();
}

void LocaleFontApplier::ApplyFont(engine::ui::Label* label) {
    if (!label) return;
    label->language.clear();
}
