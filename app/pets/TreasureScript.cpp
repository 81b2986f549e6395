/*
 * Lays out three boxes and plays the single pick that pays the turtle's reward. create() builds
 * the nodes, setUp() shuffles the amounts and hides what is not yet due, and Pick() asks the grant
 * callback to store the chosen amount before anything is revealed. The pick then ends in
 * ShowAllAmountGOs, which locks the boxes and brings in the window's close button. The owner has
 * to set grant before the first pick, since a missing one is treated as a failed payment.
 */
#include "app/pets/TreasureScript.h"

#include <string>

#include "app/core/Utilities.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/ActivityReward.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace {
const Color kInk(0.3f, 0.22f, 0.12f);
constexpr float kBoxGap = 300;
constexpr float kBoxSize = 240;
constexpr float kRestHeight = 75;

ui::Label* text(engine::Node* parent, const std::string& name, const std::string& s, float size, Color c, Vec2 pos) {
    return ui::UiFactory::centredLabel(parent, name, s, size, c, pos, {880, 120});
}
}  // namespace

TreasureScript* TreasureScript::create(engine::Node* parent, engine::Node* closeButton) {
    engine::Node* n = ui::UiFactory::node(parent, "Treasure");
    ui::RectTransform::of(n)->sizeDelta = {960, 900};
    auto* t = n->addComponent<TreasureScript>();
    // Kept as a plain pointer to the window's own node; it may be null, and each use checks for
    // that.
    t->CloseButton_Success_GO = closeButton;
    ui::Label* prompt = text(n, "SelectText", engine::Localization::get("Activity/Treasure_Select"), 54, kInk, {0, 300});
    prompt->bold = true;
    t->SelectTextCG = prompt->node()->addComponent<ui::CanvasGroup>();
    for (int j = 0; j < 3; ++j) {
        // Centres the row on the middle box: j 0, 1, 2 gives x -300, 0, 300.
        const Vec2 pos{(j - 1) * kBoxGap, 20};
        ui::Button* b = ui::UiFactory::button(n, "Box" + std::to_string(j), "", {kBoxSize, kBoxSize}, Color::white());
        ui::Image* img = b->node()->getComponent<ui::Image>();
        img->setSprite("turtles/treasure/box_closed");
        img->preserveAspect = true;
        ui::RectTransform::of(b->node())->anchoredPosition = pos;
        // j is captured by value, so each button keeps its own index after the loop moves on.
        b->onClick.add([t, j] { t->Pick(j); });
        t->Buttons[j] = b;
        t->ButtonImages[j] = img;
        engine::Node* amount = ui::UiFactory::node(n, "Amount" + std::to_string(j));
        // The amount hangs below its box: 20 - 120 - 50 puts it at y -150. It is a sibling of the
        // box, not a child, so dimming the box image leaves it alone.
        ui::RectTransform::of(amount)->anchoredPosition = pos + Vec2{0, -kBoxSize * 0.5f - 50};
        ui::Image* badge = ui::UiFactory::image(amount, "Badge", Color::white(), {200, 80});
        badge->setSprite("turtles/treasure/badge");
        badge->raycastTarget = false;
        t->NumImages[j] = badge;
        t->NumTexts[j] = ui::UiFactory::centredLabel(amount, "Num", "", 44, kInk, {0, 0}, {190, 70});
        t->NumTexts[j]->bold = true;
        t->AmountGOs[j] = amount;
    }
    // Created after the boxes so that it is drawn above them. The height keeps the 160:90 shape:
    // 240 wide gives 135.
    t->OpenBoxTrans = ui::UiFactory::image(n, "Lid", Color::white(), {kBoxSize, kBoxSize * 90 / 160});
    t->OpenBoxTrans->setSprite("turtles/treasure/lid");
    t->OpenBoxTrans->raycastTarget = false;
    ui::Label* feedback = text(n, "FeedBackText", "", 52, Color(0.85f, 0.42f, 0.08f), {0, -300});
    feedback->bold = true;
    t->FeedBackText = feedback;
    t->FeedBackCG = feedback->node()->addComponent<ui::CanvasGroup>();
    return t;
}

void TreasureScript::start() { setUp(); }

void TreasureScript::setUp() {
    // Both start() and Pick() come through here. Without this guard a start() that follows an
    // early pick would shuffle again and hide the amounts just revealed, and the numbers shown
    // would no longer match what was paid.
    if (setUp_) return;
    setUp_ = true;
    FeedBackCG->alpha = 0;
    FeedBackText->node()->setActive(false);
    OpenBoxTrans->node()->setActive(false);
    ui::RectTransform::of(node())->anchoredPosition.y = kRestHeight;
    // The amounts are fixed before the pick and written into labels that stay hidden, so the
    // reveal shows what each box really held.
    reward_nums = ActivityReward::Shuffled();
    for (int i = 0; i < 3; ++i) {
        NumTexts[i]->setText(Utilities::FormatQuantity(reward_nums[i]));
        AmountGOs[i]->setActive(false);
    }
}

void TreasureScript::Pick(int j) {
    // picked stays -1 until a payment succeeds, so it blocks a second pick after success, while
    // the interactable test blocks one after a failed payment.
    if (picked >= 0 || j < 0 || j >= 3 || !Buttons[j]->interactable) return;
    // A script may pick in the frame the treasure was made, before start().
    setUp();
    const int v = reward_nums[j];
    // Payment comes before the animation and before picked is set, so the learner never sees a win
    // that was not stored.
    if (!grant || !grant(v)) {
        // Nothing was stored: the boxes stay closed, and the learner can leave.
        engine::Log::tagged(engine::LogLevel::Warning, "Pets", "The treasure box was not paid; the window may close.");
        FeedBackText->setText(engine::Localization::get("Activity/Treasure_NotSaved"));
        FeedBackText->node()->setActive(true);
        FeedBackCG->alpha = 1;
        for (ui::Button* b : Buttons) b->interactable = false;
        if (CloseButton_Success_GO) CloseButton_Success_GO->setActive(true);
        return;
    }
    picked = j;
    tween(ui::tweenAlpha(SelectTextCG, 0, 0.03f)).onComplete([this] { SelectTextCG->node()->setActive(false); });
    SoundService::get().playEffect("upgrade", 0.8f, 1);
    HubService::get().showValues(true);
    OrchardService::get().flyStoredFruit(ui::RectTransform::of(Buttons[j]->node())->worldCenter(), v);
    auto* rt = ui::RectTransform::of(node());
    tween(ui::tweenAnchoredY(rt, kRestHeight, 0.3f));
    FeedBackText->setText(engine::Localization::format("Activity/Treasure_Congrats", Utilities::FormatQuantity(v)));
    FeedBackText->node()->setActive(true);
    // The label is active at once but transparent, which keeps the message unseen through the
    // one-second delay before it fades in.
    FeedBackCG->alpha = 0;
    tween(ui::tweenAlpha(FeedBackCG, 1, 0.5f)).setDelay(1.0f);
    // The lid pops up off the picked box and falls behind it.
    ButtonImages[j]->setSprite("turtles/treasure/box_open");
    auto* lid = OpenBoxTrans->rectTransform();
    const Vec2 box = ui::RectTransform::of(Buttons[j]->node())->anchoredPosition;
    // With the box at y 20, the lid starts at 20 + 72 = 92, rises to 92 + 113 = 205 and drops to
    // 92 + 33 = 125. The second tween starts from the first one's completion, so the two never
    // pull on the same y together.
    lid->anchoredPosition = {box.x, box.y + kBoxSize * 0.3f};
    OpenBoxTrans->node()->setActive(true);
    const float top = box.y + kBoxSize * 0.3f;
    tween(ui::tweenAnchoredY(lid, top + 23 + 90, 0.2f)).setEase(engine::Ease::OutSine).onComplete([this, lid, top] {
        tween(ui::tweenAnchoredY(lid, top - 27 + 60, 0.15f)).setEase(engine::Ease::InSine);
    });
    ShowAllAmountGOs(j);
}

// Reveals all three amounts, marks the picked one by badge colour and full opacity, and locks the
// boxes. my_index is the picked box.
void TreasureScript::ShowAllAmountGOs(int my_index) {
    HubService::get().showValues(true);
    for (int i = 0; i < 3; ++i) {
        Buttons[i]->interactable = false;
        AmountGOs[i]->setActive(true);
        // The picked box stands open in full colour; the others step back.
        ButtonImages[i]->color.a = i == my_index ? 1.0f : 0.4f;
        NumImages[i]->color = i == my_index ? colors[0] : colors[1];
    }
    if (!CloseButton_Success_GO) return;
    CloseButton_Success_GO->setActive(true);
    // Reuses a CanvasGroup already on the button instead of adding a second one. Alpha goes to 0
    // before the delay, or the button would show at full strength for a second and then blink out
    // to fade in.
    auto* cg = CloseButton_Success_GO->getComponent<ui::CanvasGroup>();
    if (!cg) cg = CloseButton_Success_GO->addComponent<ui::CanvasGroup>();
    cg->alpha = 0;
    tween(ui::tweenAlpha(cg, 1, 0.25f)).setDelay(1.0f);
}
