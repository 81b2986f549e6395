/*
 * Builds one calendar day cell and switches its look. The cell holds four markers, of which
 * SetStatus shows at most one, and a hidden overlay in which a raindrop falls and a checked-in
 * disc fades in. Activating the overlay is what starts the animation. SetStatus hides the overlay
 * and PlayReclaimAnimation copies the number it has set, so a repair must set the status first and
 * play afterwards.
 */
#include "app/settings/Date_Status_Script.h"

#include "app/settings/ProfileLook.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Node;
namespace ui = engine::ui;

namespace {

// The rain falls on the day, then the day shows checked in.
class ReclaimDrop : public engine::Component {
public:
    ui::RectTransform* drop = nullptr;
    ui::CanvasGroup* mended = nullptr;
    void onEnable() override {
        // build fills both pointers after adding the component, so an enable before that has
        // nothing to move.
        if (!drop || !mended) return;
        // The start values are set at each enable, so a replay begins with the drop high and the
        // disc unseen, wherever the last run ended.
        drop->anchoredPosition = {0, 150};
        mended->alpha = 0;
        tween(ui::tweenAnchoredY(drop, 10, 0.9f)).setEase(engine::Ease::InQuad);
        // The delay equals the length of the fall: the drop lands at 0.9 seconds and the disc is
        // full at 1.5.
        tween(ui::tweenAlpha(mended, 1, 0.6f)).setDelay(0.9f);
    }
    std::string typeName() const override { return "ReclaimDrop"; }
};

Node* marker(Node* cell, const char* name, Color fill, const char* sprite) {
    ui::Image* m = ui::UiFactory::image(cell, name, fill, {100, 100});
    // Half of the 100 side, which makes the square a disc.
    m->cornerRadius = 50;
    m->raycastTarget = false;
    if (sprite) {
        // The picture is a child of its own, so the disc keeps its fill colour behind it.
        ui::Image* s = ui::UiFactory::image(m->node(), "Sign", Color::white(), {100, 100});
        s->setSprite(sprite);
        s->raycastTarget = false;
    }
    return m->node();
}

}  // namespace

Date_Status_Script* Date_Status_Script::build(Node* parent, const std::string& name) {
    Node* cell = ui::UiFactory::node(parent, name);
    ui::RectTransform::ensure(cell)->sizeDelta = {kWidth, kHeight};
    auto* s = cell->addComponent<Date_Status_Script>();
    s->NotYetGO = marker(cell, "NotYet", Color(0, 0, 0, 0), nullptr);
    s->YesGO = marker(cell, "Yes", ProfileLook::kLeaf, nullptr);
    s->NoGO = marker(cell, "No", Color(0.92f, 0.92f, 0.90f), nullptr);
    s->NoYesterdayGO = marker(cell, "NoYesterday", Color(1.0f, 0.90f, 0.86f), "orchard/raindrop");
    s->dateText = ui::UiFactory::centredLabel(cell, "DateText", "", 46, ProfileLook::kInk, {0, 0}, {kWidth, kHeight});
    s->dateText->bold = true;
    Node* anim = ui::UiFactory::node(cell, "ReclaimAnimation");
    // Hidden until a repair plays it.
    anim->setActive(false);
    ui::RectTransform::ensure(anim)->stretch();
    auto* group = anim->addComponent<ui::CanvasGroup>();
    group->blocksRaycasts = false;
    Node* mended = marker(anim, "Mended", ProfileLook::kLeaf, nullptr);
    auto* mendedGroup = mended->addComponent<ui::CanvasGroup>();
    // The overlay needs its own number, since the mended disc covers the cell's. As a child of the
    // disc it fades in with it.
    s->dateTextAnimation = ui::UiFactory::centredLabel(mended, "DateText", "", 46, Color::white(), {0, 0}, {kWidth, kHeight});
    s->dateTextAnimation->bold = true;
    ui::Image* drop = ui::UiFactory::image(anim, "Drop", Color::white(), {70, 70});
    drop->setSprite("orchard/raindrop");
    drop->raycastTarget = false;
    auto* fx = anim->addComponent<ReclaimDrop>();
    fx->drop = drop->rectTransform();
    fx->mended = mendedGroup;
    s->reclaimAnimation = anim;
    return s;
}

void Date_Status_Script::SetStatus(int status, const std::string& text) {
    node()->setActive(true);
    // Everything is hidden first, so a cell can be given a new state without knowing its old one.
    for (Node* n : {NotYetGO, YesGO, NoGO, NoYesterdayGO})
        if (n) n->setActive(false);
    // Without this, a cell reused for another day would keep the mended disc over its new state.
    if (reclaimAnimation) reclaimAnimation->setActive(false);
    dateText->setText(text);
    struct Look {
        Node* marker;
        Color color;
    };
    // Starts from the present colour, which the padding case leaves untouched.
    Look look{nullptr, dateText->color};
    switch (status) {
        case 0: look = {NotYetGO, Color(0, 0, 0, 0.2f)}; break;
        case 1: look = {YesGO, Color(1, 1, 1, 1)}; break;
        case 2: look = {NoGO, Color(0.5f, 0.5f, 0.5f, 0.5f)}; break;
        case 3: look = {NoYesterdayGO, Color(0.99607843f, 0.49411765f, 0.39607844f, 1)}; break;
        default: return;  // padding: no marker, the colour kept
    }
    if (look.marker) look.marker->setActive(true);
    dateText->color = look.color;
}

void Date_Status_Script::PlayReclaimAnimation() {
    // Copied at play time, because SetStatus writes only the cell's own number.
    dateTextAnimation->setText(dateText->text);
    if (reclaimAnimation) {
        // Off and on again, so onEnable runs and the animation restarts even if the overlay was
        // already active.
        reclaimAnimation->setActive(false);
        reclaimAnimation->setActive(true);
    }
}
