// The profile page and the check-in repair in the real quillamo program, run
// by script on a prepared data folder: a learner since 2026-11-20 whose run of
// 15 days ended the day before yesterday. The start-up offers the repair; its
// button opens the profile at the repair panel, whose figures (streaks,
// calendar, chart, periods) are what the rows give; the repair restores
// yesterday, stores it with the spent doses and the streak report, and a
// restart shows the mended streak on the page and on the home button's badge.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/DateTime.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;  // Friday 2027-01-15 08:00 UTC
const engine::DateTime kToday{2027, 1, 15};
// 2026-11-20 to today: a 21-day run from 4 December, 15 days to 13 January,
// yesterday and today not (yet) learned.
const std::string kDays = "11011101111" "1101" + std::string(20, '1') + "0111011" + std::string(13, '1') + "00";

struct Day {
    int id, seed, water, review, blue, sessions, correct, incorrect, unsure;
};
// Two weeks of sessions but for today, yesterday and nine days back.
std::vector<Day> statsRows() {
    std::vector<Day> rows;
    for (int back = 2; back < 14; ++back) {
        if (back == 9) continue;
        const engine::DateTime d = kToday.addDays(-back);
        rows.push_back({d.year * 10000 + d.month * 100 + d.day, back % 3 + 1, back % 4, back % 2 + 1, back % 5 == 0,
                        back % 3 + 2, 40 + back, back % 7, back % 3});
    }
    return rows;
}

int backOf(const Day& d) {
    const engine::DateTime day{d.id / 10000, d.id / 100 % 100, d.id % 100};
    return int((kToday.toEpochSeconds() - day.toEpochSeconds()) / 86400);
}

// Whole percent, a half going to the even side.
int percent(int64_t correct, int64_t answers) {
    const int64_t q = correct * 100 / answers, twice = (correct * 100 % answers) * 2;
    return int(twice > answers || (twice == answers && q % 2 == 1) ? q + 1 : q);
}

std::string fmt(int64_t v) {
    std::string s = std::to_string(v);
    for (int i = int(s.size()) - 3; i > 0; i -= 3) s.insert(size_t(i), ",");
    return s;
}

constexpr const char* kReady = "waitfor **/LoadingStart inactive 60\n";

class ProfileEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-profile-e2e");
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        std::string sql = "BEGIN; DELETE FROM PlotDataRecord; INSERT INTO User VALUES ('startDate', '2026/11/20'), ('loginDays', '" +
                          kDays + "');";
        // 30 plots: 10 evergreen, 15 green, 5 dry.
        for (int p = 0; p < 30; ++p) {
            const int status = p < 10 ? 3 : p < 25 ? 1 : 2;
            sql += "INSERT INTO PlotDataRecord VALUES (" + std::to_string(p) + ", " + std::to_string(p) + ", " +
                   std::to_string(status) + ", 4, " + std::to_string(kNow + 86400) + ", 0, 0, 0, 0);";
        }
        for (const Day& d : statsRows())
            sql += "INSERT INTO StatsDataRecord VALUES (" + std::to_string(d.id) + ", " + std::to_string(d.seed) + ", " +
                   std::to_string(d.water) + ", " + std::to_string(d.review) + ", " + std::to_string(d.blue) + ", " +
                   std::to_string(d.sessions) + ", " + std::to_string(d.correct) + ", " + std::to_string(d.incorrect) +
                   ", " + std::to_string(d.unsure) + ");";
        sql += "COMMIT;";
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close(db);
    }
    void run(const std::string& name, const std::string& script) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW", {{"TZ", "UTC"}});
    }
};

TEST_F(ProfileEndToEnd, TheFiguresAreTheRowsAndARepairRestoresYesterdayForGood) {
    // What the rows give: the chart's seven days and the three periods.
    int64_t weekNew = 0, weekReview = 0, dayMax = 0;
    struct Sum {
        int64_t sown = 0, evergreen = 0, answers = 0, correct = 0;
    } all, month, week;
    for (const Day& d : statsRows()) {
        const int back = backOf(d);
        const int64_t answers = d.correct + d.incorrect + d.unsure;
        for (Sum* s : {&all, &month, &week}) {
            if ((s == &month && back > 29) || (s == &week && back > 6)) continue;
            s->sown += d.seed * 10;
            s->evergreen += d.blue * 10;
            s->answers += answers;
            s->correct += d.correct;
        }
        if (back <= 6) {
            weekNew += d.seed * 10;
            weekReview += (d.water + d.review) * 10;
            dayMax = std::max<int64_t>(dayMax, (d.seed + d.water + d.review) * 10);
        }
    }
    const int64_t axis = dayMax / 50 * 50 + 50;
    std::string axisTexts;
    for (int j = 0; j < 6; ++j) axisTexts += (j ? "|" : "") + fmt(axis - j * (axis / 5));

    std::string script =
        // The offer waits in the start-up queue with its picture; the badge shows no streak yet.
        "waitfor **/image/**/Yes_Button active 30\n"
        "expect **/image/**/Picture active\n"
        "expect **/Profile_Button/StreakBadge/Count text=0\n"
        "wait 1\n"
        "tap **/image/**/Yes_Button\n"
        "waitfor **/profile/**/UseButton active 10\n"
        "wait 1.5\n"
        "expect **/profile/**/ContinueDays text=0\n"
        "expect **/profile/**/MaxContinueDays text=最長連續天數：21\n"
        "expect **/profile/**/CalendarTitle text=2027/01\n"
        // January 2027 begins on a Friday: cell 5 is the 1st, 18 yesterday, 19 today.
        "expect **/profile/**/Days/Day_4/Yes inactive\n"
        "expect **/profile/**/Days/Day_17/Yes active\n"
        "expect **/profile/**/Days/Day_18/NoYesterday active\n"
        "expect **/profile/**/Days/Day_19/No active\n"
        "expect **/profile/**/Days/Day_20/NotYet active\n"
        "expect **/profile/**/Days/Day_36 inactive\n"
        "expect **/profile/**/NewWordNum text=" + fmt(weekNew) + "\n"
        "expect **/profile/**/ReviewWordNum text=" + fmt(weekReview) + "\n"
        "expect **/profile/**/Chart/**/Axis texts=" + axisTexts + "\n"
        "expect **/profile/**/Bar_0/Date text=1/9\n"
        "expect **/profile/**/Bar_6/Date text=1/15\n"
        "expect **/profile/**/SeedText text=300\n"
        "expect **/profile/**/EvergreenText text=100\n"
        "expect **/profile/**/PieChartText text=" + std::to_string(percent(all.correct, all.answers)) + "%\n"
        "expect **/profile/**/PlotCountText text=已播種 30 塊田地\n"
        // The repair.
        "tap **/profile/**/UseButton\n"
        "wait 4\n"
        "expect sound waterdrop_all played 1\n"
        "expect **/profile/**/ContinueDays text=16\n"
        "expect **/profile/**/Days/Day_18/Yes active\n"
        "expect **/profile/**/ReclaimCheckin/**/ContentText text=已用及時雨補回昨天的簽到。\n"
        "expect **/profile/**/UseButton inactive\n"
        // Down to the period statistics, by their buttons.
        "drag **/profile/Scroll 0 190\n"
        "wait 3\n"
        "tap **/profile/**/SwitchButton_1\n"
        "expect **/profile/**/SeedText text=" + fmt(month.sown) + "\n"
        "expect **/profile/**/EvergreenText text=" + fmt(month.evergreen) + "\n"
        "expect **/profile/**/PieChartText text=" + std::to_string(percent(month.correct, month.answers)) + "%\n"
        "tap **/profile/**/SwitchButton_2\n"
        "expect **/profile/**/SeedText text=" + fmt(week.sown) + "\n"
        "expect **/profile/**/EvergreenText text=" + fmt(week.evergreen) + "\n"
        "expect **/profile/**/PieChartText text=" + std::to_string(percent(week.correct, week.answers)) + "%\n";

    run("repair", script);
    std::string mended = kDays;
    mended[mended.size() - 2] = '1';
    EXPECT_EQ(folder.storedUserValue("loginDays"), mended);
    EXPECT_EQ(folder.storedUserValue("checkinReclaimDoseCount"), "0");
    EXPECT_EQ(folder.storedUserValue("lastShowReclaimCheckinDate"), "20270115");
    const auto report = nlohmann::json::parse(folder.storedUserValue("checkinStreak", "{}"), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.value("days", -1), 16);

    // A restart the same day: the mended streak stands, the doses start again.
    run("restart",
        "waitfor **/BlockGO inactive 10\n"
        "wait 1\n"
        "expect **/Profile_Button/StreakBadge/Count text=16\n"
        "tap **/Interface_BottomLeft/Profile_Button\n"
        "waitfor **/profile/**/ContinueDays active 10\n"
        "wait 1\n"
        "expect **/profile/**/ContinueDays text=16\n"
        "expect **/profile/**/Days/Day_18/Yes active\n"
        "expect **/profile/**/ReclaimCheckin/**/ContentText text=再簽到 7 天，就能集滿一次及時雨。\n"
        "expect **/profile/**/UseButton inactive\n");
    EXPECT_EQ(folder.storedUserValue("loginDays"), mended);
}

}  // namespace
