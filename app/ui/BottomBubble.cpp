/*
 * Builds and moves a panel that slides up from the bottom edge over a dimmed background.
 * Activating the node starts the rise through onEnable; Close slides the panel down, deactivates
 * the node and then runs the caller's callback. Input is blocked through the hub during both
 * moves, and closing_ decides which of them gives the block back.
 */
#include "app/ui/BottomBubble.h"

#include "app/ui/BottomBubbleDrag.h"
#include "app/ui/UIController.h"
#include "app/sound/SoundService.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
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

namespace {
constexpr float kWooshVolume = 0.2975f;
}

BottomBubble* BottomBubble::build(Node* parent, const std::string& name, float height) {
    Node* root = Node::create(name, parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    ui::Image* black = ui::UiFactory::image(root, "Black", engine::Color(0, 0, 0, 0.35f));
    black->rectTransform()->stretch();
    auto* blackCG = black->node()->addComponent<ui::CanvasGroup>();
    ui::Image* window = ui::UiFactory::image(root, "Window", engine::Color(0.99f, 0.98f, 0.94f), {0, height});
    window->cornerRadius = 60;
    auto* wrt = window->rectTransform();
    // Anchored across the parent's bottom edge with the pivot on its own lower edge, so y = 0
    // shows the whole window and y = -height puts it just below.
    wrt->anchorMin = {0, 0};
    wrt->anchorMax = {1, 0};
    wrt->pivot = {0.5f, 0};
    wrt->sizeDelta = {0, height};
    ui::Image* handle = ui::UiFactory::image(window->node(), "Handle", engine::Color(0.80f, 0.80f, 0.78f), {200, 60});
    auto* hrt = handle->rectTransform();
    hrt->anchorMin = hrt->anchorMax = {0.5f, 1};
    hrt->pivot = {0.5f, 1};
    hrt->anchoredPosition = {0, -10};
    handle->cornerRadius = 30;
    auto* s = root->addComponent<BottomBubble>();
    s->blackCG = blackCG;
    s->WindowRectTrans = wrt;
    auto* drag = handle->node()->addComponent<BottomBubbleDrag>();
    drag->WindowTrans = wrt;
    drag->bottomBubble = s;  // read at its awake, when the bubble first shows
    return s;
}

float BottomBubble::height() const { return WindowRectTrans ? WindowRectTrans->sizeDelta.y : 0; }

void BottomBubble::block(bool on) {
    // The hub hears of changes only: when Close interrupts a rise, block(true) comes twice but is
    // passed on once.
    if (on == moving_) return;
    moving_ = on;
    if (UIController::me) UIController::me->OpenOrCloseBlockGO(on);
}

void BottomBubble::awake() {
    if (blackCG) blackCG->alpha = 0;
    Handle<BottomBubble> self(this);
    // The buttons are wired once, so CloseButtons must be filled before the node is first shown.
    for (auto* b : CloseButtons)
        if (b)
            b->onClick.add([self] {
                if (self) self->Close();
            });
}

void BottomBubble::onEnable() {
    // Close leaves this flag set, so it is cleared here to let a reused bubble close again.
    closing_ = false;
    SoundService::get().playEffect("woosh3", kWooshVolume, 1);
    block(true);
    if (blackCG) {
        TweenManager::get().killAll(blackCG->node());
        ui::tweenAlpha(blackCG, 1, 0.2f);
    }
    if (!WindowRectTrans) {
        // Without a window no rise will run, so the block is released at once.
        block(false);
        return;
    }
    TweenManager::get().killAll(WindowRectTrans->node());
    WindowRectTrans->anchoredPosition = {0, -height()};
    Handle<BottomBubble> self(this);
    // On kill too: a close cut in mid-rise still gives the block back.
    ui::tweenAnchoredY(WindowRectTrans, 0, 0.3f).onKill([self] {
        if (self && !self->closing_) self->block(false);
    });
}

// A bubble destroyed in mid-move releases its block here; at rest this does nothing.
void BottomBubble::onDestroy() { block(false); }

void BottomBubble::Close(std::function<void()> callBackAction) {
    // A call during a running close is dropped, and its callback with it.
    if (closing_) return;
    // Set before the rise is killed below, so that the rise's onKill leaves the block on for the
    // way down.
    closing_ = true;
    SoundService::get().playEffect("woosh3", kWooshVolume, 1);
    if (WindowRectTrans) TweenManager::get().killAll(WindowRectTrans->node());
    block(true);
    if (blackCG) {
        TweenManager::get().killAll(blackCG->node());
        ui::tweenAlpha(blackCG, 0, 0.2f);
    }
    Handle<BottomBubble> self(this);
    // The callback is held by value and runs even if the bubble is gone by then. Otherwise the
    // node is hidden and the block released first, so the callback finds the bubble fully closed.
    auto done = [self, callBackAction] {
        if (self) {
            self->node()->setActive(false);
            self->block(false);
        }
        if (callBackAction) callBackAction();
    };
    if (WindowRectTrans)
        ui::tweenAnchoredY(WindowRectTrans, -height(), 0.2f).setEase(Ease::OutCirc).onComplete(done);
    else
        done();
}
