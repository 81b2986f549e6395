/*
 * Builds the node tree of a dialog and hands back pointers to its parts, so the caller can fill in
 * the texts and button actions. build makes a tappable backdrop and a bottom panel holding a card,
 * three labels and one or two buttons, then wires a HalfWindowScript to them. Labels and buttons
 * start without text, and the root is left inactive for the caller to show.
 */
#include "app/ui/HalfDialogLayout.h"

#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {
ui::Label* text(Node* parent, const char* name, float size, float y, float h, bool bold) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, Color(0.17f, 0.20f, 0.18f));
    HalfDialogLayout::styleText(l, bold);
    auto* rt = l->rectTransform();
    // Hung from the panel's top edge: y places the label's top, and -120 in width leaves 60 free
    // at either side. The title thus fills 90 to 200 below the edge and the subtitle 210 to 300.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = {-120, h};
    return l;
}
}  // namespace

void HalfDialogLayout::styleText(ui::Label* l, bool title) {
    if (!l) return;
    l->color = Color(0.17f, 0.20f, 0.18f);
    l->bold = title;
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    // Added once, so a label can be styled again without gaining a second TextFit.
    if (!l->node()->getComponent<TextFit>()) l->node()->addComponent<TextFit>();
}

HalfDialogLayout HalfDialogLayout::build(Node* parent, const std::string& name, bool withNo) {
    HalfDialogLayout d;
    d.root = Node::create(name, parent);
    d.root->setActive(false);
    ui::RectTransform::ensure(d.root)->stretch();
    ui::Image* black = ui::UiFactory::image(d.root, "BlackBG", Color(0, 0, 0, 0));
    black->rectTransform()->stretch();
    ui::Button* blackButton = black->node()->addComponent<ui::Button>();
    Node* panel = ui::UiFactory::node(d.root, "Window");
    auto* prt = ui::RectTransform::of(panel);
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 0};
    prt->pivot = {0.5f, 0};
    // Leaves 30 free at either side of the screen-wide root.
    prt->sizeDelta = {-60, 1000};
    prt->anchoredPosition = {0, 40};
    auto* cg = panel->addComponent<ui::CanvasGroup>();
    ui::Image* card = ui::UiFactory::image(panel, "Card", Color(0.98f, 0.97f, 0.93f));
    card->rectTransform()->stretch();
    card->cornerRadius = 48;
    d.title = text(panel, "Title", 62, -90, 110, true);
    d.subtitle = text(panel, "SubTitle", 42, -210, 90, false);
    d.body = text(panel, "Body", 44, -320, 420, false);
    d.yes = ui::UiFactory::button(panel, "Yes_Button", "", {420, 130}, Color(0.30f, 0.62f, 0.36f));
    // The factory's button carries its label on a child named Text.
    d.yesText = d.yes->node()->find("Text")->getComponent<ui::Label>();
    auto place = [](ui::Button* b, float x) {
        auto* rt = ui::RectTransform::of(b->node());
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {x, 80};
    };
    auto* w = d.root->addComponent<HalfWindowScript>();
    w->blackImage = black;
    w->addBlurredBackdrop();
    w->blackBGButton = blackButton;
    w->CG = cg;
    w->WindowTrans = panel;
    if (withNo) {
        d.no = ui::UiFactory::button(panel, "No_Button", "", {420, 130}, Color(0.72f, 0.72f, 0.70f));
        d.noText = d.no->node()->find("Text")->getComponent<ui::Label>();
        // Centres at -230 and 230 with widths of 420 leave a gap of 40 between the buttons.
        place(d.no, -230);
        place(d.yes, 230);
        // Yes is not in this list, so its action is the caller's to attach.
        w->closeButtons = {d.no};
    } else {
        place(d.yes, 0);
    }
    d.window = w;
    return d;
}
