#pragma once
#include <array>
#include <vector>

#include "app/core/RunState.h"
#include "app/settings/ProfileRules.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine::ui
class Date_Status_Script;
class StatsBarScript;
class Turtle2D;
class WordAmountGraph;

// The learner's progress page: today's check-in with the seven-day strip and
// the streaks, the repair panel, the calendar month by month, the estimated
// total of words with its bar, the seven-day chart of new and reviewed
// words, the statistics of a chosen period, the turtle's remark and the
// vocabulary curve. Every figure is worked out once, when the page starts.
class WindowProfileScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_Profile";
    enum class ReclaimCheckinPanleStatus { None = 0, Charged = 1, NotCharged = 2, canReclaim = 3, Reclaimed = 4 };

    // Total words
    engine::ui::Label* TotalWordNoData = nullptr;
    engine::Node* TotalWordGO = nullptr;
    engine::ui::Label* TotalWordText = nullptr;
    engine::ui::RectTransform* TotalWordSignRectTrans = nullptr;
    engine::ui::RectTransform* TotalWordProgressBG = nullptr;
    engine::ui::RectTransform* TotalWordProgressRectTrans = nullptr;
    engine::Node* TotalWordWarningSignGO = nullptr;
    engine::ui::Label* PlotCountText = nullptr;
    // Check-in header
    engine::Node* TodayCheckGO = nullptr;
    engine::Node* TodayUncheckGO = nullptr;
    engine::ui::Label* TodayCheckText = nullptr;
    engine::ui::Label* continue_days = nullptr;
    engine::ui::Label* max_continue_days = nullptr;
    std::array<engine::Node*, 7> GO_DayChecks{};
    std::array<engine::Node*, 7> GO_DayNoChecks{};
    std::array<engine::ui::Label*, 7> Text_Days{};
    engine::Node* CheckTodaySign = nullptr;
    engine::Node* CheckTodayLight = nullptr;
    // Calendar
    engine::Node* CalendarTodaySign = nullptr;
    engine::ui::Label* CalendarTitle = nullptr;
    engine::ui::Button* PrevMonthButton = nullptr;
    engine::ui::Button* NextMonthButton = nullptr;
    std::vector<Date_Status_Script*> date_Status_Scripts;
    // Seven-day chart
    std::vector<engine::ui::Label*> LeftAxisText;
    std::array<StatsBarScript*, 7> StatsBars{};
    engine::ui::Label* new_word_num = nullptr;
    engine::ui::Label* review_word_num = nullptr;
    // Period statistics
    std::array<engine::ui::Button*, 3> SwitchButtons{};
    engine::ui::Label* seed_text = nullptr;
    engine::ui::Label* evergreen_text = nullptr;
    engine::ui::Label* pie_chart_text2 = nullptr;
    engine::Node* pie_chart_nodata2 = nullptr;
    // Info buttons: total words, the strip, sown, evergreen, accuracy, calendar.
    engine::ui::Button* InfoButton = nullptr;
    engine::ui::Button* InfoButton0 = nullptr;
    engine::ui::Button* InfoButton1 = nullptr;
    engine::ui::Button* InfoButton2 = nullptr;
    engine::ui::Button* InfoButton4 = nullptr;
    engine::ui::Button* InfoButton5 = nullptr;
    // Turtle
    engine::ui::Label* turtle_say_text = nullptr;
    ProfileRules::StatsByDay data_status_dict;
    std::vector<ProfileRules::Remark> turtle_say_list;
    Turtle2D* turtleAmin = nullptr;
    engine::Node* Fireworks = nullptr;
    // Scrolling
    engine::ui::ScrollView* mainScrollRect = nullptr;
    engine::ui::RectTransform* checkinTarget = nullptr;
    // Repair panel
    engine::ui::Label* reclaimCheckin_ContentText = nullptr;
    engine::ui::Button* reclaimCheckin_InfoButton = nullptr;
    engine::ui::Button* reclaimCheckin_UseButton = nullptr;
    engine::Node* reclaimCheckin_RedBG = nullptr;
    engine::Node* reclaimCheckin_UseButtonGO = nullptr;

    WordAmountGraph* wordAmountGraph = nullptr;

    // Dates: today (when the page was made), the month shown, the learner's
    // first day and the first of today's month.
    engine::DateTime now, nowMonth, startDate, endDate;

    // Set by a caller before it opens the page: the page starts scrolled to
    // its check-in panel.
    static bool& scrollToCheckin() { return runState<Ask>().scrollToCheckin; }

    bool totalWordAnimationPending = false;
    int totalWordAnimationTarget = 0;
    engine::Sequence totalWordAnimation;
    int statsIndex = 0;  // the period shown
    ReclaimCheckinPanleStatus panelStatus = ReclaimCheckinPanleStatus::None;

    static engine::Node* build(engine::Node* parent);

    void SetTitleAndCheckInfos();
    void ProcessCalendar();
    void ProcessTotalWord(int plotNum, int totalWord);
    void ProcessStatusBar();
    void ProcessStats(int idx);
    void ProcessTurtleSayText();
    void ScrollToCheckin();
    void PlayTotalWordAnimation(int totalWord);
    bool IsTotalWordBarFullyVisible() const;
    static bool ContainsTotalWordBar(const engine::ui::RectTransform& area, const std::array<engine::Vec2, 4>& worldCorners);
    // The repair panel.
    void ProcessReclaimCheckin();
    void SetReclaimCheckinPanel(ReclaimCheckinPanleStatus status);
    void RefreshCheckinView();
    // The bar animation's length for `totalWord`, and the width the scale leaves.
    static float TotalWordDuration(int totalWord);
    static float TotalWordScaleWidth(float width, int totalWord);

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "WindowProfileScript"; }

private:
    struct Ask : engine::Service {
        bool scrollToCheckin = false;
    };
    void moveMonth(int by);
    void useRain();
    void releaseBlock();
    bool blockHeld_ = false;
    void wire();
    bool wired_ = false;
    // Today's figures kept for the remark and the redraws.
    bool todayChecked_ = false;
    int streak_ = 0, longest_ = 0;
    ProfileRules::Chart chart_;
};
