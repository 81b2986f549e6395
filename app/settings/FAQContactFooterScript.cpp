/*
 * Builds the closing row of the help list: two alternative messages laid over the same spot, with
 * a contact button beneath them. build creates the nodes and leaves the no-answer message showing,
 * but the button does nothing until Init attaches its handler. SetNoSearch can be called at any
 * time after build to swap the messages.
 */
#include "app/settings/FAQContactFooterScript.h"

#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/words/WordsUi.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using L = engine::Localization;

namespace {
Node* message(Node* parent, const std::string& name, const std::string& sprite, const std::string& text, float width) {
    Node* n = ui::UiFactory::node(parent, name);
    WordsUi::atTop(n, 20, {width, 240});
    ui::Image* art = ui::UiFactory::image(n, "Art", Color::white(), {150, 150});
    art->setSprite(sprite);
    art->raycastTarget = false;
    WordsUi::atTop(art->node(), 0, {150, 150});
    ui::Label* l = WordsUi::topLabel(n, "Text", text, 40, WordsUi::kMuted, 160, {width - 80, 80});
    LocaleFontApplier::ApplyFont(l);
    return n;
}
}  // namespace

Node* FAQContactFooterScript::build(Node* parent, float width) {
    Node* root = ui::UiFactory::node(parent, kTemplate);
    ui::RectTransform::of(root)->sizeDelta = {width, kHeight};
    auto* f = root->addComponent<FAQContactFooterScript>();
    f->noAnswer = message(root, "NoAnswer", "help/Question", L::get("FAQ/Footer_NoAnswer"), width);
    f->noSearch = message(root, "NoSearch", "words/NoResult", L::get("FAQ/Footer_NoSearch"), width);
    ui::Button* b = ui::UiFactory::button(root, "ContactButton", L::get("FAQ/Footer_Contact"), {620, 130}, WordsUi::kLeaf);
    b->node()->getComponent<ui::Image>()->cornerRadius = 65;
    // The messages fill 20 to 260, so 290 leaves a gap of 30, and the button ends at 420 within
    // the row's 460.
    WordsUi::atTop(b->node(), 290, {620, 130});
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->color = Color::white();
        l->bold = true;
        l->fontSize = 46;
        LocaleFontApplier::ApplyFont(l);
    }
    f->contactButton = b;
    f->SetNoSearch(false);
    return root;
}

void FAQContactFooterScript::Init() {
    // Handlers add up, so without this guard a second call would make one tap click twice and open
    // the form twice.
    if (initialised_) return;
    initialised_ = true;
    contactButton->onClick.add([] {
        SoundService::get().playClick();
        HubService::get().openRight("contactus");
    });
}

void FAQContactFooterScript::SetNoSearch(bool isNoSearch) {
    // Both nodes are set on each call, so exactly one message is active whatever was showing
    // before.
    noSearch->setActive(isNoSearch);
    noAnswer->setActive(!isNoSearch);
}
