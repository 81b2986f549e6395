/*
 * Shows a small dialog that explains either seeds or fruit. build lays out an icon, a title and a
 * description without content, and start fills them according to isSeed, so the opener has to set
 * that flag before start runs; a later change does not alter an open dialog.
 */
#include "app/orchard/Half_Info_SeedAndFruit.h"

#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/PlotScript.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

engine::Node* Half_Info_SeedAndFruit::build(engine::Node* parent, const std::string& key) {
    auto shell = OrchardUi::halfShell(parent, key, 900, false);
    auto* h = shell.root->addComponent<Half_Info_SeedAndFruit>();
    const engine::Color ink(0.3f, 0.22f, 0.12f);
    h->icon_ = ui::UiFactory::image(shell.panel, "Icon", engine::Color::white(), {180, 180});
    h->icon_->raycastTarget = false;
    h->icon_->rectTransform()->anchoredPosition = {0, 280};
    h->title_ = OrchardUi::centredLabel(shell.panel, "Title", "", 60, ink, {0, 130}, 860);
    h->title_->bold = true;
    h->description_ = OrchardUi::centredLabel(shell.panel, "Description", "", 40, ink, {0, -40}, 840);
    h->description_->wordWrap = true;
    h->description_->rectTransform()->sizeDelta = {840, 220};
    // The only button does nothing but close, so it gets no handler of its own here.
    shell.window->closeButtons = {OrchardUi::button(shell.panel, "Close_Button", "CheckIn/Done", {0, -320})};
    return shell.root;
}

void Half_Info_SeedAndFruit::start() {
    if (isSeed()) {
        icon_->setSprite("orchard/seed");
        title_->setText(engine::Localization::get("Misc/Ttile_Seed"));
        description_->setText(engine::Localization::get("Misc/Info_Seed"));
    } else {
        // The fruit picture follows Data_Plot::orchard_id, while the seed picture is the same for
        // all orchards.
        icon_->setSprite(PlotScript::fruitSprite(Data_Plot::orchard_id));
        title_->setText(engine::Localization::get("Misc/Title_Fruit"));
        description_->setText(engine::Localization::get("Misc/Info_Fruit"));
    }
}
