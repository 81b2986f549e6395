/*
 * Runs the sheet's slides and turns drags and taps on its handle into a close. Activation starts
 * the opening in onEnable; Close plays the reverse and deactivates the node at the end. Both hold
 * one count of the hub's blocker while they move, and moving_ records that count, so code that
 * releases it must check and clear the flag. The handle writes the same anchored position while
 * dragged and asks for the close through DoClose, which goes to closeAction or else to the hub.
 */
#include "app/ui/DownBubbleScript.h"

#include "app/ui/SheetDragRule.h"
#include "app/ui/UIController.h"
#include "app/orchard/OrchardService.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::Node;
using engine::TweenManager;
namespace ui = engine::ui;

DownBubbleScript* DownBubbleScript::build(Node* parent) {
    Node* root = Node::create("BottomModal", parent);
    // Inactive before any component is added: activation starts the slide, and the fields set at
    // the end must be in place by then.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::Image* black = ui::UiFactory::image(root, "Black", engine::Color(0, 0, 0, 0.35f));
    black->rectTransform()->stretch();
    // Only dims: a tap or a drag of the orchard behind it is the sheet's content's to judge.
    black->raycastTarget = false;
    // The group's alpha runs from 0 to 1 on top of the image's own 0.35, so the dimming peaks at
    // 35 percent black.
    auto* blackCG = black->node()->addComponent<ui::CanvasGroup>();
    ui::Image* sheet = ui::UiFactory::image(root, "Sheet", engine::Color(0.99f, 0.98f, 0.94f), {0, 900});
    sheet->cornerRadius = 60;
    auto* srt = sheet->rectTransform();
    srt->anchorMin = {0, 0};
    srt->anchorMax = {1, 0};
    // With anchors and pivot on the bottom edge, y 0 is the resting place and a negative y lies
    // below it.
    srt->pivot = {0.5f, 0};
    srt->sizeDelta = {0, 900};
    ui::Image* handle = ui::UiFactory::image(sheet->node(), "Handle", engine::Color(0.80f, 0.80f, 0.78f), {200, 60});
    auto* hrt = handle->rectTransform();
    hrt->anchorMin = hrt->anchorMax = {0.5f, 1};
    hrt->pivot = {0.5f, 1};
    hrt->anchoredPosition = {0, -10};
    handle->cornerRadius = 30;
    auto* drag = handle->node()->addComponent<DragBottomModalScript>();
    drag->WindowTrans = srt;
    auto* s = root->addComponent<DownBubbleScript>();
    s->WindowRectTrans = srt;
    s->blackCG = blackCG;
    return s;
}

void DownBubbleScript::awake() {
    if (blackCG) blackCG->alpha = 0;
    Handle<DownBubbleScript> self(this);
    // Buttons must be in the list before awake; one added later gets no listener.
    for (auto* b : CloseButtons)
        if (b)
            b->onClick.add([self] {
                if (self) self->Close();
            });
}

void DownBubbleScript::onEnable() {
    closing_ = false;
    OrchardService::get().setTouchCamera(false);
    if (UIController::me && !moving_) {
        UIController::me->OpenOrCloseBlockGO(true);
        moving_ = true;
    }
    if (blackCG) {
        TweenManager::get().killAll(blackCG->node());
        ui::tweenAlpha(blackCG, 1, 0.2f);
    }
    if (WindowRectTrans) {
        TweenManager::get().killAll(WindowRectTrans->node());
        WindowRectTrans->anchoredPosition = {0, -500};
        Handle<DownBubbleScript> self(this);
        // The release hangs on onKill, so a Close that kills this tween midway frees the block and
        // the touch camera too. It tests moving_ first, because onDestroy may already have
        // released the count.
        ui::tweenAnchoredY(WindowRectTrans, 0, 0.3f).onKill([self] {
            if (!self || !self->moving_) return;
            self->moving_ = false;
            if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
            OrchardService::get().setTouchCamera(true);
        });
    }
    if (TurtleDetailRectTrans) TurtleDetailRectTrans->anchoredPosition.y = -200;
}

void DownBubbleScript::onDestroy() {
    // A sheet destroyed in the middle of a slide would otherwise leave the hub blocked.
    if (moving_ && UIController::me) UIController::me->OpenOrCloseBlockGO(false);
    moving_ = false;
}

void DownBubbleScript::Close(std::function<void()> callBackAction) {
    OnClose.invoke();
    if (closing_) return;  // one close at a time; a second caller hears OnClose only
    closing_ = true;
    Handle<DownBubbleScript> self(this);
    if (WindowRectTrans) TweenManager::get().killAll(WindowRectTrans->node());  // ends the opening's block
    // The opening's count has gone with its tween, so the close takes a fresh one.
    if (UIController::me && !moving_) {
        UIController::me->OpenOrCloseBlockGO(true);
        moving_ = true;
    }
    if (blackCG) {
        TweenManager::get().killAll(blackCG->node());
        ui::tweenAlpha(blackCG, 0, 0.2f);
    }
    // The callback comes last, so it finds the sheet inactive and the block released; it does not
    // depend on the sheet still existing.
    auto done = [self, callBackAction] {
        if (self) {
            self->node()->setActive(false);
            if (self->moving_ && UIController::me) UIController::me->OpenOrCloseBlockGO(false);
            self->moving_ = false;
        }
        if (callBackAction) callBackAction();
    };
    if (WindowRectTrans)
        ui::tweenAnchoredY(WindowRectTrans, -650, 0.2f).setEase(Ease::OutCirc).onComplete(done);
    else
        done();
    CloseTurtleDetailInfo();
}

void DownBubbleScript::OpenTurtleDetailInfo() {
    if (!TurtleDetailRectTrans) return;
    Node* n = TurtleDetailRectTrans->node();
    TweenManager::get().killAll(n);
    Handle<ui::RectTransform> rt(TurtleDetailRectTrans);
    // Below 0 the panel is out of view, so it rises to 70 and settles at 61; one already up just
    // moves to 61.
    if (TurtleDetailRectTrans->anchoredPosition.y < 0)
        ui::tweenAnchoredY(TurtleDetailRectTrans, 70, 0.25f).setEase(Ease::OutCubic).onComplete([rt] {
            if (rt) ui::tweenAnchoredY(rt.get(), 61, 0.15f).setEase(Ease::InOutCubic);
        });
    else
        ui::tweenAnchoredY(TurtleDetailRectTrans, 61, 0.15f).setEase(Ease::InOutCubic);
    if (TurtleDetailCG) {
        TweenManager::get().killAll(TurtleDetailCG->node());
        TurtleDetailCG->alpha = 1;
        // After 4 s the panel fades, then drops to -200, so the next opening takes the full rise
        // again. Opening it earlier restarts the wait.
        ui::tweenAlpha(TurtleDetailCG, 0, 0.3f).setDelay(4).onComplete([rt] {
            if (rt) rt->anchoredPosition.y = -200;
        });
    }
    n->setActive(true);
}

void DownBubbleScript::CloseTurtleDetailInfo() {
    if (!TurtleDetailRectTrans) return;
    TweenManager::get().killAll(TurtleDetailRectTrans->node());
    ui::tweenAnchoredY(TurtleDetailRectTrans, -200, 0.2f);
    if (TurtleDetailCG) {
        Handle<ui::RectTransform> rt(TurtleDetailRectTrans);
        ui::tweenAlpha(TurtleDetailCG, 0, 0.3f).setDelay(3).onComplete([rt] {
            if (rt) rt->anchoredPosition.y = -200;
        });
    }
}

// ---- the handle ----

// In screen pixels, as the threshold is.
float DragBottomModalScript::travel(const ui::PointerEvent& e) const { return e.position.y - start_posY_; }

// From the press, so the distance the drag needed to start counts too.
void DragBottomModalScript::onBeginDrag(ui::PointerEvent& e) { start_posY_ = e.pressPosition.y; }

void DragBottomModalScript::onDrag(ui::PointerEvent& e) {
    if (!WindowTrans) return;
    auto* c = node()->getComponentInParent<ui::Canvas>();
    // The travel is in screen pixels but anchoredPosition is in canvas units: a sheetY of -100 at
    // scale 2 puts the sheet at -50. Without a canvas the scale is 1.
    const float scale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1;
    WindowTrans->anchoredPosition.y = SheetDragRule::sheetY(travel(e)) / scale;
}

void DragBottomModalScript::onEndDrag(ui::PointerEvent& e) {
    if (SheetDragRule::closesAtEnd(travel(e))) {
        DoClose();
    } else if (WindowTrans) {
        ui::tweenAnchoredY(WindowTrans, 0, 0.2f);
    }
}

void DragBottomModalScript::onPointerClick(ui::PointerEvent& e) {
    if (e.dragging) return;  // the end of a drag is no tap
    DoClose();
}

void DragBottomModalScript::DoClose() {
    // One request per activation: onEnable clears the latch, so a tap following a closing drag
    // asks for nothing more.
    if (isClose_) return;
    isClose_ = true;
    if (closeAction)
        closeAction();
    else if (UIController::me)
        UIController::me->OpenOrCloseBottomModal(false);
}
