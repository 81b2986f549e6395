/*
 * Shows the fruit counter and animates icons between it and the plots. Fruit is stored before its
 * flight, so fly() adds the whole amount to pending_ and redraw() shows the stored number less
 * pending_; each landing takes its portion off again. Changes in the database reach the same
 * redraw() through the listener added in awake(). Seed flights leave the numbers alone. Everything
 * is placed relative to the centre of the "Values" node, which is why screen points are converted
 * before use.
 */
#include "app/orchard/ValueShowScript.h"

#include <algorithm>
#include <string>

#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/orchard/FlightRules.h"
#include "app/orchard/OrchardUi.h"
#include "app/orchard/PlotScript.h"
#include "app/ui/HubService.h"
#include "app/ui/effects/NoticeEffectScript.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {
// Beside the counter, clear of the orchard title below it.
constexpr float kAddValueX = 370, kAddValueY = 0;

// Icons take no raycasts, so neither the resting nor the flying ones block a tap on what lies
// beneath.
ui::RectTransform* icon(Node* parent, const std::string& name, const std::string& sprite, Vec2 pos, float size) {
    Node* n = parent->createChild(name);
    auto* img = n->addComponent<ui::Image>();
    img->setSprite(sprite);
    img->raycastTarget = false;
    auto* rt = img->rectTransform();
    rt->sizeDelta = {size, size};
    rt->anchoredPosition = pos;
    return rt;
}
}  // namespace

ValueShowScript* ValueShowScript::create(Node* parent) {
    Node* n = parent->createChild("Values");
    auto* rt = ui::RectTransform::ensure(n);
    // Anchor and pivot are both the top-left corner, so the position below is the gap between that
    // corner of the parent and this bar.
    rt->setAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {560, 110};
    rt->anchoredPosition = {40, -150};
    auto* v = n->addComponent<ValueShowScript>();
    auto* bg = ui::UiFactory::image(n, "Panel", engine::Color(1, 1, 1, 0.85f), {560, 110});
    bg->cornerRadius = 55;
    bg->raycastTarget = false;
    bg->rectTransform()->anchoredPosition = {0, 0};
    v->panel_ = bg;
    v->seedIcon_ = icon(n, "SeedIcon", "orchard/seed", {-220, 0}, 80);
    OrchardUi::centredLabel(n, "Infinite", "\xE2\x88\x9E", 64, engine::Color(0.25f, 0.45f, 0.2f), {-120, 0}, 120);
    v->fruitIcon_ = icon(n, "FruitIcon", PlotScript::fruitSprite(0), {20, 0}, 80);
    v->fruitText_ = OrchardUi::centredLabel(n, "FruitText", "0", 52, engine::Color(0.35f, 0.2f, 0.1f), {160, 0}, 200);
    v->addText_ = OrchardUi::centredLabel(n, "AddValue", "", 48, engine::Color(0.9f, 0.45f, 0.1f), {kAddValueX, kAddValueY}, 200);
    v->addText_->node()->setActive(false);
    // The rings where icons land: one at the fruit counter, three staggered on a sown plot.
    v->landingRings_ =
        NoticeEffectScript::build(n, "LandingRing", 1, "orchard/tap_ring", 120, engine::Color(1, 0.9f, 0.4f, 0.5f));
    ui::RectTransform::of(v->landingRings_->node())->anchoredPosition = v->fruitIcon_->anchoredPosition;
    v->landingRings_->time_offset = 0.5f / 0.75f;
    v->seedRings_ = NoticeEffectScript::build(n, "SeedRings", 3, "orchard/tap_ring", 150, engine::Color(1, 1, 1, 0.25f));
    v->seedRings_->time_offset = FlightRules::kIconStagger / 0.25f;
    // Each counter takes its own tap and explains itself (the seed half, the fruit half).
    auto tapArea = [n](const char* name, float left, float right, bool isSeed) {
        // An invisible image that only catches taps. The edges are measured from the bar's centre:
        // -40 to 280 gives a width of 320 centred at 120, and the two areas meet at -40 without
        // overlapping.
        ui::Image* area = ui::UiFactory::image(n, name, engine::Color(1, 1, 1, 0), {right - left, 110});
        area->rectTransform()->anchoredPosition = {(left + right) / 2, 0};
        area->node()->addComponent<ui::Button>()->onClick.add([isSeed] { HubService::get().openCounterInfo(isSeed); });
    };
    tapArea("Seed_Button", -280, -40, true);
    tapArea("Fruit_Button", -40, 280, false);
    return v;
}

void ValueShowScript::awake() {
    me = this;
    listener_ = DBManager::AddUpdatedDataListener([this] { RefreshText(); });
}

void ValueShowScript::onDestroy() {
    // The listener holds a plain this, so it has to be removed before the component is gone.
    DBManager::RemoveUpdatedDataListener(listener_);
    // Cleared only if it still points here, so that a newer counter which has taken over me keeps
    // its place.
    if (me == this) me = nullptr;
}

void ValueShowScript::RefreshText() {
    if (Data_Plot::orchard_id < 0) {
        engine::Log::warning("[ValueShow] Skipped value refresh because the orchard is not initialized yet.");
        return;
    }
    // The null checks here and in redraw() let a refresh run before create() has set the icon and
    // the label.
    if (fruitIcon_) fruitIcon_->node()->getComponent<ui::Image>()->setSprite(PlotScript::fruitSprite(Data_Plot::orchard_id));
    redraw();
}

void ValueShowScript::redraw() {
    shown_ = DBManager::GetFruit(-1) - pending_;
    // Fruit spent during a flight can leave less stored than is in the air: 5 stored with 20
    // pending would give -15, and 0 is shown.
    if (shown_ < 0) shown_ = 0;
    if (fruitText_) fruitText_->setText(Utilities::FormatQuantity(shown_));
}

Vec2 ValueShowScript::fruitIconScreen() const { return fruitIcon_ ? fruitIcon_->worldCenter() : Vec2{}; }

// Launches the icons one after another, each carrying one portion of the amount. kIcons must not
// exceed the five entries of portions.
float ValueShowScript::fly(Vec2 from, const int (&portions)[5], float seconds, float stagger) {
    Node* parent = node();
    auto* self = ui::RectTransform::of(parent);
    // The local point is measured from the pivot at the bar's left edge, but icons are placed from
    // its centre, 280 further right; subtracting the centre converts one to the other.
    const Vec2 start = self->worldToLocalPoint(from) - self->rect().center();
    const Vec2 home = fruitIcon_->anchoredPosition;
    for (int j = 0; j < FlightRules::kIcons; ++j) {
        // Each portion counts as pending from the start, not from its icon's take-off, so the
        // counter holds back the full amount at once.
        pending_ += portions[j];
        ui::RectTransform* rt = icon(parent, "Flying", PlotScript::fruitSprite(Data_Plot::orchard_id), start, 60);
        rt->node()->setActive(false);
        // Copied because portions refers to an array of the caller, which is gone by the time the
        // icon lands.
        const int portion = portions[j];
        Node* n = rt->node();
        // The wait is linked to the icon's node, so it ends with that node instead of waking a
        // destroyed icon.
        ObjectInSceenInfo::getTweener(j * stagger).setLink(*n).onComplete([this, n, rt, home, seconds, portion] {
            n->setActive(true);
            ui::tweenAnchoredPosition(rt, home, seconds).setEase(engine::Ease::InQuad).onComplete([this, n, portion] {
                // With 120 stored and 20 pending the counter shows 100; when a portion of 4 lands,
                // 16 are pending and it shows 104.
                pending_ -= portion;
                redraw();
                engine::killTweens(fruitIcon_->node());
                // A bump cut short by the next landing leaves the icon enlarged, so it starts
                // again from its normal size.
                fruitIcon_->node()->localScale = {1, 1, 1};
                engine::tweenScale(fruitIcon_->node(), 1.25f, 0.1f).onComplete([this] {
                    engine::tweenScale(fruitIcon_->node(), 1.0f, 0.05f);
                });
                landingRing();
                Node::destroy(n);
            });
        });
    }
    redraw();
    return seconds + (FlightRules::kIcons - 1) * stagger;
}

float ValueShowScript::FlyHarvest(Node* from, int amount) {
    const auto shares = FlightRules::HarvestPortions(amount);
    const int portions[5] = {shares[0], shares[1], shares[2], shares[3], shares[4]};
    const Vec2 p = ui::RectTransform::of(from)->worldCenter();
    const float distance = (p - fruitIconScreen()).length();
    fly(p, portions, FlightRules::HarvestFlightSeconds(distance), FlightRules::kIconStagger);
    return FlightRules::HarvestFlightLength(distance);
}

float ValueShowScript::FlyReward(Vec2 from, int amount) {
    // Shares that add up to the amount, so the counter ends on the stored number.
    const int share = FlightRules::RewardPortion(amount);
    // The last icon takes what division leaves over: with a share of 51, an amount of 256 gives
    // four times 51 and then 52.
    const int portions[5] = {share, share, share, share, amount - 4 * share};
    const float distance = (from - fruitIconScreen()).length();
    fly(from, portions, FlightRules::RewardFlightSeconds(distance), FlightRules::kIconStagger);
    return FlightRules::RewardFlightLength(distance);
}

float ValueShowScript::FlySeedsTo(Node* target) {
    const Vec2 to = ui::RectTransform::of(target)->worldCenter();
    const Vec2 from = seedIcon_ ? seedIcon_->worldCenter() : Vec2{};
    const float distance = (to - from).length();
    auto* self = ui::RectTransform::of(node());
    const Vec2 end = self->worldToLocalPoint(to) - self->rect().center();
    const float seconds = FlightRules::SeedFlightSeconds(distance);
    // Rings spread on the plot as the first seeds land.
    ui::RectTransform::of(seedRings_->node())->anchoredPosition = end;
    seedRings_->node()->setAsLastSibling();
    // The rings start 0.3 seconds before the first seed's time is up, since OutQuint covers most
    // of the way early; for a flight shorter than that they start at once.
    after(std::max(0.0f, seconds - 0.3f), [this] { seedRings_->PlayOnce(); });
    for (int j = 0; j < FlightRules::kIcons; ++j) {
        // Unlike the fruit in fly(), these icons are visible from the start and wait stacked on
        // the seed counter for their turn.
        ui::RectTransform* rt = icon(node(), "Seed", "orchard/seed", seedIcon_->anchoredPosition, 50);
        Node* n = rt->node();
        ui::tweenAnchoredPosition(rt, end, FlightRules::SeedFlightSeconds(distance))
            .setDelay(j * FlightRules::kIconStagger)
            .setEase(engine::Ease::OutQuint)
            .onComplete([n] { Node::destroy(n); });
    }
    return FlightRules::SeedFlightLength(distance);
}

void ValueShowScript::landingRing() {
    // A faint ring spreads where an icon lands; the next landing starts it again.
    landingRings_->PlayOnce();
}

void ValueShowScript::ShowAddValue(int value) {
    if (!addText_) return;
    Node* n = addText_->node();
    // Also drops the hiding step of an earlier call, which would otherwise switch off the new
    // number.
    engine::killTweens(n);
    addText_->setText(value >= 0 ? "+" + Utilities::FormatQuantity(value) : Utilities::FormatQuantity(value));
    addText_->color.a = 0;
    auto* rt = addText_->rectTransform();
    rt->anchoredPosition.y = kAddValueY - 10;
    n->setActive(true);
    // It rises into place, waits, and floats off as it fades.
    ui::tweenAlpha(addText_, 1, 0.3f).setDelay(0.3f);
    ui::tweenAnchoredY(rt, kAddValueY, 0.3f).setDelay(0.3f);
    ui::tweenAnchoredY(rt, kAddValueY + 40, 0.3f).setDelay(1.75f);
    // The number is in place 0.6 seconds after the call, starts to leave at 1.75 and is hidden at
    // 2.05, ready for the next call.
    ui::tweenAlpha(addText_, 0, 0.3f).setDelay(1.75f).onComplete([n] { n->setActive(false); });
}
