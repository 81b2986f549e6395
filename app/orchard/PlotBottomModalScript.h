#pragma once
#include <array>

#include "app/orchard/PlotCountdown.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "app/core/RunState.h"
#include "app/core/TapBesideSheet.h"

class Data_Plot;
class PlotScript;
class FieldProgressScript;
namespace engine::ui {
class Button;
class Image;
class Label;
}

// The plot sheet: the bottom sheet for one plot with its number, level steps,
// ground, the actions its status allows, the countdown of a green plot and
// the days a dry or evergreen plot has waited. A tap elsewhere or a drag of
// the orchard closes it.
class PlotBottomModalScript : public engine::Component {
public:
    static inline PlotBottomModalScript* me = nullptr;
    // The plot shown; -1 while the sheet is closed.
    static int& focus_plot_id() { return runState<Focus>().focus_plot_id; }
    // The current press went down on a plot or a turtle (they take the tap).
    static bool& DownOnPlotOrTurtle() { return runState<Focus>().DownOnPlotOrTurtle; }

    static PlotBottomModalScript* create(engine::Node* parent);

    void Open(Data_Plot* plot_data, PlotScript* plot_tile);
    void ProcessDayInfo(const Data_Plot& plot);
    void CheckAndCloseBottomModal();
    // The day badge's tap: the hub's bubble with the days the plot has waited.
    void OpenDayInfo();
    engine::Node* dayBadge() const { return dayBadge_; }
    bool isOpen() const { return focus_plot_id() >= 0; }
    // Shown again from its plot as it is now (after a time away, or when the
    // plot changed under it); nothing while closed.
    void RefreshShown();
    // Closes whatever bottom sheet is up (a harvest tap).
    static void CloseAnySheet();

    Data_Plot* plot_data_ref = nullptr;
    int DayInfoDay = 0;
    const PlotCountdown& countdown() const { return countdown_; }
    engine::ui::Label* title() const { return titleText_; }
    engine::ui::Label* waterCountDownText() const { return waterText_; }
    // Buttons by action: 0 sow, 1 water, 2 review, 3 list.
    engine::ui::Button* actionButton(int learnType) const { return buttons_[learnType]; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "PlotBottomModalScript"; }

private:
    struct Focus : engine::Service {
        int focus_plot_id = -1;
        bool DownOnPlotOrTurtle = false;
    };
    void close();
    bool shown() const;
    void action(int learnType);
    void startCountdown();
    void stopCountdown();
    void countdownStep();

    engine::ui::Label* titleText_ = nullptr;
    engine::ui::Label* waterText_ = nullptr;
    engine::ui::Label* dayText_ = nullptr;
    engine::Node* dayBadge_ = nullptr;
    engine::ui::Image* ground_ = nullptr;
    FieldProgressScript* progress_ = nullptr;
    std::array<engine::ui::Button*, 4> buttons_{};
    PlotScript* tile_ = nullptr;
    engine::Tween timerTweener;
    PlotCountdown countdown_;
    bool isClose = true;
    TapBesideSheet tapBeside_;
    bool inHub_ = false;              // the content of the hub's bottom sheet
    engine::Node* tapRoot_ = nullptr;  // a press inside it is the sheet's own
    int shownStatus_ = -1, shownLevel_ = -1;
};
