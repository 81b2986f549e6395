/*
 * Builds the about page as three cards, for the app, its partner and its developer, and picks the
 * logos that suit the interface language. The first two cards hold a Chinese and an English logo
 * laid over each other, and ShowLogos() leaves one of each pair active. It runs from start() for
 * the first display and from the TermLabels callback after a language change. Texts are bound to
 * terms, not set here.
 */
#include "app/settings/AboutUsScript.h"

#include "app/settings/RightPanelLayout.h"
#include "app/settings/SettingsLook.h"
#include "app/settings/TermLabels.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

namespace {
// A logo: the emblem over the name, in one of its variants.
Node* logo(Node* card, const char* name, const char* emblem, TermLabels* terms, const char* nameTerm, float emblemSize) {
    Node* n = UiFactory::node(card, name);
    RectTransform::of(n)->stretch(0, 0, 0, 90);
    SettingsLook::picture(n, "Emblem", emblem, {emblemSize, emblemSize}, {0, 60});
    Label* l = SettingsLook::line(n, "Name", 60, 0, 90, SettingsLook::kInk);
    // The name is re-anchored to span the bottom edge of the logo, 30 units up, so it stays under
    // the emblem at either emblem size.
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 30};
    l->bold = true;
    terms->bind(l, nameTerm);
    return n;
}
}  // namespace

Node* AboutUsScript::build(Node* parent) {
    RightPanelLayout p = RightPanelLayout::build(parent, "aboutus");
    auto* page = p.root->addComponent<AboutUsScript>();
    auto* terms = p.root->addComponent<TermLabels>();
    terms->bind(p.title, "UI/Window_aboutus");

    Image* app = SettingsLook::card(p.body, "App", 40, 820);
    Node* appLogo = UiFactory::node(app->node(), "Logo");
    RectTransform::of(appLogo)->stretch(0, 240, 0, 0);
    page->quillamo_cn = logo(appLogo, "quillamo_cn", "settings/Emblem_Quillamo", terms, "AboutUs/Name_Quillamo_cn", 320);
    page->quillamo_en = logo(appLogo, "quillamo_en", "settings/Emblem_Quillamo", terms, "AboutUs/Name_Quillamo_en", 320);
    Label* text = SettingsLook::line(app->node(), "Text", 42, 600, 200, SettingsLook::kMuted);
    terms->bind(text, "AboutUs/Text");

    // The cards' offsets are chained by hand with gaps of 40: 40 + 820 + 40 = 900, then 900 + 560
    // + 40 = 1500. Changing one height means moving the cards after it.
    Image* partner = SettingsLook::card(p.body, "Partner", 900, 560);
    terms->bind(SettingsLook::line(partner->node(), "Caption", 40, 20, 70, SettingsLook::kMuted), "AboutUs/Partner");
    page->brinmoor_cn = logo(partner->node(), "brinmoor_cn", "settings/Emblem_Brinmoor", terms, "AboutUs/Name_Brinmoor_cn", 240);
    page->brinmoor_en = logo(partner->node(), "brinmoor_en", "settings/Emblem_Brinmoor", terms, "AboutUs/Name_Brinmoor_en", 240);

    Image* studio = SettingsLook::card(p.body, "Developer", 1500, 560);
    terms->bind(SettingsLook::line(studio->node(), "Caption", 40, 20, 70, SettingsLook::kMuted), "AboutUs/Developer");
    page->orvanta_en = logo(studio->node(), "orvanta_en", "settings/Emblem_Orvanta", terms, "AboutUs/Name_Orvanta_en", 240);
    engine::Handle<AboutUsScript> self(page);
    // The callback is held by another component, so it reaches the page through a handle and does
    // nothing once that handle is empty.
    terms->onRelocalised = [self] {
        if (self) self->ShowLogos(engine::Localization::currentLanguage());
    };
    return p.root;
}

void AboutUsScript::ShowLogos(const std::string& code) {
    // Both Chinese codes share one set of logos; any other code, such as "ja" or "ko", gets the
    // English set. The developer has a single logo, shown for every language.
    const bool chinese = code == "zh" || code == "zh-TW";
    quillamo_cn->setActive(chinese);
    quillamo_en->setActive(!chinese);
    brinmoor_cn->setActive(chinese);
    brinmoor_en->setActive(!chinese);
    orvanta_en->setActive(true);
}

void AboutUsScript::start() { ShowLogos(engine::Localization::currentLanguage()); }
