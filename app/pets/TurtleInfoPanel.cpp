/*
 * Builds the speech panel and moves it between a hidden and a shown height by tweens on two
 * targets: the canvas group for alpha and the rect transform for height. Reset() gives the
 * starting state and the text, Rise() brings the panel up, and Sink() or Drop() takes it away. The
 * tweens are started through the owner component that the caller passes in.
 */
#include "app/pets/TurtleInfoPanel.h"

#include "app/ui/TextFit.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
namespace ui = engine::ui;

TurtleInfoPanel TurtleInfoPanel::build(engine::Node* parent) {
    TurtleInfoPanel p;
    engine::Node* info = ui::UiFactory::node(parent, "TurtleInfoRectTrans");
    auto* rt = ui::RectTransform::of(info);
    rt->sizeDelta = {380, 200};
    rt->anchoredPosition = {kX, kHidden};
    p.TurtleInfoCG = info->addComponent<ui::CanvasGroup>();
    ui::Image* bubble = ui::UiFactory::image(info, "Bubble", Color::white(), {380, 200});
    bubble->cornerRadius = 60;
    bubble->raycastTarget = false;
    // The text box leaves a margin of 20 at each side and 12 above and below inside the 380 x 200
    // bubble. Size 40 is the upper limit for the automatic sizing.
    p.TurtleInfoText =
        ui::UiFactory::centredLabel(info, "TurtleInfoText", "", 40, Color(0.25f, 0.2f, 0.14f), {0, 0}, {340, 176});
    p.TurtleInfoText->wordWrap = true;
    p.TurtleInfoText->autoSize = true;
    p.TurtleInfoText->maxSize = 40;
    return p;
}

// Running tweens are stopped first; otherwise they would go on writing alpha and height over the
// values set here.
void TurtleInfoPanel::Reset(const std::string& text) {
    Stop();
    TurtleInfoCG->alpha = 0;
    ui::RectTransform::of(TurtleInfoCG->node())->anchoredPosition.y = kHidden;
    TurtleInfoText->setText(text);
    LocaleFontApplier::ApplyFont(TurtleInfoText);
}

// Both tweens wait 1.85 s. The panel then climbs 300 units in 0.35 s and reaches alpha 0.75 at
// 2.45 s after the call.
void TurtleInfoPanel::Rise(const engine::Component& owner) {
    owner.tween(ui::tweenAnchoredY(ui::RectTransform::of(TurtleInfoCG->node()), kShown, 0.35f)).setDelay(1.85f);
    owner.tween(ui::tweenAlpha(TurtleInfoCG, 0.75f, 0.6f)).setDelay(1.85f);
}

void TurtleInfoPanel::Sink(const engine::Component& owner) {
    owner.tween(ui::tweenAnchoredY(ui::RectTransform::of(TurtleInfoCG->node()), kHidden, 0.2f));
    owner.tween(ui::tweenAlpha(TurtleInfoCG, 0, 0.1f));
}

// Stopping first also cancels a Rise() still waiting out its delay, which would otherwise lift the
// panel again.
void TurtleInfoPanel::Drop(const engine::Component& owner) {
    Stop();
    owner.tween(ui::tweenAlpha(TurtleInfoCG, 0, 0.2f));
    owner.tween(ui::tweenAnchoredY(ui::RectTransform::of(TurtleInfoCG->node()), kHidden, 0.4f))
        .setEase(engine::Ease::InBack);
}

void TurtleInfoPanel::Stop() {
    engine::TweenManager::get().killAll(TurtleInfoCG);
    engine::TweenManager::get().killAll(ui::RectTransform::of(TurtleInfoCG->node()));
}
