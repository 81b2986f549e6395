#include "app/ui/TextFit.h"

#include "app/ui/LineStartRule.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Label.h"

void TextFit::awake() {
    if (auto* l = getComponent<engine::ui::Label>()) l->lineStartRule = LineStartRule::rule();
}

void LocaleFontApplier::ApplyFont(engine::ui::Label* label) {
    if (!label) return;
    label->language.clear();
    // A label pinned to a face is moved to the current language's face
    // through the font's term (its name), when that term exists.
    if (label->font.empty()) return;
    using engine::Localization;
    const std::string lang = Localization::currentLanguage();
    if (!Localization::isLanguage(lang) || !Localization::has(label->font)) return;
    const std::string face = Localization::get(label->font, lang);
    if (!face.empty() && face != label->font) label->font = face;
}
