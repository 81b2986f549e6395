/*
 * Fills one page with one of several messages after a study session. build() makes the parts that
 * all kinds share; start() takes the current kind from the controller and calls the one Set
 * function for it, which sets the texts and gives the confirm button its action through onConfirm.
 * The kind is kept in openedMessageType, so a later close is booked for the message that was
 * shown. Clicks, timers and callbacks reach the page through a handle and do nothing to it once it
 * is gone.
 */
#include "app/messages/Half_PostSessionMessage.h"
#include <algorithm>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/StoreTransaction.h"
#include "app/core/Utilities.h"
#include "app/messages/MessageLinks.h"
#include "app/messages/PostSessionHooks.h"
#include "app/messages/PostSessionMessageController.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/RichTextLinkHandler.h"
#include "app/words/WordAmountGraph.h"
#include "app/core/WordAmountGraphHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using T = PostSessionMessageType;
namespace ui = engine::ui;

namespace {
constexpr float kPanelHeight = 1320;

// Hangs a node from the top centre of its parent. y is the distance of its top edge from the
// parent's top and is negative downwards: -70 leaves 70 units free above it.
void placeTop(Node* n, float y, engine::Vec2 size) {
    auto* rt = ui::RectTransform::of(n);
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = size;
}

std::string quantity(int64_t n) { return Utilities::FormatQuantity(n); }
}  // namespace

Node* Half_PostSessionMessage::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, kKey, true);
    d.window->isTA = true;
    d.window->animType = 0;
    auto* panel = ui::RectTransform::of(d.window->WindowTrans);
    panel->sizeDelta = {panel->sizeDelta.x, kPanelHeight};
    auto* page = d.root->addComponent<Half_PostSessionMessage>();
    page->halfWindow_ = d.window;
    Node* win = d.window->WindowTrans;

    page->image = ui::UiFactory::image(win, "Image", engine::Color::white(), {420, 420});
    page->image->preserveAspect = true;
    page->image->raycastTarget = false;
    placeTop(page->image->node(), -70, {420, 420});
    // The flying fruit of SetFruit starts from the centre of the picture.
    page->fruitFlyFromTransform = page->image->node();

    page->wordAmountGraphGO = ui::UiFactory::node(win, "WordAmountGraph");
    placeTop(page->wordAmountGraphGO, -50, {1040, 560});
    page->wordAmountGraph = WordAmountGraph::build(page->wordAmountGraphGO, {1040, 560});
    // The graph takes the same area as the picture, so it stays hidden until SetWordAmount swaps
    // the two.
    page->wordAmountGraphGO->setActive(false);

    page->title = d.title;
    placeTop(d.title->node(), -520, {1000, 110});
    d.subtitle->node()->setActive(false);
    page->description = d.body;
    placeTop(d.body->node(), -640, {1000, 320});
    page->linkHandler = d.body->node()->addComponent<RichTextLinkHandler>();
    page->confirm_btn = d.yes;
    page->confirm_btn_text = d.yesText;
    d.noText->setText(engine::Localization::get("PSM/Btn_Close"));
    d.no->node()->setName("Button_Close");
    d.yes->node()->setName("Button_Confirm");
    // The page keeps its own list of the window's close buttons: start() adds the booking to them
    // and SetFruit hides them.
    page->close_btns = d.window->closeButtons;
    return d.root;
}

// The upper bound is exclusive, which is what keeps the gift at 99 or less.
int Half_PostSessionMessage::RollFruitReward() { return engine::Random::range(10, 100); }

bool Half_PostSessionMessage::GrantFruitGift(int reward) {
    // Checked before the transaction opens, so a call without an orchard leaves the store
    // untouched. A negative orchard_id means that none is chosen.
    if (Data_Plot::orchard_id < 0 || !DBManager::Loaded()) {
        engine::Log::tagged(engine::LogLevel::Warning, "Messages", "No orchard loaded; the fruit gift is not stored.");
        return false;
    }
    StoreTransaction act("fruit gift");
    DBManager::IncreaseFruit(reward);
    // The caller plays the sound and the flight only when this is true, so the learner never sees
    // fruit arrive that was not stored.
    return act.commit();
}

void Half_PostSessionMessage::start() {
    // Read once and kept; everything below, the close booking included, uses this copy instead of
    // asking the controller again.
    openedMessageType = PostSessionMessageController::messageType();
    engine::Handle<Half_PostSessionMessage> self(this);
    if (linkHandler)
        linkSubscription_ = linkHandler->OnLinkClick.add([self](const std::string& id) {
            if (auto* p = self.get()) p->OnLinkClick(id);
        });
    halfWindow_->SetBG_close(false, confirm_btn->node());
    // These listeners only book the close; they do not close the window themselves.
    for (ui::Button* b : close_btns)
        b->onClick.add([self] {
            if (auto* p = self.get()) PostSessionMessageController::MessageClosed(p->openedMessageType);
        });
    switch (openedMessageType) {
        case T::fruit: SetFruit(); break;
        case T::wordAmount: SetWordAmount(); break;
        case T::swishlyapp: SetSwishlyApp(); break;
        case T::teacher_1: SetTeacher(); break;
        case T::evergreen: SetEvergreen(); break;
        // Kinds without a Set function end here. T::rate is one of them, as it has its own page in
        // Half_Rate.
        default:
            engine::Log::tagged(engine::LogLevel::Warning, "Messages", "No message to show; the page closes.");
            closeAnimated();
            break;
    }
    // The cases break instead of returning, so this runs after whichever case was taken.
    PostSessionMessageController::MessageShowed(openedMessageType);
}

void Half_PostSessionMessage::onDestroy() {
    // An id below zero means that start() never subscribed, so there is nothing to remove.
    if (linkHandler && linkSubscription_ >= 0) linkHandler->OnLinkClick.remove(linkSubscription_);
    linkSubscription_ = -1;
}

// Replaces the confirm action instead of adding to it. SetFruit needs this: the same button first
// takes the gift and later closes the page, and with both listeners left in place the closing
// click would also run the gift's.
void Half_PostSessionMessage::onConfirm(std::function<void()> fn) {
    confirm_btn->onClick.removeAll();
    confirm_btn->onClick.add(std::move(fn));
}

void Half_PostSessionMessage::closeAnimated() { halfWindow_->CloseWindow(false); }
void Half_PostSessionMessage::closeNow() { halfWindow_->CloseWindow(true); }

void Half_PostSessionMessage::SetFruit() {
    // Rolled once per page, so the text, the button, the stored gift and the flight all use the
    // same number.
    fruitReward = RollFruitReward();
    image->setSprite("messages/fruit_gift");
    title->setText(engine::Localization::get("PSM/Titile_Fruit"));
    description->setText(engine::Localization::format("PSM/Content_Fruit", quantity(fruitReward)));
    confirm_btn_text->setText(engine::Localization::format("PSM/Btn_Fruit_Get", quantity(fruitReward)));
    // The gift must be taken: no close, and the confirm in the middle.
    for (ui::Button* b : close_btns) b->node()->setActive(false);
    // Only x changes; the button keeps the height that the dialog gave it.
    ui::RectTransform::of(confirm_btn->node())->anchoredPosition.x = 0;
    engine::Handle<Half_PostSessionMessage> self(this);
    onConfirm([self] {
        Half_PostSessionMessage* p = self.get();
        // The interactable flag is also the lock against a second gift: it is cleared before the
        // grant and comes back only after a failure or once the button has its closing role.
        if (!p || !p->confirm_btn->interactable) return;
        p->confirm_btn->interactable = false;
        if (!GrantFruitGift(p->fruitReward)) {
            // Nothing was stored, so the learner may try again, and the amount is still the one
            // shown.
            p->confirm_btn->interactable = true;
            return;
        }
        SoundService::get().playEffect("upgrade", 0.8f);
        HubService::get().showValues(true);
        const engine::Vec2 from = ui::RectTransform::of(p->fruitFlyFromTransform)->worldCenter();
        const float flight = OrchardService::get().flyStoredFruit(from, p->fruitReward);
        // The button comes back slightly before the fruit lands: a flight of 1.5 seconds gives a
        // wait of 1.3. A flight shorter than 0.2 would give a negative wait, which max turns into
        // 0.
        p->after(std::max(0.0f, flight - 0.2f), [self] {
            Half_PostSessionMessage* q = self.get();
            if (!q) return;
            q->confirm_btn->interactable = true;
            q->confirm_btn_text->setText(engine::Localization::get("PSM/Btn_Fruit_Done"));
            q->onConfirm([self] {
                if (Half_PostSessionMessage* r = self.get()) {
                    SoundService::get().playClick();
                    r->closeAnimated();
                }
            });
        });
    });
}

void Half_PostSessionMessage::SetWordAmount() {
    const auto [earliest, current] = WordAmountGraphHelper::GetEarliestAndCurrentWordAmount();
    // The title carries the growth and the description both ends: from 1200 to 1350 words the
    // title is given 150.
    title->setText(engine::Localization::format("PSM/Title_Word", quantity(current - earliest)));
    description->setText(engine::Localization::format("PSM/Content_WordAmount", quantity(earliest), quantity(current)));
    if (wordAmountGraph) {
        wordAmountGraphGO->setActive(true);
        image->node()->setActive(false);
        wordAmountGraph->SetGraph(true);
    }
    confirm_btn_text->setText(engine::Localization::get("PSM/Btn_Share"));
    engine::Handle<Half_PostSessionMessage> self(this);
    onConfirm([self] {
        Half_PostSessionMessage* p = self.get();
        // One share at a time: further clicks are dropped until the callback clears the flag,
        // whether the share succeeded or failed.
        if (!p || p->isSharingScreenshot) return;
        p->isSharingScreenshot = true;
        SoundService::get().playClick();
        // The answer may come after the page has closed. The flag is then left alone, but a
        // failure is still logged.
        PostSessionHooks::get().shareMessage(p->title->text, p->description->text, [self](bool ok, const std::string& failure) {
            if (Half_PostSessionMessage* q = self.get()) q->isSharingScreenshot = false;
            if (!ok) engine::Log::tagged(engine::LogLevel::Warning, "Messages", "The share of the message failed: " + failure);
        });
    });
}

void Half_PostSessionMessage::SetSwishlyApp() {
    image->setSprite("messages/other_app");
    title->setText(engine::Localization::get("PSM/Title_Swishly"));
    description->setText(engine::Localization::get("PSM/Content_Swishly"));
    confirm_btn_text->setText(engine::Localization::get("PSM/Btn_Swishly"));
    engine::Handle<Half_PostSessionMessage> self(this);
    onConfirm([self] {
        Half_PostSessionMessage* p = self.get();
        if (!p) return;
        // Nothing after this call uses p, so it does not matter whether the page outlives its
        // closing.
        p->closeNow();
        MessageLinks::OpenHttps(MessageLinks::OtherAppPage());
    });
}

void Half_PostSessionMessage::SetTeacher() {
    image->setSprite("messages/teacher");
    title->setText(engine::Localization::get("PSM/Title_Teacher"));
    description->setText(engine::Localization::get("PSM/Content_Teacher"));
    confirm_btn_text->setText(engine::Localization::get("PSM/Btn_Teacher"));
    engine::Handle<Half_PostSessionMessage> self(this);
    onConfirm([self] {
        Half_PostSessionMessage* p = self.get();
        if (!p) return;
        MessageLinks::OpenHttps(MessageLinks::SchoolPage());
        // The confirm is booked before the page closes; closeNow comes last because p may not be
        // used after it.
        PostSessionMessageController::MessageConfirmed(T::teacher_1);
        p->closeNow();
    });
}

void Half_PostSessionMessage::SetEvergreen() {
    int blue = 0, green = 0, yellow = 0;
    // Fills all three counts by reference, though the message uses only blue.
    DataBaseScript::GetPlotCountsByStatus(blue, green, yellow);
    // Ten for each blue plot, so 12 plots show as 120. Widening to 64 bits before the
    // multiplication keeps a large count from overflowing int.
    const std::string n = quantity(int64_t{blue} * 10);
    image->setSprite("messages/evergreen");
    title->setText(engine::Localization::format("PSM/Title_EverGreen", n));
    description->setText(engine::Localization::format("PSM/Content_EverGreen", n));
    confirm_btn_text->setText(engine::Localization::get("Button/Know"));
    engine::Handle<Half_PostSessionMessage> self(this);
    onConfirm([self] {
        if (Half_PostSessionMessage* p = self.get()) {
            SoundService::get().playClick();
            p->closeAnimated();
        }
    });
}

void Half_PostSessionMessage::OnLinkClick(const std::string& linkID) {
    // Links with another id are ignored, so a new link in the texts needs its own case here.
    if (linkID != "quillamo") return;
    PostSessionHooks::get().openWebView(MessageLinks::WebSite(), engine::Localization::get("PSM/Title_Quillamo"));
}
