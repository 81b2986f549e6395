/*
 * Puts up the login reminder on the shared half dialog and stores the day of its close. build()
 * lays out the nodes and hands their pointers to the component, and start() relies on those
 * pointers when it sets the texts and wires the clicks. A click on the close button passes the
 * switch's state to StoreClose, which writes the date, and then reports the close to
 * MessagesService.
 */
#include "app/messages/Half_Info_LoginReminder.h"

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "app/messages/MessagesArt.h"
#include "app/messages/MessagesService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

Node* Half_Info_LoginReminder::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_Info_LoginReminder", false);
    d.subtitle->node()->setActive(false);
    d.title->node()->setActive(false);
    auto* panel = RectTransform::of(d.window->WindowTrans);
    panel->sizeDelta = {panel->sizeDelta.x, 1100};
    MessagesArt::cloudShield(d.window->WindowTrans, {0, -60});
    d.body->rectTransform()->anchoredPosition = {0, -330};
    d.body->rectTransform()->sizeDelta = {-140, 300};
    Toggle* t = UiFactory::toggle(d.window->WindowTrans, "NotShowToggle", "", {820, 100});
    auto* trt = RectTransform::of(t->node());
    // Anchor and pivot both sit at the bottom centre, so the 270 below is measured up from the
    // panel's lower edge.
    trt->anchorMin = trt->anchorMax = {0.5f, 0};
    trt->pivot = {0.5f, 0};
    trt->anchoredPosition = {0, 270};
    auto* half = d.root->addComponent<Half_Info_LoginReminder>();
    half->halfWindowScript = d.window;
    half->descriptionText = d.body;
    half->QuitButton = d.yes;
    half->NotShowToggle = t;
    // Without a child named "Label" toggleText stays null, and start() then skips its text.
    if (Node* l = t->node()->find("Label")) half->toggleText = l->getComponent<Label>();
    d.window->closeButtons = {d.yes};
    return d.root;
}

void Half_Info_LoginReminder::StoreClose(bool neverAgain) {
    // With the switch on this is kNever, 22221212, whatever the day; with it off it is today's id
    // unchanged.
    const int date = ReminderDateOnClose(StoreClock::todayId(), neverAgain);
    StoreTransaction act("login reminder closed");
    // The date in memory is set next to the saved one, so both hold the same day.
    GameManager::loginReminderDate = date;
    DataBaseScript::SaveUserValue("loginReminderDate", std::to_string(date), true);
    act.commit();
}

void Half_Info_LoginReminder::start() {
    MessagesService::get().loginReminderShown();
    halfWindowScript->SetBG_close(false, QuitButton->node());
    descriptionText->setText(engine::Localization::get("Info/True_NotLogin"));
    if (toggleText) toggleText->setText(engine::Localization::get("Info/False_NotLogin"));
    if (Node* l = QuitButton->node()->find("Text")) l->getComponent<Label>()->setText(engine::Localization::get("UI/Close"));
    NotShowToggle->onValueChanged.add([](bool) { SoundService::get().playClick(); });
    // The click holds a handle instead of a bare pointer: once the component is gone, get() gives
    // null and nothing is stored.
    engine::Handle<Half_Info_LoginReminder> self(this);
    QuitButton->onClick.add([self] {
        Half_Info_LoginReminder* h = self.get();
        if (!h) return;
        SoundService::get().playClick();
        // The switch is read only here, so flipping it back and forth stores nothing and its last
        // state counts.
        StoreClose(h->NotShowToggle->isOn());
        MessagesService::get().loginReminderClosed();
    });
}
