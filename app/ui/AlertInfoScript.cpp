/*
 * Builds and runs a tooltip bubble that is reused for each message. Open places it, picks text and
 * colour by type, and starts the rise, the fade-in and a timer that ends in Close; a tap seen by
 * update closes it earlier. Close works in stages on tweens, and isOpen tells the later stages
 * whether Open has been called in the meantime. AlertSignScript ties a button to the shared
 * bubble.
 */
#include "app/ui/AlertInfoScript.h"

#include "app/core/Utilities.h"
#include "app/ui/TextFit.h"
#include "app/ui/UIController.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::Node;
using engine::TweenManager;
namespace ui = engine::ui;

AlertInfoScript* AlertInfoScript::build(Node* parent) {
    Node* root = Node::create("AlertInfo", parent);
    root->setActive(false);
    auto* rt = ui::RectTransform::ensure(root);
    rt->sizeDelta = {0, 0};
    auto* cg = root->addComponent<ui::CanvasGroup>();
    cg->blocksRaycasts = false;  // a tap goes through to what is below, and closes it
    Node* bubble = ui::UiFactory::node(root, "Bubble");
    ui::RectTransform::of(bubble)->sizeDelta = {560, 120};
    ui::Image* tri = ui::UiFactory::image(bubble, "Triangle", engine::Color::white(), {40, 40});
    // Half the bubble's height of 120 downwards; turned by 45 degrees, the square shows a corner
    // as the pointer.
    tri->rectTransform()->anchoredPosition = {0, -60};
    tri->node()->localRotationZ = 45;
    ui::Image* bg = ui::UiFactory::image(bubble, "Bg", engine::Color::white(), {560, 120});
    bg->cornerRadius = 40;
    ui::Label* text = ui::UiFactory::label(bubble, "Text", "", 38, engine::Color(0.15f, 0.15f, 0.15f));
    text->hAlign = ui::HAlign::Center;
    text->vAlign = ui::VAlign::Middle;
    text->rectTransform()->sizeDelta = {520, 110};
    text->node()->addComponent<TextFit>();
    auto* s = root->addComponent<AlertInfoScript>();
    s->Trans_bubble = bubble;
    s->CG_AlertInfoParent = cg;
    s->Image_bg = bg;
    s->Image_triangle = tri;
    s->Text_info = text;
    return s;
}

void AlertInfoScript::Open(Node* anchor, int infoType, int infoData) {
    isOpen = true;
    auto& tm = TweenManager::get();
    // Tweens left from an earlier opening must go first: an old 2 s timer would otherwise close
    // the new message early.
    tm.killAll(Trans_bubble);
    tm.killAll(CG_AlertInfoParent->node());
    if (anchor) placeOver(anchor);
    using engine::Localization;
    // The anchored y where the rise ends: 95, or 90 for type 0.
    float top = 95;
    auto setText = [&](const std::string& t) {
        Text_info->setText(t);
        LocaleFontApplier::ApplyFont(Text_info);
    };
    // Body and pointer are separate images and must share one colour to look like a single shape.
    auto tint = [&](engine::Color c) {
        Image_bg->color = c;
        Image_triangle->color = c;
    };
    switch (infoType) {
        case 0:
            tint(AlertInfoYellowColor);
            setText(Localization::get("Misc/Alert_Wrong"));
            top = 90;
            break;
        case 1:
            tint(AlertInfoYellowColor);
            // A count of 0 selects a text of its own; another value, such as 3, is formatted by
            // FormatQuantity and put into the pattern.
            setText(infoData != 0 ? Localization::format("Misc/Alert_Yellow", Utilities::FormatQuantity(infoData))
                                  : Localization::get("Misc/Alert_YellowRecent"));
            break;
        case 2:
            tint(AlertInfoBlueColor);
            setText(infoData != 0 ? Localization::format("Misc/Alert_Review", Utilities::FormatQuantity(infoData))
                                  : Localization::get("Misc/Alert_ReviewRecent"));
            break;
        // Another type keeps the text and colours of the previous opening, yet the bubble still
        // opens.
        default: break;
    }
    node()->setActive(true);
    // The layout owns a UI node's position: the rise moves its anchored position.
    ui::RectTransform* bubble = ui::RectTransform::of(Trans_bubble);
    bubble->anchoredPosition.y = 70;
    ui::tweenAnchoredY(bubble, top, 0.3f).setEase(Ease::OutBack);
    CG_AlertInfoParent->alpha = 0;
    ui::tweenAlpha(CG_AlertInfoParent, 1, 0.2f);
    // This tween serves as the 2 s timer. It belongs to the bubble's node, so the killAll at the
    // next Open removes it too.
    tween(engine::tweenLocalZ(Trans_bubble, 0, 2)).onComplete([this] { Close(0); });
}

void AlertInfoScript::placeOver(Node* anchor) {
    ui::RectTransform* rt = ui::RectTransform::of(node());
    if (!rt) return;
    const ui::RectTransform* at = ui::RectTransform::of(anchor);
    // A UI anchor is aimed at by the centre of its rectangle, another node by its world position.
    const engine::Vec2 world = at ? at->worldCenter() : anchor->worldPosition().xy();
    const ui::RectTransform* parent = rt->parentTransform();
    const engine::Vec2 target = parent ? parent->worldToLocalPoint(world) : world;
    // Both points are in the parent's space, so their difference is the move needed, whatever the
    // anchors are. With the target at (100, 40) and the pivot at (30, 10), the position shifts by
    // (70, 30).
    rt->anchoredPosition += target - rt->pivotInParent();
}

void AlertInfoScript::Close(float delay) {
    // Cleared before the delay runs out, so update ignores further taps and a flag that is true
    // again later means a new Open.
    isOpen = false;
    // A tween of zero length whose delay does the waiting; the closing itself starts when it
    // completes.
    tween(engine::tweenLocalX(Trans_bubble, 0, 0)).setDelay(delay).onComplete([this] {
        if (isOpen) return;
        ui::tweenAnchoredY(ui::RectTransform::of(Trans_bubble), 100, 0.1f);
        tween(ui::tweenAlpha(CG_AlertInfoParent, 0, 0.1f)).onComplete([this] {
            // Checked once more after the 0.1 s fade, since an Open during it must not have its
            // node switched off.
            if (isOpen) return;
            node()->setActive(false);
            TweenManager::get().killAll(Trans_bubble);
            TweenManager::get().killAll(CG_AlertInfoParent->node());
        });
    });
}

void AlertInfoScript::update() {
    if (!isOpen) return;
    const bool blocked = UIController::me && UIController::me->isBlock();
    if (!blocked && engine::Engine::current().service<engine::Input>().pointerDownThisFrame()) Close(0);
}

void AlertSignScript::start() {
    auto* b = getComponent<ui::Button>();
    if (!b) return;
    // The click handler holds a handle instead of a bare pointer, so it can tell when the sign is
    // gone.
    Handle<AlertSignScript> self(this);
    b->onClick.add([self] {
        if (!self) return;
        TweenManager::get().killAll(self->node());
        // Type 0 shows the fixed warning text and does not read the number, so -1 has no effect.
        if (UIController::me && UIController::me->alertInfoScript) UIController::me->alertInfoScript->Open(self->node(), 0, -1);
    });
}
