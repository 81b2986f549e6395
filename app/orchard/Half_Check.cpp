/*
 * Builds and runs the daily check-in dialog, which holds a check page and a treasure page in one
 * panel. build creates both pages and wires the buttons, start picks the page to open on, and
 * SetInfos fills the check page from the login days. From there either GetFruit stores the day's
 * reward and plays its effects, or GoTreasure brings in the treasure page. At each stage the
 * window is told which button is now on offer.
 */
#include "app/orchard/Half_Check.h"

#include <string>
#include <utility>
#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Stats.h"
#include "app/core/GameManager.h"
#include "app/core/Utilities.h"
#include "app/sound/SoundService.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/RewardGrant.h"
#include "app/orchard/Treasure2Script.h"
#include "app/orchard/ValueShowScript.h"
#include "app/ui/effects/Ani_scale.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;
using engine::Color;

namespace {
const Color kInk(0.3f, 0.22f, 0.12f);
const Color kTicked(0.36f, 0.72f, 0.30f);
const Color kUnticked(0.84f, 0.82f, 0.76f);
const Color kToday(0.96f, 0.55f, 0.12f);
const Color kYesterday(0.62f, 0.62f, 0.6f);
const Color kLight(1.0f, 0.82f, 0.2f);
// Wider than the 950 page, so a page moved this far is fully out of the panel.
constexpr float kPageSlide = 1000;
}  // namespace

// Only fixed parts are filled here; ticks, day numbers and the streak stay blank until SetInfos.
engine::Node* Half_Check::build(engine::Node* parent, const std::string& key) {
    auto shell = OrchardUi::halfShell(parent, key, 1500, true);
    auto* c = shell.root->addComponent<Half_Check>();
    c->window_ = shell.window;
    c->checkPage_ = shell.panel->createChild("Check");
    ui::RectTransform::ensure(c->checkPage_)->sizeDelta = {950, 1500};
    engine::Node* p = c->checkPage_;
    OrchardUi::centredLabel(p, "Title", engine::Localization::get("CheckIn/Title"), 64, kInk, {0, 640}, 860)->bold = true;
    c->days_ = OrchardUi::centredLabel(p, "ContinueDays", "", 52, kToday, {0, 520}, 860);
    for (int i = 0; i < 7; ++i) {
        // Centres run from -375 to 375 in steps of 125, so the 124 wide day texts just clear each
        // other.
        const engine::Vec2 pos{(i - 3) * 125.0f, 340};
        c->marks_[i] = ui::UiFactory::image(p, "Day" + std::to_string(i), kUnticked, {100, 100});
        c->marks_[i]->cornerRadius = 50;
        c->marks_[i]->raycastTarget = false;
        c->marks_[i]->rectTransform()->anchoredPosition = pos;
        c->dayTexts_[i] = OrchardUi::centredLabel(p, "DayText" + std::to_string(i), "", 30, kInk, pos + engine::Vec2{0, -85}, 124);
    }
    c->sign_ = ui::UiFactory::image(p, "TodaySign", kToday, {124, 124});
    c->sign_->setSprite("orchard/tap_ring");
    c->sign_->raycastTarget = false;
    // The ring round today's day pulses while the page shows.
    auto* pulse = c->sign_->node()->addComponent<Ani_scale>();
    pulse->trans = c->sign_->node();
    pulse->scale = {1.0f, 1.12f};
    pulse->time = {0.55f, 0.55f};
    pulse->isRepeat = true;
    c->hint_ = OrchardUi::centredLabel(p, "Hint", engine::Localization::get("CheckIn/Hint"), 36, kYesterday, {0, 150}, 880);
    c->explain_ = OrchardUi::centredLabel(p, "Explain", "", 38, kInk, {0, 40}, 880);
    c->explain_->wordWrap = true;
    c->explain_->rectTransform()->sizeDelta = {860, 160};
    // Both buttons share one place; SetInfos shows exactly one of them.
    c->get_ = OrchardUi::button(p, "Button_GetFruit", "CheckIn/GetFruit", {0, -300});
    c->goTreasure_ = OrchardUi::button(p, "Button_GoTreasurebox", "CheckIn/GoTreasure", {0, -300});
    c->done_ = OrchardUi::button(p, "Button_Done", "CheckIn/Done", {0, -480});
    // Hidden until GetFruit has stored the reward.
    c->done_->node()->setActive(false);
    c->treasure_ = Treasure2Script::create(shell.panel);
    c->treasure_->node()->setActive(false);
    shell.window->closeButtons = {c->done_, c->treasure_->finishButton()};
    c->get_->onClick.add([c] { c->GetFruit(); });
    c->goTreasure_->onClick.add([c] { c->GoTreasure(); });
    return shell.root;
}

void Half_Check::start() {
    // A reward is collected here, never by a backdrop tap.
    window_->SetBG_close(false, get_->node());
    if (treasureOnly()) {
        // The request holds for one opening; left set, the next daily check-in would open on the
        // treasure too.
        treasureOnly() = false;
        // GoTreasure looks at whether this page is active to choose between jumping and sliding,
        // so it is hidden first.
        checkPage_->setActive(false);
        hint_->node()->setActive(false);
        GoTreasure();
        return;
    }
    SetInfos();
}

void Half_Check::SetInfos() {
    bool today = false;
    int streak = 0;
    GameManager::GetLoginDays(today, streak);
    slots = CheckinRules::Compute(today, streak);
    // Indexes marks_ here and again in GetFruit, so it has to lie from 0 to 6.
    readyToCheckIndex = slots.readyIndex;
    hint_->node()->setActive(!today);
    days_->setText(engine::Localization::format("CheckIn/ContinueDays", Utilities::FormatQuantity(slots.streak)));
    for (int i = 0; i < 7; ++i) {
        marks_[i]->color = slots.ticked[i] ? kTicked : kUnticked;
        dayTexts_[i]->setText(engine::Localization::format("CheckIn/Day", Utilities::FormatQuantity(slots.dayNumbers[i])));
    }
    auto* srt = sign_->rectTransform();
    srt->anchoredPosition = marks_[readyToCheckIndex]->rectTransform()->anchoredPosition;
    sign_->color = slots.marker == CheckinRules::Marker::Yesterday   ? kYesterday
                   : slots.marker == CheckinRules::Marker::TodayLight ? kLight
                                                                       : kToday;
    std::vector<std::pair<int, Data_Stats>> rows;
    // Uses slots.streak, as the line of continued days does, so both texts speak of the same
    // streak.
    DataBaseScript::SelectStatsDataRecord(rows, slots.streak);
    const auto [sown, watered] = CheckinRules::Summary(rows);
    explain_->setText(engine::Localization::format("CheckIn/CheckIn_Content", Utilities::FormatQuantity(sown),
                                                   Utilities::FormatQuantity(watered)));
    get_->node()->setActive(!slots.treasure);
    goTreasure_->node()->setActive(slots.treasure);
    window_->SetBG_close(false, slots.treasure ? goTreasure_->node() : get_->node());
}

// Exact comparison works because the marks are painted straight from the two constants and not
// blended by a tween.
bool Half_Check::slotTicked(int i) const { return marks_[i]->color.g == kTicked.g && marks_[i]->color.r == kTicked.r; }

void Half_Check::GetFruit() {
    if (!get_->interactable) return;
    // Switched off before the reward is stored, as the button stays visible while it fades and a
    // second tap could ask for the reward again.
    get_->interactable = false;
    // Storing comes before any show, so no fruit flies for a reward that was not kept.
    if (!RewardGrant::CheckinDay()) {
        // Nothing was stored; the reward stays waiting for the next opening.
        get_->interactable = true;
        return;
    }
    HubService::get().showValues(true);
    SoundService::get().playEffect("upgrade", 0.8f);
    // FlyReward's result becomes the delay for Done; without a counter on screen it stays 0 and
    // Done fades in at once.
    float flight = 0;
    if (ValueShowScript::me) {
        flight = ValueShowScript::me->FlyReward(marks_[readyToCheckIndex]->rectTransform()->worldCenter(),
                                                CheckinRules::kDayFruit);
        ValueShowScript::me->ShowAddValue(CheckinRules::kDayFruit);
    }
    ui::Image* mark = marks_[readyToCheckIndex];
    mark->color = kTicked;
    mark->node()->localScale = {0, 0, 1};
    engine::tweenScale(mark->node(), 1.0f, 0.3f).setEase(engine::Ease::OutBack);
    SoundService::get().playEffect("pop_correct", 1);
    OrchardUi::fadeOut(get_->node(), 0.2f);
    // Done comes once the fruit has landed.
    OrchardUi::fadeIn(done_->node(), 0.3f, flight);
    window_->SetBG_close(false, done_->node());
}

void Half_Check::GoTreasure() {
    window_->SetBG_close(false, treasure_->finishButton()->node());
    goTreasure_->node()->setActive(false);
    auto* panel = ui::RectTransform::of(window_->WindowTrans);
    auto* tp = ui::RectTransform::of(treasure_->node());
    treasure_->node()->setActive(true);
    if (!checkPage_->activeSelf()) {
        // Straight onto the treasure (the profile's check-in repair).
        tp->anchoredPosition.x = 0;
        panel->sizeDelta = {950, 1100};
        return;
    }
    // The check page slides off to the left as the treasure comes in from the right.
    auto* cp = ui::RectTransform::of(checkPage_);
    tp->anchoredPosition.x = kPageSlide;
    ui::tweenAnchoredX(tp, 0, 0.3f);
    engine::Node* page = checkPage_;
    // The page is hidden only at the end of its slide; hiding it earlier would make it vanish in
    // view.
    ui::tweenAnchoredX(cp, -kPageSlide, 0.3f).onComplete([page] { page->setActive(false); });
    // The panel shrinks from 1500 to 1100 just after the 0.3 s slide, so the taller check page is
    // gone before its room is taken away.
    ui::tweenSizeDelta(panel, {950, 1100}, 0.3f).setDelay(0.35f);
}
