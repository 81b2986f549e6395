// A tap on a plot opens its sheet in the real quillamo program, run by script,
// in whichever orchard the learner starts in, and again after a restart. The
// two orchards hold different plots under the same field index (orchard 0's
// plot 0 green, orchard 1's dry), so a field built for the wrong orchard, or
// a sheet showing the wrong orchard's row, fails the checks. What may stand
// between the start and the plot is checked too: a ripe fruit, which the
// first tap harvests, and a check-in left waiting, which covers the field
// until its fruit is taken.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/AppTestFolder.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/ReturningLearner.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;  // 2027/01/15 in every time zone from UTC-8 to UTC+14
constexpr const char* kToday = "2027/01/15";

constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n";

struct Case {
    const char* name;
    int orchard;
    bool ripeFruit;       // orchard 1's plot 0 carries a fruit
    bool checkinWaiting;  // the day's check-in fruit was not taken
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlotTapEndToEnd : public ::testing::TestWithParam<Case> {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-plot-tap-e2e");
        // Orchard 0: plot 0 green for a day, plot 1 for two hours.
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        const Case& c = GetParam();
        const auto t = [](int64_t d) { return std::to_string(kNow + d); };
        // Orchard 1: plot 0 dry since an hour (with or without its fruit), plot 1 green.
        const std::string fruit = c.ripeFruit ? t(-7200) + ", 1, 0, " + t(-7200) : "0, 0, 0, 0";
        exec("INSERT INTO PlotDataRecord VALUES (100, 0, 2, 3, " + t(-3600) + ", " + fruit + "), (101, 1, 1, 2, " +
             t(50000) + ", 0, 0, 0, 0);");
        std::vector<std::pair<std::string, std::string>> values = {{"startOrchardID", std::to_string(c.orchard)}};
        if (c.checkinWaiting) {
            // A session studied today, its check-in closed before the fruit was taken.
            values.insert(values.end(), {{"loginRewardDate", kToday}, {"startDate", kToday}, {"loginDays", "1"}});
        }
        for (const auto& [key, value] : values) folder.storeUserValue(key, value);
    }
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    int storedHasFruit(int dbId) {
        int out = -1;
        sqlite3* db = nullptr;
        if (sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT has_fruit FROM PlotDataRecord WHERE db_id = ?", -1, &st, nullptr);
            sqlite3_bind_int(st, 1, dbId);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    void run(const std::string& name, const std::string& script) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW");
    }

    // Plot 0's tile as the start orchard has it, and its sheet: orchard 0's is
    // green and counts down, orchard 1's is dry and offers its watering.
    static std::string plot0() { return GetParam().orchard == 1 ? "**/Field/Plot_0/Tile/Yellow" : "**/Field/Plot_0/Tile/Green"; }
    static std::string plot0Sheet() {
        const bool dry = GetParam().orchard == 1;
        return std::string("expect **/PlotBottomModal active\n"
                           "expect **/PlotBottomModal/TitleText text=[ 地塊1 ]\n") +
               "expect **/PlotBottomModal/Button_1 " + (dry ? "active" : "inactive") + "\n" +
               "expect **/PlotBottomModal/WaterCountDownText " + (dry ? "inactive" : "active") + "\n";
    }
    // Plot 0's sheet, then plot 1's (green in both orchards) in its place.
    static std::string tapBoth() {
        return "tap " + plot0() + "\nwait 1\n" + plot0Sheet() +
               "tap **/Field/Plot_1/Tile/Green\nwait 1\n"
               "expect **/PlotBottomModal/TitleText text=[ 地塊2 ]\n"
               "expect **/PlotBottomModal/WaterCountDownText active\n";
    }
};

TEST_P(PlotTapEndToEnd, OpensTheSheetOfTheStartOrchardsPlotBeforeAndAfterARestart) {
    const Case& c = GetParam();
    const std::string board = "expect **/OrchardBoard/OrchardName text=果園 " + std::to_string(c.orchard + 1) + "\n";
    std::string first = board + "expect " + plot0() + " active\n";
    if (c.checkinWaiting) {
        // The check-in opens over the field: a tap there reaches no plot, and
        // only its own buttons close it.
        first +=
            "waitfor **/check/Window/Check/Button_GetFruit active 5\n"
            "wait 1\n"
            "tap " + plot0() + "\nwait 1\n"
            "expect **/PlotBottomModal inactive\n"
            "expect **/check/Window/Check/Button_GetFruit active\n"
            "tap **/check/Window/Check/Button_GetFruit\n"
            "waitfor **/check/Window/Check/Button_Done active 5\n"
            "wait 0.5\n"
            "tap **/check/Window/Check/Button_Done\n"
            "wait 1.5\n";
    }
    if (c.ripeFruit) {
        // The first tap takes the fruit; the sheet waits for the next one.
        first += "expect **/Field/Plot_0/Tile/Fruit active\n"
                 "tap " + plot0() + "\nwait 1.5\n"
                 "expect **/PlotBottomModal inactive\n"
                 "expect **/Field/Plot_0/Tile/Fruit inactive\n";
    }
    run("first", first + tapBoth());
    EXPECT_EQ(folder.storedUserValue("startOrchardID"), std::to_string(c.orchard));
    if (c.ripeFruit) {
        EXPECT_EQ(storedHasFruit(100), 0) << "the harvest is stored";
        EXPECT_GT(folder.storedFruit(1), 0);
    }
    if (c.checkinWaiting) EXPECT_EQ(folder.storedUserValue("loginRewardDate"), "") << "the check-in fruit is taken";

    // After a restart nothing waits any more: the first tap opens the sheet.
    run("again", board + "wait 1\n" + tapBoth());
}

INSTANTIATE_TEST_SUITE_P(Orchards, PlotTapEndToEnd,
                         ::testing::Values(Case{"FirstOrchard", 0, false, false}, Case{"SecondOrchard", 1, false, false},
                                           Case{"SecondOrchardRipeFruit", 1, true, false},
                                           Case{"SecondOrchardCheckinWaiting", 1, false, true},
                                           Case{"FirstOrchardCheckinWaiting", 0, false, true}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
