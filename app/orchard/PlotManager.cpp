/*
 * Keeps the records and tiles of one orchard in step with the clock. Initialize loads the records,
 * and RefreshAllPlot brings them up to date, redraws the tiles, saves what changed and then arms
 * the timers. The water and fruit timers each wait for the single earliest plot, whose tile then
 * plays the change. The tiles hold pointers into all_plot_datas, so records are changed in place.
 * During start-up there are no tiles yet, so CreatePlot builds them over several frames and does
 * the first refresh itself.
 */
#include "app/orchard/PlotManager.h"

#include <string>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/StoreTransaction.h"
#include "app/orchard/HarvestAct.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/orchard/AreaHarvest.h"
#include "app/orchard/HarvestRules.h"
#include "app/cloud/CloudService.h"
#include "app/ui/HubService.h"
#include "app/sound/SoundService.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotGrid.h"
#include "app/orchard/PlotRefresh.h"
#include "app/ui/DetectTouch.h"
#include "app/orchard/PlotScript.h"
#include "app/orchard/PlotTimerRules.h"
#include "app/orchard/ValueShowScript.h"
#include "app/ui/effects/WaterEffectScript.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/tween/NodeTweens.h"

namespace {
constexpr const char* kTag = "PlotManager";

void log(const std::string& m) { engine::Log::tagged(engine::LogLevel::Info, kTag, m); }
}  // namespace

// Resets the run's loading state as well as its own, because those flags are not part of this
// component. The orchard id of -1 makes the first Initialize with a real id see a change and load.
void PlotManager::awake() {
    me = this;
    loadingNum() = 0;
    hasAdjustData() = false;
    hasPlotData() = false;
    isLoadingStart() = true;
    Data_Plot::orchard_id = -1;
    for (int i = 0; i < PlotGrid::kPlots; ++i) all_plot_datas[i].SetData(i, 0, 0, 0, 0, 0, 0, 0);
    engine::ui::RectTransform::ensure(node());
    // The marker over the plot whose sheet is open.
    markPlot_ = node()->createChild("Mark_Plot");
    auto* img = markPlot_->addComponent<engine::ui::Image>();
    img->setSprite("orchard/mark_plot");
    img->raycastTarget = false;
    img->rectTransform()->sizeDelta = {kCell, kCell};
    // Its tap watcher, on only after a course window closed (see EnableDetectTouch).
    markPlotTouch_ = markPlot_->addComponent<DetectTouch>();
    markPlotTouch_->setEnabled(false);
    markPlot_->setActive(false);
    waterEffectScript = WaterEffectScript::build(node(), kCell);
    markField_ = node()->createChild("Mark_Field");
    auto* field = markField_->addComponent<engine::ui::Image>();
    field->color = engine::Color(1, 0.95f, 0.5f, 0.35f);
    field->cornerRadius = 24;
    field->raycastTarget = false;
    markField_->setActive(false);
}

void PlotManager::onDestroy() {
    // The timers' callbacks hold this object, so they have to end before it does.
    KillAllTweener();
    ObjectInSceenInfo::KillTweener(last_show_mark_field_range_timer);
    // A newer manager may already have put itself here in awake; only the current one clears the
    // pointer.
    if (me == this) me = nullptr;
}

void PlotManager::onApplicationPause(bool paused) {
    // The orchard id is unchanged here, so Initialize skips the load and goes straight to the
    // refresh.
    if (!paused && !isLoadingStart() && Data_Plot::orchard_id >= 0) Initialize(Data_Plot::orchard_id);
}

void PlotManager::Initialize(int orchardID) {
    hasAdjustData() = false;
    // The armed timers carry ids of plots whose records may be replaced below, so they go first.
    KillAllTweener();
    if (orchardID != Data_Plot::orchard_id) {
        Data_Plot::orchard_id = orchardID;
        // Blanks all 100 records before the load, so a plot without a stored row does not keep the
        // previous orchard's state.
        for (int i = 0; i < PlotGrid::kPlots; ++i) all_plot_datas[i].SetData(i, 0, 0, 0, 0, 0, 0, 0);
        const auto loaded = DataBaseScript::SelectPlotDataRecord(orchardID, all_plot_datas);
        hasAdjustData() = loaded.hasAdjustData;
        hasPlotData() = loaded.hasPlotData;
        HubService::get().orchardChanged(orchardID);
        if (ValueShowScript::me) ValueShowScript::me->RefreshText();
    }
    // Until start-up has ended, CreatePlot does the refresh; isCreatingPlots keeps a second call
    // from starting a second routine over the same tiles.
    if (!isLoadingStart()) {
        RefreshAllPlot();
    } else if (!isCreatingPlots) {
        startRoutine(CreatePlot());
    }
}

void PlotManager::KillAllTweener() {
    log("KillAllTweener");
    ObjectInSceenInfo::KillTweener(last_water_timer);
    ObjectInSceenInfo::KillTweener(last_fruit_timer);
    ticks_.kill();
    waterPlot_ = fruitPlot_ = -1;
}

engine::Routine PlotManager::CreatePlot() {
    isCreatingPlots = true;
    LoadingDiagnostics::BeginOperation("plot");
    LoadingDiagnostics::Set("plot_step", "instantiate");
    LoadingDiagnostics::Set("plot_created", int64_t{0});
    LoadingDiagnostics::Set("plot_refreshed", int64_t{0});
    LoadingDiagnostics::Set("plot_forced_ready", false);
    for (int i = 0; i < PlotGrid::kPlots; ++i) {
        if (!all_plot_scripts[i]) all_plot_scripts[i] = PlotScript::create(node(), i, kCell);
        LoadingDiagnostics::Set("plot_created", int64_t{i + 1});
        // Pauses keep the loading screen moving.
        if (i % 5 == 0) co_await engine::NextFrame{};
    }
    LoadingDiagnostics::Set("plot_step", "refresh");
    RefreshAllPlot();
    LoadingDiagnostics::Set("plot_refreshed", int64_t{PlotGrid::kPlots});
    LoadingDiagnostics::Set("plot_step", "wait_for_backgrounds");
    if (isLoadingStart()) {
        ++loadingNum();
        co_await engine::WaitSeconds{1};
        // One second has passed already, so five more rounds give the limit of 6 s; the loop ends
        // early once the count reaches 3.
        for (int extra = 0; extra < 5 && loadingNum() < 3; ++extra) co_await engine::WaitSeconds{1};
        const bool forced = loadingNum() < 3;
        LoadingDiagnostics::Set("plot_forced_ready", forced);
        if (forced) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag, "Scene backgrounds not ready after 6 s; going on.");
            loadingNum() = 3;
        }
        isLoadingStart() = false;
    }
    isCreatingPlots = false;
    LoadingDiagnostics::Set("plot_step", "complete");
    LoadingDiagnostics::EndOperation("plot", "success");
}

// The order matters: the records catch up first, then the tiles draw them, and the timers come
// last because they look for the earliest deadline in the updated records. Calling it again is
// fine, since arm replaces a timer that is still running.
void PlotManager::RefreshAllPlot() {
    PetManager& pets = PetManager::get();
    const int64_t now = StoreClock::now();
    const auto r = PlotRefresh::Run(all_plot_datas, pets, now, hasAdjustData());
    for (int i = 0; i < PlotGrid::kPlots; ++i)
        if (all_plot_scripts[i]) all_plot_scripts[i]->Initialize(&all_plot_datas[i]);
    if (!r.changed.empty()) SaveUpdatedPlots(r.changed);
    // The flag counts for one refresh; left set, it would make each later one save all sown plots
    // again.
    hasAdjustData() = false;
    if (r.god) GodShowMessage(r.godHarvests);
    // An open sheet shows its plot as the catch-up left it.
    if (PlotBottomModalScript::me) PlotBottomModalScript::me->RefreshShown();
    UpdateLastWaterTimer();
    UpdateLastFruitTimer();
    ticks_.start([this] { UpdateLastHarvestTimer(); },
                 [] {
                     CloudService::get().uploadPending();
                     CloudService::get().sendDataSurvey();
                 });
}

void PlotManager::SaveUpdatedPlots(const std::vector<int>& ids) {
    if (ids.empty()) return;
    DataBaseScript::SavePlotDataRecords(all_plot_datas, ids);
}

// Credits the fruit as well as showing the message, so it must run just once per harvest. A count
// of zero or less does neither.
void PlotManager::GodShowMessage(int harvest_count) {
    if (harvest_count <= 0) return;
    const int amount = HarvestRules::TurtleAmount(harvest_count, PetManager::get());
    HubService::get().showBulletScreen(
        engine::Localization::format("Misc/BulletScreen_GodTurtle", Utilities::FormatQuantity(amount)));
    DBManager::IncreaseFruit(amount);
}

// Replaces the timer with one for the given plot. Without a due plot the old timer is still
// stopped and armedPlot becomes -1. A deadline already past logs a negative wait.
void PlotManager::arm(engine::Tween& timer, int& armedPlot, const char* name,
                      std::optional<PlotTimerRules::Due> due, void (PlotManager::*fire)(int)) {
    ObjectInSceenInfo::KillTweener(timer);
    armedPlot = due ? due->plotId : -1;
    log(std::string(name) + ":" + std::to_string(armedPlot));
    if (!due) return;
    const int64_t now = StoreClock::now();
    log("WAIT:" + std::to_string(due->at - now));
    const int id = due->plotId;
    timer = ObjectInSceenInfo::getTweener(PlotTimerRules::WaitSeconds(due->at, now));
    timer.onComplete([this, id, fire] { (this->*fire)(id); });
}

void PlotManager::UpdateLastWaterTimer() {
    arm(last_water_timer, waterPlot_, "UpdateLastWaterTimer", PlotTimerRules::EarliestWater(all_plot_datas),
        &PlotManager::onWaterTimer);
}

// Dries the plot whose deadline came. With a tile, ChangePlotStatus saves the record and the next
// water timer is armed when its effect ends; without one, both happen here.
void PlotManager::onWaterTimer(int id) {
    waterPlot_ = -1;
    Data_Plot& p = all_plot_datas[id];
    // The open sheet's countdown dries its own plot.
    if (id == PlotBottomModalScript::focus_plot_id() || p.status != Data_Plot::Green) return;
    // Works on the record itself; ChangePlotStatus below needs the new status to be in it already,
    // since it does not set it.
    p.CheckAndUpdate(StoreClock::now());
    if (p.status != Data_Plot::Yellow) {
        // The deadline moved (the device clock went back): look again.
        UpdateLastWaterTimer();
        return;
    }
    if (PlotScript* t = tile(id)) t->ChangePlotStatus(Data_Plot::Green, Data_Plot::Yellow);
    else {
        p.Save();
        UpdateLastWaterTimer();
    }
}

void PlotManager::UpdateLastFruitTimer() {
    arm(last_fruit_timer, fruitPlot_, "UpdateLastFruitTimer", PlotTimerRules::EarliestFruit(all_plot_datas),
        &PlotManager::onFruitTimer);
}

void PlotManager::onFruitTimer(int id) {
    fruitPlot_ = -1;
    const Data_Plot& p = all_plot_datas[id];
    // A timestamp of 0 means no fruit is on its way, as after the plot dried while the timer ran.
    if (p.next_fruit_timestamp > 0 && p.next_fruit_timestamp < StoreClock::now()) {
        if (PlotScript* t = tile(id)) t->GrowFruit();
    }
}

// Runs one round of the turtle's harvest. With the home bar shown, the due tiles are gathered into
// a HarvestAct; otherwise the records are changed silently and the tiles redrawn once the commit
// succeeds.
void PlotManager::UpdateLastHarvestTimer() {
    log("UpdateLastHarvestTimer");
    PetManager& pets = PetManager::get();
    if (pets.HasPet(PetManager::Pet_God)) {
        const int64_t now = StoreClock::now();
        const int64_t godEnd = pets.GetPetWorkEndTime(PetManager::Pet_God);
        const int64_t timeEnd = pets.GetPetWorkEndTime(PetManager::Pet_Time);
        const auto due = HarvestRules::TurtleDue(all_plot_datas, now, godEnd);
        if (!due.empty() && HubService::get().homeBarShown()) {
            // The plots and their fruit are one act: both are stored, or neither.
            HarvestAct harvest("turtle harvest");
            for (int id : due)
                if (PlotScript* t = tile(id)) harvest.take(t);
            float longest = 0;
            if (!harvest.empty() &&
                harvest.finish([&] { DataBaseScript::SavePlotDataRecords(all_plot_datas, harvest.ids()); }, longest)) {
                SoundService::get().playEffect("pop_cork4", 1);
                if (ValueShowScript::me) ValueShowScript::me->ShowAddValue(harvest.total());
            }
        } else if (!due.empty()) {
            StoreTransaction act("turtle harvest");
            std::vector<Data_Plot> before;
            for (int id : due) {
                // Copies the record before the harvest changes it; before[i] belongs to due[i],
                // which the rollback below relies on.
                before.push_back(all_plot_datas[id]);
                HarvestRules::SilentTurtleHarvest(all_plot_datas[id], now, timeEnd);
            }
            DataBaseScript::SavePlotDataRecords(all_plot_datas, due);
            if (act.commit()) {
                for (int id : due)
                    if (PlotScript* t = tile(id)) t->Initialize(&all_plot_datas[id]);
                GodShowMessage(static_cast<int>(due.size()));
            } else {
                // Not stored: the plots keep their fruit for the next round.
                for (size_t i = 0; i < due.size(); ++i) {
                    all_plot_datas[due[i]] = before[i];
                    // Puts the restored record in the cache too, so that it does not keep the
                    // harvested one.
                    all_plot_datas[due[i]].ToCache();
                }
            }
        }
    }
    pets.CheckPetsFullParticle();
}

void PlotManager::SpeedUpAllPlot() {
    const auto changed = HarvestRules::SpeedUpAll(all_plot_datas, StoreClock::now());
    SaveUpdatedPlots(changed);
    UpdateLastFruitTimer();
}

void PlotManager::GodUpdateAllShowTime() {
    SaveUpdatedPlots(HarvestRules::GodUpdateAllShowTime(all_plot_datas, StoreClock::now()));
}

// Moves the marker to a plot and pops it in, or hides it. Hiding also restores full alpha and
// scale, because EnableDetectTouch later switches the node on without touching either. An id
// without a tile counts as a hide.
void PlotManager::ShowOrHideMark_Plot(bool isShow, int plot_id) {
    if (!markPlot_) return;
    if (!isShow || !tile(plot_id)) {
        engine::killTweens(markPlot_);
        markPlot_->getComponent<engine::ui::Image>()->color.a = 1;
        markPlot_->localScale = {1, 1, 1};
        markPlot_->setActive(false);
        return;
    }
    auto* mine = engine::ui::RectTransform::of(markPlot_);
    mine->anchoredPosition = engine::ui::RectTransform::of(tile(plot_id)->node())->anchoredPosition;
    // It pops onto the plot: fading in while it springs to full size.
    auto* img = markPlot_->getComponent<engine::ui::Image>();
    // Ends an earlier pop before the start values are set, or it would go on writing over them.
    engine::killTweens(markPlot_);
    img->color.a = 0;
    markPlot_->localScale = {0.7f, 0.6f, 1};
    engine::ui::tweenAlpha(img, 1, 0.1f).setDelay(0.05f);
    engine::tweenScale(markPlot_, engine::Vec3{1, 1, 1}, 0.35f).setEase(engine::Ease::OutBack);
    markPlot_->setActive(true);
    // The tiles are created after the marker, so without this they would be drawn over it.
    markPlot_->setAsLastSibling();
    SoundService::get().playEffect("bubble_break1", 1);
}

void PlotManager::PauseOrResumeRealtimeBackupTimer(bool isPause) { ticks_.pauseUpload(isPause); }

void PlotManager::Show_Mark_Field_Range(int plot_id) {
    // A square shown less than a second ago still has its timer, which would hide this one too
    // early.
    ObjectInSceenInfo::KillTweener(last_show_mark_field_range_timer);
    const AreaHarvest a = AreaHarvest::Around(plot_id);
    auto* rt = engine::ui::RectTransform::of(markField_);
    // Both ends are counted, hence the + 1. Columns 3 to 5 and rows 1 to 3 give 450 by 450,
    // centred on (600, -300), the position of the plot in column 4, row 2.
    rt->sizeDelta = {(a.c1 - a.c0 + 1) * kCell, (a.r1 - a.r0 + 1) * kCell};
    rt->anchoredPosition = {(a.c0 + a.c1) * kCell / 2, -(a.r0 + a.r1) * kCell / 2};
    markField_->setActive(true);
    markField_->setAsLastSibling();
    last_show_mark_field_range_timer = ObjectInSceenInfo::getTweener(1);
    last_show_mark_field_range_timer.onComplete([m = markField_] { m->setActive(false); });
}

bool PlotManager::markFieldShown() const { return markField_ && markField_->activeSelf(); }

void PlotManager::EnableDetectTouch() {
    if (!markPlot_) return;
    markPlot_->setActive(true);
    if (markPlotTouch_) markPlotTouch_->setEnabled(true);
}
