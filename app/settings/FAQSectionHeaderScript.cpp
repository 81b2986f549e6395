/*
 * Builds one title row for the help list and fills in its text. The static build makes the row's
 * nodes and stores the label in titleText, which SetTitle then writes through without a null
 * check, so a row needs build, or a label set by hand, before its first title.
 */
#include "app/settings/FAQSectionHeaderScript.h"

#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

engine::Node* FAQSectionHeaderScript::build(engine::Node* parent, float width) {
    engine::Node* root = ui::UiFactory::node(parent, kTemplate);
    ui::RectTransform::of(root)->sizeDelta = {width, kHeight};
    auto* h = root->addComponent<FAQSectionHeaderScript>();
    ui::Image* mark = ui::UiFactory::image(root, "Mark", engine::Color(0.30f, 0.62f, 0.36f), {14, 56});
    // Half the bar's width of 14, so its ends are fully round.
    mark->cornerRadius = 7;
    mark->raycastTarget = false;
    mark->rectTransform()->setAnchors({0, 0}, {0, 0});
    mark->rectTransform()->anchoredPosition = {24, 50};
    h->titleText = ui::UiFactory::label(root, "TitleText", "", 50, engine::Color(0.25f, 0.2f, 0.14f));
    h->titleText->rectTransform()->stretch(56, 10, 20, 30);
    h->titleText->bold = true;
    h->titleText->vAlign = ui::VAlign::Middle;
    h->titleText->raycastTarget = false;
    return root;
}

void FAQSectionHeaderScript::SetTitle(const std::string& title) {
    titleText->setText(title);
    LocaleFontApplier::ApplyFont(titleText);
}
