// The profile page built as the hub builds it, for a learner at full size (a
// year of statistics, every orchard sown): the chart, the period switch and
// the accuracy against sums taken straight from the rows; the calendar of the
// start's month, whose first days lie before the learner's first day; the
// total-words bar that waits until it is in view; the repair panel's states
// and a repair through its button.
#include <gtest/gtest.h>

#include <map>

#include "../store/StoreFixture.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/settings/Date_Status_Script.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/StatsBarScript.h"
#include "app/settings/WindowProfileScript.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/FullLearner.h"

namespace {

// Stands in for the hub and records what the page asks of it, in order, without opening a window.
// blocks is a balance, not a count of calls: block(true) adds one and block(false) takes one away,
// so 1 means input is held at this moment and 0 means each hold has been released again.
struct PageHub : HubService {
    std::vector<int> infos;
    std::vector<std::string> halves;
    int blocks = 0;
    void openInfo(int type) override { infos.push_back(type); }
    void openHalf(const std::string& key) override { halves.push_back(key); }
    void block(bool on) override { blocks += on ? 1 : -1; }
};
// Keeps the keys of the effects in the order they were played; the two float arguments are
// dropped.
struct Effects : SoundService {
    std::vector<std::string> played;
    void playEffect(const std::string& key, float, float) override { played.push_back(key); }
};

// Expected figures go through the app's own number formatting, so a failed comparison points at
// the figure and not at how its digits are grouped.
std::string fmt(int64_t v) { return Utilities::FormatQuantity(v); }

// A test first puts its state in place (rows, clock, the GameManager statics), then calls open(),
// then reads the page's public fields. The engine owns the services after provide(), so hub and
// sound only observe them; root and page are null until open() sets them and point at the latest
// page built.
class ProfilePageTest : public store_test::StoreTest {
protected:
    PageHub* hub = nullptr;
    Effects* sound = nullptr;
    engine::Node* root = nullptr;
    WindowProfileScript* page = nullptr;

    // The base set-up has to run first, because the services are provided to the engine inherited
    // from it.
    void SetUp() override {
        StoreTest::SetUp();
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        auto h = std::make_unique<PageHub>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        auto s = std::make_unique<Effects>();
        sound = s.get();
        engine->provide<SoundService>(std::move(s));
        DataBaseScript::InitializeVariables();
    }
    void TearDown() override {
        // Terms and the current language are static and outlive the engine, so without this the
        // term added by the repair test would reach the tests that run after it.
        engine::Localization::clear();
        StoreTest::TearDown();
    }
    // Steps the engine by fixed sixtieths of a second, so animations advance by the same amount on
    // every machine. The 0.5 rounds to the nearest frame: 3.1 seconds are 186 steps, even if the
    // product comes out just below 186.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    // Builds the page under a canvas of its own and lets 12 frames pass so that it can settle.
    // What the page reads while opening must be set before this call. A test that opens a second
    // page destroys the first root itself.
    void open() {
        auto* canvas = engine::ui::UiFactory::canvas("Hub");
        canvas->referenceResolution = {1125, 2436};
        canvas->matchWidthOrHeight = 1;
        root = WindowProfileScript::build(canvas->node());
        root->setActive(true);
        page = root->getComponent<WindowProfileScript>();
        run(0.2);
    }
    // The learner of the backup record: its statistics, plots and learning rows.
    void fullLearner() {
        // The clock moves to the record's own day; with another today, the last 7 or 30 days would
        // miss the record's rows.
        clock->setUnixSeconds(double(fulllearner::kNow));
        const auto r = fulllearner::record();
        // Each table's values lie in one flat array, and width is the number of columns that make
        // up a row.
        for (auto [table, width] : {std::pair{"StatsDataRecord", 9}, std::pair{"PlotDataRecord", 9}, std::pair{"LearningRecord", 6}}) {
            const auto& values = r[table];
            std::string sql = std::string("INSERT INTO ") + table + " VALUES ";
            // Steps a whole row at a time and leaves out an incomplete tail: 20 values at width 9
            // give the rows starting at 0 and 9. Every table needs at least one full row, as
            // VALUES with nothing after it is not valid SQL.
            for (size_t i = 0; i + size_t(width) <= values.size(); i += size_t(width)) {
                sql += i ? ",(" : "(";
                for (size_t k = 0; k < size_t(width); ++k) sql += (k ? "," : "") + std::to_string(values[i + k].get<int64_t>());
                sql += ")";
            }
            exec(sql);
        }
    }
    std::string text(engine::ui::Label* l) const { return l ? l->text : "<none>"; }
};

TEST_F(ProfilePageTest, AYearOfStatisticsGivesTheChartAndPeriodsTheRowsGive) {
    fullLearner();
    // Sums taken from the record's rows by date: day `back` before today.
    const auto r = fulllearner::record();
    // Keyed by the date id in column 0. Of the other columns, 1 is new, 2 and 3 are review, 4 is
    // evergreen, and 6 to 8 are the answers with the correct ones in 6; column 5 takes no part in
    // the sums.
    std::map<int64_t, std::array<int64_t, 9>> rows;
    const auto& st = r["StatsDataRecord"];
    for (size_t i = 0; i + 8 < st.size(); i += 9)
        for (size_t k = 0; k < 9; ++k) rows[st[i].get<int64_t>()][k] = st[i + k].get<int64_t>();
    // Adds up the given number of days, today included: 7 covers back 0 to 6. This repeats the
    // arithmetic without calling ProfileRules, so an error there can't hide in the expected value.
    auto sums = [&](int days) {
        std::array<int64_t, 4> s{};  // new, review, evergreen, answers; correct apart
        int64_t correct = 0, dayMax = 0;
        for (int back = 0; back < days; ++back) {
            // at() throws for a date without a row, so the record must hold one for each day asked
            // for.
            const auto& v = rows.at(fulllearner::dateId(back));
            // A row counts in tens of words: a 3 in column 1 stands for 30 new words.
            s[0] += v[1] * 10;
            s[1] += (v[2] + v[3]) * 10;
            s[2] += v[4] * 10;
            s[3] += v[6] + v[7] + v[8];
            correct += v[6];
            // The highest day is new and review together, without evergreen, because the axis has
            // to hold both parts.
            dayMax = std::max(dayMax, (v[1] + v[2] + v[3]) * 10);
        }
        return std::tuple{s, correct, dayMax};
    };
    open();
    const auto [week, weekCorrect, dayMax] = sums(7);
    EXPECT_EQ(text(page->new_word_num), fmt(week[0]));
    EXPECT_EQ(text(page->review_word_num), fmt(week[1]));
    // Integer division takes the highest day down to a multiple of 50, and one more step is added,
    // so the axis ends strictly above it: 120 gives 150, and 100 gives 150 as well.
    const int64_t axis = dayMax / 50 * 50 + 50;
    // The axis labels run from the top down, so the front one is the maximum and the back one
    // zero.
    EXPECT_EQ(text(page->LeftAxisText.front()), fmt(axis));
    EXPECT_EQ(text(page->LeftAxisText.back()), "0");
    // The bars grow over a second to their share of the axis.
    run(1.1);
    const auto& today = rows.at(fulllearner::dateId(0));
    // The bars run from the oldest day to today, which makes index 6 today. image1 is the part for
    // new words: 30 of them on an axis of 100 take 30/100 of the full height.
    EXPECT_NEAR(engine::ui::RectTransform::of(page->StatsBars[6]->image1->node())->sizeDelta.y,
                float(today[1] * 10) * StatsBarScript::kFullHeight / float(axis), 0.01f);
    EXPECT_EQ(page->StatsBars[6]->text_date->text, "1/15");
    // All time: sown and evergreen from the level orchards' plots, answers from every row.
    int64_t blue = 0, sown = 0;
    const auto& plots = r["PlotDataRecord"];
    for (size_t i = 0; i + 8 < plots.size(); i += 9) {
        // Plots with an id of 1300 or more are not level orchards and stay out of the all-time
        // figures.
        if (plots[i].get<int64_t>() >= 1300) continue;
        const int64_t status = plots[i + 2].get<int64_t>();
        // Any status but 0 counts as sown, and 3 counts as evergreen too, so blue is a part of
        // sown and not an addition to it.
        sown += status != 0;
        blue += status == 3;
    }
    const auto [year, yearCorrect, unused] = sums(fulllearner::kDays);
    // The number comes from ProfileRules::Percent, so what is checked here is the sums behind it
    // and the markup around the sign; the rounding has its own cases in ProfileRulesTest.
    auto percent = [](int64_t c, int64_t a) { return std::to_string(ProfileRules::Percent(c, a)) + "<size=35><color=#00000055>%</color></size>"; };
    EXPECT_EQ(text(page->seed_text), fmt(sown * 10));
    EXPECT_EQ(text(page->evergreen_text), fmt(blue * 10));
    EXPECT_EQ(text(page->pie_chart_text2), percent(yearCorrect, year[3]));
    EXPECT_FALSE(page->pie_chart_nodata2->activeInHierarchy());
    // The last 30 and 7 days, by their buttons.
    for (auto [idx, days] : {std::pair{1, 30}, std::pair{2, 7}}) {
        // Index 0 is all time, the state the page opens in. No frame runs after the click, so the
        // texts must have changed by the time click() returns.
        page->SwitchButtons[size_t(idx)]->click();
        const auto [s, correct, m] = sums(days);
        // For a limited period the sown words come from the statistics rows, while the all-time
        // figure above comes from the plots.
        EXPECT_EQ(text(page->seed_text), fmt(s[0])) << days;
        EXPECT_EQ(text(page->evergreen_text), fmt(s[2])) << days;
        EXPECT_EQ(text(page->pie_chart_text2), percent(correct, s[3])) << days;
    }
    // One sound for each of the two clicks; opening the page must not play this effect.
    EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "click_2"), 2);
}

TEST_F(ProfilePageTest, NoAnswersEverShowsTheNoDataMarker) {
    // The start date is today and there are no statistics, so each figure below is the lowest the
    // page can show.
    GameManager::startDate = GameManager::FormatDayText(StoreClock::localNow().date());
    open();
    EXPECT_EQ(text(page->pie_chart_text2), "");
    EXPECT_TRUE(page->pie_chart_nodata2->activeInHierarchy());
    // Even with no words at all the axis ends at 50, so the bars are not measured against zero.
    EXPECT_EQ(text(page->LeftAxisText.front()), "50");
    EXPECT_EQ(text(page->continue_days), "0");
    // Remark 10 is the one for a day not yet checked in; with no streak and no figures, no other
    // applies.
    EXPECT_EQ(page->turtle_say_list, (std::vector<ProfileRules::Remark>{{10, 0}}));
    EXPECT_TRUE(page->TotalWordNoData->node()->activeInHierarchy());
    EXPECT_FALSE(page->TotalWordGO->activeSelf());
}

TEST_F(ProfilePageTest, TheStartMonthsCalendarBeginsBeforeTheDayString) {
    // Started on Thursday 2026-03-05; today (the 17th) is not yet learned.
    GameManager::startDate = "2026/03/05";
    // Index 0 is the 5th, so day d is at d - 5: the 9th is the 0 at index 4, the 10th to the 15th
    // are a run of six, and the last two characters are the 16th and the 17th.
    GameManager::loginDays = "1111011111100";
    open();
    // March 2026 begins on a Sunday: no padding, the 1st to the 4th lie before the start.
    const auto& cells = page->date_Status_Scripts;
    // Without padding, day d is cell d - 1. These days would have a negative index in the day
    // string and must come out as missed.
    for (int d = 0; d < 4; ++d) EXPECT_TRUE(cells[size_t(d)]->NoGO->activeSelf()) << d + 1;
    EXPECT_TRUE(cells[4]->YesGO->activeSelf());
    EXPECT_TRUE(cells[8]->NoGO->activeSelf());
    EXPECT_TRUE(cells[15]->NoGO->activeSelf()) << "yesterday, with no doses to repair it";
    EXPECT_TRUE(cells[16]->NoGO->activeSelf()) << "today, not yet learned";
    EXPECT_TRUE(cells[17]->NotYetGO->activeSelf());
    // The 32nd cell has no day in a month of 31, so the whole cell is hidden.
    EXPECT_FALSE(cells[31]->node()->activeSelf());
    // There is one today sign, and it is moved under the cell it marks.
    EXPECT_EQ(page->CalendarTodaySign->parent(), cells[16]->node());
    EXPECT_EQ(text(page->CalendarTitle), "2026/03");
    // This month is both the start's and today's, so there is nothing to turn to on either side.
    EXPECT_FALSE(page->PrevMonthButton->node()->activeSelf());
    EXPECT_FALSE(page->NextMonthButton->node()->activeSelf());
    // The longest run is the 10th to the 15th, not the four days before the gap. The colon is the
    // full-width one.
    EXPECT_EQ(text(page->max_continue_days), "：6");
}

TEST_F(ProfilePageTest, TheTotalWordBarWaitsUntilItIsInView) {
    fullLearner();
    open();
    // Longer than either animation length checked at the end of this test, so a bar that is still
    // pending was held back by its position and not by too little time.
    run(2);
    ASSERT_TRUE(page->TotalWordGO->activeSelf());
    EXPECT_TRUE(page->totalWordAnimationPending) << "below the fold, it has not played";
    EXPECT_FALSE(page->IsTotalWordBarFullyVisible());
    EXPECT_FALSE(page->TotalWordWarningSignGO->activeSelf()) << "every orchard sown";
    page->mainScrollRect->setVerticalNormalizedPosition(0.6f);
    run(0.1);
    // The flag clears when the bar starts, not when it ends; the 1.5 seconds after it let the bar
    // grow to its full length.
    EXPECT_FALSE(page->totalWordAnimationPending);
    run(1.5);
    EXPECT_GT(page->TotalWordProgressRectTrans->sizeDelta.x, 0);
    // The sign travels with the end of the bar. The comparison is exact, so both have to be set
    // from the same value.
    EXPECT_EQ(page->TotalWordProgressRectTrans->sizeDelta.x, page->TotalWordSignRectTrans->anchoredPosition.x);
    // The length and scale rules.
    EXPECT_FLOAT_EQ(WindowProfileScript::TotalWordDuration(3999), 0.5f);
    EXPECT_FLOAT_EQ(WindowProfileScript::TotalWordDuration(4000), 1.25f);
    // The second argument takes width away in steps: of 900, 8500 leaves all, 9000 takes 15 and
    // 9800 takes 30.
    EXPECT_FLOAT_EQ(WindowProfileScript::TotalWordScaleWidth(900, 9000), 885);
    EXPECT_FLOAT_EQ(WindowProfileScript::TotalWordScaleWidth(900, 9800), 870);
    EXPECT_FLOAT_EQ(WindowProfileScript::TotalWordScaleWidth(900, 8500), 900);
}

TEST_F(ProfilePageTest, TheRepairPanelAndARepairThroughItsButton) {
    using S = WindowProfileScript::ReclaimCheckinPanleStatus;
    engine::Localization::addTerm(0, "Statistic/ReclaimRain_NotAvailable", {{"zh-TW", "還差 {0} 天"}});
    engine::Localization::setCurrentLanguage("zh-TW");
    GameManager::startDate = "2026/03/03";  // today the 17th is index 14; the 1st a Sunday
    // Index 0 is the 3rd. The 4th to the 15th are twelve learned days; index 13, the 16th, is the
    // gap to repair, and index 14 is today, still open.
    GameManager::loginDays = "011111111111100";
    // A repair takes seven doses, so six leave it one day short, the number that fills {0} in the
    // text below.
    GameManager::checkinReclaimDoseCount = 6;
    GameManager::checkinReclaimDoseCountLoaded = true;
    open();
    EXPECT_EQ(page->panelStatus, S::NotCharged);
    EXPECT_EQ(text(page->reclaimCheckin_ContentText), "還差 1 天");
    EXPECT_FALSE(page->reclaimCheckin_UseButtonGO->activeSelf());
    // Only the page goes, not its canvas. The frames after it let the destruction finish before a
    // second page is built; until then root and page must not be used.
    engine::Node::destroy(root);
    run(0.1);

    GameManager::checkinReclaimDoseCount = 7;
    open();
    EXPECT_EQ(page->panelStatus, S::canReclaim);
    ASSERT_TRUE(page->reclaimCheckin_UseButtonGO->activeInHierarchy());
    EXPECT_TRUE(page->date_Status_Scripts[16 - 1]->NoYesterdayGO->activeSelf()) << "yesterday, the 16th";
    // The twelve days before the gap don't count: the current streak has to reach yesterday or
    // today.
    EXPECT_EQ(text(page->continue_days), "0");
    page->reclaimCheckin_UseButton->click();
    EXPECT_EQ(hub->blocks, 1) << "input held while the rain falls";
    EXPECT_TRUE(page->date_Status_Scripts[16 - 1]->reclaimAnimation->activeSelf());
    EXPECT_NE(std::find(sound->played.begin(), sound->played.end(), "waterdrop_all"), sound->played.end());
    // Read from the store before a single frame has run, so the repair is kept even if the page
    // closes during the animation. Only index 13 has changed; today stays 0.
    EXPECT_EQ(userValue("loginDays"), "011111111111110") << "stored at the tap";
    // Long enough for the rain to end. Only then is the hold released and the page shows the new
    // state.
    run(3.1);
    EXPECT_EQ(hub->blocks, 0);
    EXPECT_EQ(page->panelStatus, S::Reclaimed);
    // The twelve days up to the 15th and the repaired 16th.
    EXPECT_EQ(text(page->continue_days), "13");
    EXPECT_TRUE(page->date_Status_Scripts[16 - 1]->YesGO->activeSelf());
    EXPECT_TRUE(hub->halves.empty()) << "13 completes no cycle of seven";
    // Its info button explains the rain.
    page->reclaimCheckin_InfoButton->click();
    EXPECT_EQ(hub->infos, std::vector<int>{17});
}

TEST_F(ProfilePageTest, ARepairThatCompletesACycleOfSevenShowsTheTreasure) {
    GameManager::startDate = "2026/03/09";  // today the 17th is index 8
    // Index 0 is the 9th: six learned days from the 10th to the 15th, the gap on the 16th, then
    // today. The repair makes the streak exactly seven.
    GameManager::loginDays = "011111100";
    GameManager::checkinReclaimDoseCount = 7;
    GameManager::checkinReclaimDoseCountLoaded = true;
    open();
    page->reclaimCheckin_UseButton->click();
    run(3.1);
    EXPECT_TRUE(hub->halves.empty()) << "after the busy overlay";
    // The treasure has its own delay after the rain, so it is absent at 3.1 seconds and there by
    // 4.2.
    run(1.1);
    // Comparing the whole list also shows that it opened just once.
    EXPECT_EQ(hub->halves, std::vector<std::string>{"checkoverlay"});
    EXPECT_EQ(hub->blocks, 0);
}

}  // namespace
