/*
 * Asks for a rating in steps, with three panes stacked in one window and the question shown first.
 * An answer fades its own pane in while hideAsk fades the question out. The show count goes up in
 * memory when the prompt starts, and the answers "no" and "rate" write it together with their
 * booking in one transaction.
 */
#include "app/messages/Half_Rate.h"

#include <string>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreTransaction.h"
#include "app/messages/MessageLinks.h"
#include "app/messages/PostSessionMessageController.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Node;
using T = PostSessionMessageType;
namespace ui = engine::ui;

namespace {
constexpr float kPanelHeight = 1180;
const engine::Color kLeaf(0.30f, 0.62f, 0.36f);
const engine::Color kStone(0.72f, 0.72f, 0.70f);

// A pane that fills its parent. The CanvasGroup lets show() and hideAsk() fade all of its contents
// through a single alpha.
ui::CanvasGroup* group(Node* parent, const char* name) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->stretch();
    return n->addComponent<ui::CanvasGroup>();
}

ui::Label* text(Node* parent, const char* name, const std::string& term, float size, float y, float h, bool bold) {
    ui::Label* l = ui::UiFactory::label(parent, name, engine::Localization::get(term), size);
    HalfDialogLayout::styleText(l, bold);
    auto* rt = l->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, y};
    // The label spans the pane's width less 120, which leaves 60 on each side.
    rt->sizeDelta = {-120, h};
    return l;
}

// Places a button from the bottom centre. At 420 wide, a pair at x -230 and 230 covers -440 to -20
// and 20 to 440, leaving a gap of 40 between them.
ui::Button* button(Node* parent, const char* name, const std::string& term, engine::Color color, float x, float y) {
    ui::Button* b = ui::UiFactory::button(parent, name, engine::Localization::get(term), {420, 130}, color);
    auto* rt = ui::RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {x, y};
    return b;
}

// Writes whatever the count is at this moment, so a caller has to change it first. Both callers
// have a transaction open, which ties the count to the booking that follows.
void saveRateShowCount() { DataBaseScript::SaveUserValue("rateShowCount", std::to_string(GameManager::rateShowCount), true); }
}  // namespace

Node* Half_Rate::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, kKey, false);
    auto* panel = ui::RectTransform::of(d.window->WindowTrans);
    panel->sizeDelta = {panel->sizeDelta.x, kPanelHeight};
    // The panes bring their own titles, texts and buttons, so the dialog's own are hidden; the
    // picture added below belongs to the window and stays through all steps.
    for (Node* n : {d.title->node(), d.subtitle->node(), d.body->node(), d.yes->node()}) n->setActive(false);
    auto* page = d.root->addComponent<Half_Rate>();
    page->window_ = d.window;
    Node* win = d.window->WindowTrans;

    ui::Image* picture = ui::UiFactory::image(win, "Image", engine::Color::white(), {360, 360});
    picture->setSprite("messages/rate");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* prt = picture->rectTransform();
    prt->anchorMin = prt->anchorMax = {0.5f, 1};
    prt->pivot = {0.5f, 1};
    prt->anchoredPosition = {0, -60};

    page->AskContainer = group(win, "AskContainer");
    text(page->AskContainer->node(), "Title", "Rate/Ask_Title", 62, -460, 110, true);
    text(page->AskContainer->node(), "Text", "Rate/Ask_Content", 44, -580, 280, false);
    page->GoNoButton = button(page->AskContainer->node(), "GoNoButton", "Rate/Btn_No", kStone, -230, 80);
    page->GoYesButton = button(page->AskContainer->node(), "GoYesButton", "Rate/Btn_Yes", kLeaf, 230, 80);

    page->YesContainer = group(win, "YesContainer");
    text(page->YesContainer->node(), "Title", "Rate/Yes_Title", 62, -460, 110, true);
    text(page->YesContainer->node(), "Text", "Rate/Yes_Content", 44, -580, 280, false);
    // "Later" and the close button of the no pane share one list because start() gives both the
    // same action.
    page->NoButtons.push_back(button(page->YesContainer->node(), "LaterButton", "Rate/Btn_Later", kStone, -230, 80));
    page->RateButton = button(page->YesContainer->node(), "RateButton", "Rate/Btn_Rate", kLeaf, 230, 80);

    page->NoContainer = group(win, "NoContainer");
    text(page->NoContainer->node(), "Title", "Rate/No_Title", 62, -460, 110, true);
    text(page->NoContainer->node(), "Text", "Rate/No_Content", 44, -580, 280, false);
    page->NoButtons.push_back(button(page->NoContainer->node(), "CloseButton", "Rate/Btn_Close", kLeaf, 0, 80));
    return d.root;
}

void Half_Rate::start() {
    me = this;
    // Counted in memory; stored by the next answer that saves it (kept within 0..3).
    if (GameManager::rateShowCount < kRatedShowCount) ++GameManager::rateShowCount;
    PostSessionMessageController::MessageShowed(T::rate);
    // Alpha 0 gives the fade of show() its starting point; inactive keeps the unseen panes, which
    // lie over the same area, from taking clicks.
    for (ui::CanvasGroup* g : {YesContainer, NoContainer}) {
        g->alpha = 0;
        g->node()->setActive(false);
    }
    AskContainer->alpha = 1;
    AskContainer->node()->setActive(true);
    engine::Handle<Half_Rate> self(this);
    for (ui::Button* b : NoButtons)
        b->onClick.add([self] {
            Half_Rate* p = self.get();
            // The animated close takes a while; without this check a second click in that time
            // would book the close again.
            if (!p || p->window_->closing()) return;
            SoundService::get().playClick();
            p->window_->CloseWindow(false);
            PostSessionMessageController::MessageClosed(T::rate);
        });
    GoYesButton->onClick.add([self] {
        Half_Rate* p = self.get();
        if (!p) return;
        p->show(p->YesContainer);
        SoundService::get().playClick();
        p->hideAsk();
    });
    GoNoButton->onClick.add([self] {
        Half_Rate* p = self.get();
        if (!p) return;
        p->show(p->NoContainer);
        SoundService::get().playClick();
        p->hideAsk();
        // Declining leaves the window open on the no pane, so the answer is stored here at once
        // and does not depend on how the learner leaves that pane.
        StoreTransaction act("rating declined");
        saveRateShowCount();
        PostSessionMessageController::MessageClosed(T::rate);
        act.commit();
    });
    RateButton->onClick.add([self] {
        Half_Rate* p = self.get();
        if (!p || p->window_->closing()) return;
        // Has to come before saveRateShowCount, which reads it. At 3 the count also stops rising
        // in start().
        GameManager::rateShowCount = kRatedShowCount;
        {
            // The inner block ends the transaction before the store page opens and the window goes
            // away.
            StoreTransaction act("rated");
            saveRateShowCount();
            PostSessionMessageController::MessageConfirmed(T::rate);
            act.commit();
        }
        MessageLinks::OpenHttps(MessageLinks::StorePage());
        p->window_->CloseWindow(true);
    });
}

void Half_Rate::onDestroy() {
    // A newer prompt may have put itself in me already; clearing it without this test would lose
    // that one.
    if (me == this) me = nullptr;
}

void Half_Rate::show(ui::CanvasGroup* g) {
    // Activated before the fade, since an inactive pane would not be seen while its alpha rises.
    g->node()->setActive(true);
    tween(ui::tweenAlpha(g, 1, 0.3f));
}

void Half_Rate::hideAsk() {
    ui::CanvasGroup* ask = AskContainer;
    // The pane is switched off only when the fade has ended; earlier it would vanish at once, and
    // left active at alpha 0 it would stay in place over the other panes' area.
    tween(ui::tweenAlpha(ask, 0, 0.3f)).onComplete([ask] { ask->node()->setActive(false); });
}
