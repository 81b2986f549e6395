/*
 * Draws one plot and turns taps and timers into changes of its record. create builds the nodes,
 * and Initialize binds the tile to its record, without which a tap does nothing to the plot. A tap
 * harvests ripe fruit or opens the plot's sheet, while a change of status is saved first and then
 * played. isShowEffect is set while a harvest or status effect runs and keeps the plot from being
 * harvested again. When a status effect ends, the tile has PlotManager look for the next deadline.
 */
#include "app/orchard/PlotScript.h"

#include <algorithm>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/orchard/AreaHarvest.h"
#include "app/orchard/HarvestAct.h"
#include "app/orchard/HarvestRules.h"
#include "app/orchard/OrchardCamera.h"
#include "app/ui/HubService.h"
#include "app/sound/SoundService.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotFruitScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/ValueShowScript.h"
#include "app/ui/effects/Effect_BrownPlotTexture.h"
#include "app/ui/effects/WaterEffectScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace {
constexpr const char* kGroundNames[4] = {"Brown", "Green", "Yellow", "Blue"};

engine::ui::Image* addImage(engine::Node* parent, const std::string& name, const std::string& sprite, float size,
                            bool hit) {
    engine::Node* n = parent->createChild(name);
    auto* img = n->addComponent<engine::ui::Image>();
    img->setSprite(sprite);
    img->raycastTarget = hit;
    img->rectTransform()->sizeDelta = {size, size};
    return img;
}
}  // namespace

const char* PlotScript::groundSprite(int status) {
    static constexpr const char* sprites[4] = {"orchard/plot_unsown", "orchard/plot_green", "orchard/plot_dry",
                                               "orchard/plot_evergreen"};
    return sprites[status >= 0 && status < 4 ? status : 0];
}

std::string PlotScript::fruitSprite(int orchardId) {
    // Ids 0 to 14 have their own sprite; 15, or the -1 of a manager with no orchard yet, gives
    // fruit_0.
    if (orchardId < 0 || orchardId > 14) orchardId = 0;
    return "orchard/fruit_" + std::to_string(orchardId);
}

// Plot 47 lands in column 7, row 2, so at (1050, -300) with a cell of 150. The caller must still
// call Initialize, as the new tile has no record.
PlotScript* PlotScript::create(engine::Node* parent, int plotId, float cell) {
    engine::Node* n = parent->createChild("Plot_" + std::to_string(plotId));
    auto* rt = engine::ui::RectTransform::ensure(n);
    rt->sizeDelta = {cell, cell};
    // Column to the right, row downwards, the first plot at the field's origin.
    rt->anchoredPosition = {(plotId % 20) * cell, -(plotId / 20) * cell};
    auto* s = n->addComponent<PlotScript>();
    s->tileTrans_ = n->createChild("Tile");
    engine::ui::RectTransform::ensure(s->tileTrans_)->sizeDelta = {cell, cell};
    // All four grounds exist from the start, in the order of the status values, and a status
    // change only switches between them. At 0.96 of the cell they leave a gap of 6 units between
    // plots of 150.
    for (int i = 0; i < 4; ++i) {
        s->grounds_[i] = addImage(s->tileTrans_, kGroundNames[i], groundSprite(i), cell * 0.96f, true)->node();
        s->grounds_[i]->setActive(i == 0);
    }
    // An unsown plot's own look: plain furrows, a few stones or a weed tuft (50, 30, 20 %).
    engine::Node* ground = s->grounds_[Data_Plot::Brown];
    auto* brown = ground->addComponent<Effect_BrownPlotTexture>();
    // The chances are running totals in the order of g: 0.5, then 0.8 - 0.5 = 0.3, then 1.0 - 0.8
    // = 0.2.
    brown->chance = {0.5f, 0.8f, 1.0f};
    brown->g.push_back(ground->createChild("Plain"));
    brown->g.push_back(addImage(ground, "Stones", "orchard/plot_unsown_stones", cell * 0.96f, false)->node());
    brown->g.push_back(addImage(ground, "Tuft", "orchard/plot_unsown_tuft", cell * 0.96f, false)->node());
    s->fruitScript_ = PlotFruitScript::create(s->tileTrans_, cell);
    s->fruit_ = s->fruitScript_->node();
    s->hop_ = cell * 0.25f;
    s->ring_ = addImage(s->tileTrans_, "Ring", "orchard/tap_ring", cell, false)->node();
    s->ring_->setActive(false);
    return s;
}

// A status outside 0 to 3 hides all four grounds, and shownStatus then returns -1.
void PlotScript::setGround(int status) {
    for (int i = 0; i < 4; ++i) grounds_[i]->setActive(i == status);
}

int PlotScript::shownStatus() const {
    for (int i = 0; i < 4; ++i)
        if (grounds_[i] && grounds_[i]->activeSelf()) return i;
    return -1;
}

// Compares the box around the plot's corners with the screen; a plot that only touches an edge
// counts as off screen.
bool PlotScript::onScreen() const {
    if (!node()->activeInHierarchy()) return false;
    const engine::ui::Screen& screen = engine::ui::Screen::get();
    const auto c = engine::ui::RectTransform::of(node())->worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 > 0 && x0 < screen.width() && y1 > 0 && y0 < screen.height();
}

bool PlotScript::fruitShown() const { return fruit_ && fruit_->activeSelf(); }

// Keeps the pointer, not a copy, so the record must stay in place for as long as the tile uses it.
// The plot is redrawn at rest, without effects.
void PlotScript::Initialize(Data_Plot* record) {
    plot_data_ref = record;
    ring_->setActive(false);
    setGround(record->status);
    if (record->has_fruit == 1) fruitScript_->ShowStill(fruitSprite(Data_Plot::orchard_id));
    else fruitScript_->Hide();
}

void PlotScript::onPointerDown(engine::ui::PointerEvent&) {
    PlotBottomModalScript::DownOnPlotOrTurtle() = true;
    engine::killTweens(tileTrans_);
    engine::tweenScale(tileTrans_, 0.94f, 0.1f);
    if (!fruitShown()) return;
    // The fruit squats as the tile goes down.
    auto* rt = engine::ui::RectTransform::of(fruit_);
    // Has to come before the new tweens: it ends a running pop or hop at rest, and the squat
    // starts from there.
    fruitScript_->settle();
    engine::tweenScaleY(fruit_, 0.8f, 0.1f);
    engine::ui::tweenAnchoredY(rt, -hop_ * 0.2f, 0.1f);
}

void PlotScript::onPointerUp(engine::ui::PointerEvent&) {
    engine::killTweens(tileTrans_);
    const bool fruit = fruitShown();
    engine::Node* tile = tileTrans_;
    // The tile springs back past its rest (further with a fruit on it).
    engine::tweenScale(tile, fruit ? 1.04f : 1.02f, fruit ? 0.2f : 0.15f).onComplete([tile, fruit] {
        engine::tweenScale(tile, 1.0f, fruit ? 0.13f : 0.1f);
    });
    if (!fruit) return;
    // And the fruit hops off it, stretched, and lands with a little overshoot.
    engine::Node* f = fruit_;
    auto* rt = engine::ui::RectTransform::of(f);
    fruitScript_->settle();
    engine::tweenScaleY(f, 1.2f, 0.2f).onComplete([f] { engine::tweenScaleY(f, 1.0f, 0.2f); });
    engine::ui::tweenAnchoredY(rt, hop_, 0.2f).setEase(engine::Ease::OutCubic).onComplete([rt] {
        engine::ui::tweenAnchoredY(rt, 0, 0.35f).setEase(engine::Ease::OutBack);
    });
}

void PlotScript::onPointerClick(engine::ui::PointerEvent& e) {
    // A press that moved pans the orchard (the camera takes the drag); it is never a tap.
    if (e.dragging) return;
    if (OrchardCamera::me && OrchardCamera::me->pinching()) return;
    if (HubService::get().blocked()) return;
    if (!plot_data_ref) return;
    // A plot in the middle of an effect, or whose sheet is already open, only shows the ring.
    if (!isShowEffect && PlotBottomModalScript::focus_plot_id() != plot_data_ref->plot_id) {
        if (plot_data_ref->has_fruit == 1) {
            if (PetManager::get().IsPetWork(PetManager::Pet_Land)) HarvestMore();
            else HarvestOne();
            PlotBottomModalScript::CloseAnySheet();
        } else if (PlotBottomModalScript::me) {
            PlotBottomModalScript::me->Open(plot_data_ref, this);
        }
    }
    auto* ring = ring_->getComponent<engine::ui::Image>();
    ring->color.a = 0.5f;
    ring_->localScale = {0, 0, 1};
    ring_->setActive(true);
    engine::killTweens(ring_);
    engine::tweenScale(ring_, engine::Vec3{1.4f, 1.3f, 1}, 0.4f).setEase(engine::Ease::OutQuart);
    // The fade ends at 0.5 s, after the ring has reached full size at 0.4 s, so it is the one that
    // switches the ring off.
    engine::ui::tweenAlpha(ring, 0, 0.4f).setDelay(0.1f).onComplete([r = ring_] { r->setActive(false); });
}

// Empties the plot and returns the amount it gave. It leaves isShowEffect set, and FlyHarvest or
// UndoHarvest has to clear it, or the plot would ignore further taps.
int PlotScript::HarvestDO() {
    const int amount = HarvestRules::HarvestPlot(*plot_data_ref, PetManager::get(), StoreClock::now());
    fruitScript_->Hide();
    isShowEffect = true;
    // Counted at once; the flight only shows it arriving.
    DBManager::IncreaseFruitWithoutSave(amount);
    return amount;
}

// Clears isShowEffect only when the flight is over. Without a ValueShowScript, one second is used.
float PlotScript::FlyHarvest(int amount) {
    float length = 1.0f;
    if (ValueShowScript::me) length = ValueShowScript::me->FlyHarvest(node(), amount);
    after(length, [this] { isShowEffect = false; });
    return length;
}

// Puts the plot back as it was before HarvestDO. The old values go into the existing record, so
// the manager's array and this tile keep sharing one object.
void PlotScript::UndoHarvest(const Data_Plot& before) {
    *plot_data_ref = before;
    // The real-time copy took the harvested row when it was written.
    plot_data_ref->ToCache();
    isShowEffect = false;
    Initialize(plot_data_ref);
}

// The camera is locked first and freed after 0.4 of the delay, so after 0.4 s for a delay of 1 s.
// An open rating dialog keeps it locked.
void PlotScript::HarvestOne() {
    OrchardCamera::SetTouch(false);
    float delay = 0;
    HarvestAct harvest("harvest");
    harvest.take(this);
    if (harvest.finish([this] { plot_data_ref->Save(); }, delay)) {
        SoundService::get().playEffect("pop_cork4", 1);
        if (ValueShowScript::me) ValueShowScript::me->ShowAddValue(harvest.total());
    }
    after(delay * 0.4f, [] {
        if (!HubService::get().rateDialogOpen()) OrchardCamera::SetTouch(true);
    });
}

void PlotScript::HarvestMore() {
    PlotManager* pm = PlotManager::me;
    if (!pm) return HarvestOne();
    const AreaHarvest area = AreaHarvest::Around(plot_data_ref->plot_id);
    pm->Show_Mark_Field_Range(plot_data_ref->plot_id);
    OrchardCamera::SetTouch(false);
    float delay = 0;
    // Every plot of the area and the fruit they give are one act.
    HarvestAct harvest("area harvest");
    for (int id : area.ids) {
        PlotScript* t = pm->tile(id);
        // Leaves out plots with no tile, with an effect still running or without ripe fruit, so
        // the act can end up empty and finish is then not called.
        if (!t || t->isShowEffect || pm->all_plot_datas[id].has_fruit != 1) continue;
        harvest.take(t);
    }
    const bool stored =
        !harvest.empty() &&
        harvest.finish([&] { DataBaseScript::SavePlotDataRecords(pm->all_plot_datas, harvest.ids()); }, delay);
    SoundService::get().playEffect("pop_cork4", 1);
    if (stored && ValueShowScript::me) ValueShowScript::me->ShowAddValue(harvest.total());
    if (!stored) {
        // Nothing harvested after all: give the camera back at once.
        if (!HubService::get().rateDialogOpen()) OrchardCamera::SetTouch(true);
        return;
    }
    after(delay, [] {
        if (!HubService::get().rateDialogOpen()) OrchardCamera::SetTouch(true);
    });
}

// AddFruit gets the time the fruit was due, not the present as in ChangePlotStatus. The record
// must be updated before the effect, because GrowFruitEffect has the manager search the records
// for the next deadline.
void PlotScript::GrowFruit() {
    plot_data_ref->AddFruit(true, plot_data_ref->next_fruit_timestamp);
    plot_data_ref->Save();
    GrowFruitEffect();
}

void PlotScript::GrowFruitEffect() {
    fruitScript_->ShowEffect(fruitSprite(Data_Plot::orchard_id));
    // Heard only for a fruit the learner can see.
    if (onScreen() && !HubService::get().rewardPopupQueued())
        after(0.4f, [] { SoundService::get().playEffect("dong3", 1); });
    if (PlotManager::me) PlotManager::me->UpdateLastFruitTimer();
}

// The new status must already be in the record, as after CheckAndUpdate in onWaterTimer; only the
// fruit is changed here. A plot that dries loses its pending fruit, and any other change calls
// AddFruit with the present time.
void PlotScript::ChangePlotStatus(int from, int to) {
    const int64_t now = StoreClock::now();
    if (from == Data_Plot::Green) plot_data_ref->next_fruit_timestamp = 0;
    else plot_data_ref->AddFruit(true, now);
    plot_data_ref->Save();
    PlayPlotStatusChange(from, to);
    if (PlotBottomModalScript::me && PlotBottomModalScript::focus_plot_id() == plot_data_ref->plot_id)
        PlotBottomModalScript::me->RefreshShown();
}

// Plays the change and then lets queued popups through. A watered plot without a queued reward
// waits 2.2 + 0.25 = 2.45 s; with one, the busy cover fills another 0.65 s and the popups come at
// 3.1 s.
void PlotScript::PlayPlotStatusChange(int from, int to) {
    float length;
    if (from == Data_Plot::Blue) {
        GrowFruitEffect();
        length = 0.25f;
    } else {
        length = ChangePlotEffect(from, to) + 0.25f;
    }
    if (to == Data_Plot::Yellow) return;
    if (HubService::get().rewardPopupQueued()) {
        // A short busy cover between the effect and the reward popup.
        after(length, [] {
            HubService::get().busy(HubService::Busy::Show);
        });
        after(length + 0.65f, [] {
            HubService::get().busy(HubService::Busy::Close);
        });
        length += 0.65f;
    }
    HubService::get().showQueuedPopups(length);
}

// Returns at once with the effect's length; the ground, the fruit and the timers change only when
// that time is up. Until then the camera is locked and the plot takes no harvest.
float PlotScript::ChangePlotEffect(int from, int to) {
    OrchardCamera::SetTouch(false);
    isShowEffect = true;
    float length = 1.5f;
    if (from == Data_Plot::Yellow) {
        length = 2.2f;
        // Rain over the dry plot, then it turns.
        after(0.4f, [this] {
            if (PlotManager::me && PlotManager::me->waterEffectScript)
                PlotManager::me->waterEffectScript->Init(engine::ui::RectTransform::of(node())->anchoredPosition);
        });
    } else if (from == Data_Plot::Brown) {
        // The seeds set the length themselves, or it is 1.5 s without a ValueShowScript; the sound
        // plays at once and four times more.
        length = ValueShowScript::me ? ValueShowScript::me->FlySeedsTo(node()) : 1.5f;
        SoundService::get().playEffect("woosh3", 0.2975f);
        for (float t : {0.2f, 0.5f, 0.7f, 0.9f}) after(t, [] { SoundService::get().playEffect("woosh3", 0.2975f); });
    }
    after(length, [this, from, to] {
        if (from == Data_Plot::Yellow) {
            if (to == Data_Plot::Green) HubService::get().showBulletScreen(engine::Localization::get("ObjectInScene/恭喜完成澆水"));
            if (to == Data_Plot::Blue) HubService::get().showBulletScreen(engine::Localization::get("ObjectInScene/恭喜地塊變長春了"));
            setGround(to);
            GrowFruitEffect();
        } else if (from == Data_Plot::Green) {
            setGround(Data_Plot::Yellow);
        } else if (from == Data_Plot::Brown) {
            setGround(Data_Plot::Green);
            GrowFruitEffect();
        }
        // onWaterTimer leaves the next search to this point; without it the next plot's drying
        // would have to wait for another refresh.
        if (PlotManager::me) PlotManager::me->UpdateLastWaterTimer();
        isShowEffect = false;
        OrchardCamera::SetTouch(true);
    });
    return length;
}
