#pragma once
#include <array>
#include <vector>

#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardTicks.h"
#include "app/orchard/PlotTimerRules.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "app/core/RunState.h"

class DetectTouch;
class PlotScript;
class WaterEffectScript;

// The orchard's manager, one per scene: the 100 plot records and tiles of the
// current orchard, the refresh after time away, the batch save, and the
// orchard's timers (water, fruit, the 30 s harvest tick, the 5 s upload tick).
class PlotManager : public engine::Component {
public:
    static inline PlotManager* me = nullptr;
    // The orchard's loading belongs to the run (a new engine loads anew).
    // Start-up is loading: no mirroring; the start-up sequence waits for it.
    static bool& isLoadingStart() { return runState<Loading>().isLoadingStart; }
    // Finished start-up steps: the plots and the two scene backgrounds; 3 = ready.
    static int& loadingNum() { return runState<Loading>().loadingNum; }
    // A stored row was repaired: the next refresh saves the orchard.
    static bool& hasAdjustData() { return runState<Loading>().hasAdjustData; }
    // The orchard had stored plot rows when it was loaded.
    static bool& hasPlotData() { return runState<Loading>().hasPlotData; }
    // Side of one plot cell in field units (the camera pans over them).
    static constexpr float kCell = 150;

    std::array<Data_Plot, 100> all_plot_datas;
    std::array<PlotScript*, 100> all_plot_scripts{};
    // The watering effect the tiles share.
    WaterEffectScript* waterEffectScript = nullptr;
    bool isCreatingPlots = false;

    void Initialize(int orchardID);
    void KillAllTweener();
    void RefreshAllPlot();
    void SaveUpdatedPlots(const std::vector<int>& ids);
    void GodShowMessage(int harvest_count);
    void UpdateLastWaterTimer();
    void UpdateLastFruitTimer();
    void UpdateLastHarvestTimer();
    void SpeedUpAllPlot();
    void GodUpdateAllShowTime();
    void ShowOrHideMark_Plot(bool isShow, int plot_id);
    void PauseOrResumeRealtimeBackupTimer(bool isPause);
    // Shows the land turtle's harvest square around a plot for 1 s.
    void Show_Mark_Field_Range(int plot_id);
    bool markFieldShown() const;
    // Shows the plot marker again until the next press anywhere.
    void EnableDetectTouch();
    // A scene background finished loading (counts toward start-up's ready).
    static void BackgroundReady() { ++loadingNum(); }

    PlotScript* tile(int plotId) const { return plotId >= 0 && plotId < 100 ? all_plot_scripts[plotId] : nullptr; }
    int waterTimerPlot() const { return waterPlot_; }
    int fruitTimerPlot() const { return fruitPlot_; }
    bool uploadPaused() const { return ticks_.uploadPaused(); }

    void awake() override;
    void onDestroy() override;
    // Back from the background: catch up the time away.
    void onApplicationPause(bool paused) override;
    std::string typeName() const override { return "PlotManager"; }

private:
    struct Loading : engine::Service {
        bool isLoadingStart = true;
        int loadingNum = 0;
        bool hasAdjustData = false;
        bool hasPlotData = false;
    };
    engine::Routine CreatePlot();
    void onWaterTimer(int plotId);
    void onFruitTimer(int plotId);
    // One one-shot timer for the earliest due plot, or none (logged as -1).
    void arm(engine::Tween& timer, int& armedPlot, const char* name, std::optional<PlotTimerRules::Due> due,
             void (PlotManager::*fire)(int));

    engine::Tween last_water_timer, last_fruit_timer;
    OrchardTicks ticks_;
    int waterPlot_ = -1, fruitPlot_ = -1;
    engine::Node* markPlot_ = nullptr;
    engine::Node* markField_ = nullptr;
    engine::Tween last_show_mark_field_range_timer;
    DetectTouch* markPlotTouch_ = nullptr;
};
