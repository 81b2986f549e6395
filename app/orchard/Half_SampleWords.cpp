/*
 * Builds a half-height window with a title and two text columns, all created empty. The words come
 * from WindowMapScript's static strings, read again each time the component is enabled, so those
 * strings must be set before the window is shown.
 */
#include "app/orchard/Half_SampleWords.h"

#include "app/orchard/OrchardUi.h"
#include "app/orchard/WindowMapScript.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

engine::Node* Half_SampleWords::build(engine::Node* parent, const std::string& key) {
    auto shell = OrchardUi::halfShell(parent, key, 1150, false);
    auto* h = shell.root->addComponent<Half_SampleWords>();
    const engine::Color ink(0.3f, 0.22f, 0.12f);
    h->TitleText = OrchardUi::centredLabel(shell.panel, "TitleText", "", 60, ink, {0, 470}, 860);
    h->TitleText->bold = true;
    // Both columns are 420 wide and centred 220 either side of the middle, so they span -430 to
    // -10 and 10 to 430: a gap of 20, together as wide as the 860 title.
    auto column = [&](const char* name, float x) {
        ui::Label* l = OrchardUi::centredLabel(shell.panel, name, "", 46, ink, {x, 60}, 420);
        l->wordWrap = true;
        l->vAlign = ui::VAlign::Top;
        l->rectTransform()->sizeDelta = {420, 640};
        return l;
    };
    h->LeftText = column("LeftText", -220);
    h->RightText = column("RightText", 220);
    shell.window->closeButtons = {OrchardUi::button(shell.panel, "Button_Close", "UI/Close", {0, -460})};
    return shell.root;
}

void Half_SampleWords::onEnable() {
    TitleText->setText(WindowMapScript::titleString());
    LeftText->setText(WindowMapScript::leftString());
    RightText->setText(WindowMapScript::rightString());
}
