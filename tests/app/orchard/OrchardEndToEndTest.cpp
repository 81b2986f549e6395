// The whole app started as main() and a scripted run start it (the real
// hooks, the splash, the start-up, the hub, the orchard and sound) on a
// stepped clock, from prepared data folders, driven by scripts; the stores
// are read afterwards. Nothing is drawn: drawing every frame in software
// would make the run slow, and the checks read the node tree.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/CloudTransport.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/StartupScenes.h"
#include "app/ui/StartupPopups.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"
#include "support/AppTestFolder.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;  // the run's device clock
constexpr int64_t H = 3600;

struct PlotRow {
    int plot, status, level;
    int64_t water, fruit;
    int hasFruit;
    int64_t shown;
};

class OrchardEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    fs::path dir, data, assets;
    // The language the run is launched in, as the command line gives it; "" for none.
    std::string launchLanguage;

    void SetUp() override {
        folder.create("quillamo-orchard-e2e");
        dir = folder.dir;
        data = folder.data;
        assets = folder.assets;
        testing_support::installRunningApp();
    }
    void TearDown() override { testing_support::uninstallRunningApp(); }

    // A returning learner's folder: the packaged user database with the
    // first-run road done and these plots, and the fruit of orchard 0.
    void prepare(const std::vector<PlotRow>& rows, int fruit,
                 std::vector<std::pair<std::string, std::string>> values = {}) {
        fs::copy_file(assets / "quillamo_user.db", data / "quillamo_user.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        // The first-run road is done and this version's news was read.
        values.emplace_back("hasShowStartIntro", "1");
        values.emplace_back("newsVersion", std::to_string(StartupPopups::kNewsVersion));
        for (const auto& [key, value] : values) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO User VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        for (const PlotRow& r : rows) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)", -1, &st, nullptr),
                      SQLITE_OK);
            const int64_t v[] = {r.plot, r.plot, r.status, r.level, r.water, r.fruit, r.hasFruit, r.shown};
            for (int i = 0; i < 8; ++i) sqlite3_bind_int64(st, i + 1, v[i]);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        std::vector<int> fruits(15, 0);
        fruits[0] = fruit;
        nlohmann::json values = {{"Currency", {{"seed", 50}, {"fruit", fruits}}}};
        std::ofstream(data / "preferences.json") << nlohmann::json{{"data", values.dump()}}.dump();
    }

    // One launch of the app over the prepared folder, as a scripted run does;
    // true when every line of the script held.
    bool run(const std::string& script, std::string& failure) {
        engine::AppPaths::configure(data.string(), assets.string());
        bool ok = false;
        {
            auto clock = std::make_shared<engine::ManualClock>(kStart, 8 * 3600);
            engine::Engine e(clock);
            engine::Localization::loadPackaged();
            engine::Localization::setCurrentLanguage("zh-TW");
            engine::Localization::setLaunchLanguage(launchLanguage);
            e.scenes().loadScene("Splash");
            e.stepManual(1.0 / 60);
            engine::ScriptRunner runner(e, *clock);
            ok = runner.loadFile(std::string(QUILLAMO_ORCHARD_SCRIPTS) + "/" + script) && runner.run();
            failure = runner.failure();
            e.requestQuit();
            e.stepManual(1.0 / 60);
        }
        testing_support::resetAfterLaunch();
        return ok;
    }

    // status, has_fruit, next_fruit_timestamp of a stored plot of orchard 0.
    std::vector<int64_t> storedPlot(int plot) {
        std::vector<int64_t> out;
        sqlite3* db = nullptr;
        if (sqlite3_open((data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT status, has_fruit, next_fruit_timestamp FROM PlotDataRecord WHERE db_id = ?", -1, &st,
                           nullptr);
        sqlite3_bind_int(st, 1, plot);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)};
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    std::string storedUserValue(const std::string& key) { return folder.storedUserValue(key, "(none)"); }
    int storedFruit() { return folder.storedFruit(0); }
};

TEST_F(OrchardEndToEnd, ReturningStartShowsStatusesDriesAwayHarvestsAndOpensTheSheet) {
    prepare({{2, Data_Plot::Green, 1, kStart + H, 0, 0, 0},
             {5, Data_Plot::Blue, 7, kStart - 30 * H, 0, 1, kStart - H},
             {7, Data_Plot::Yellow, 2, kStart - 50 * H, 0, 0, 0},
             {9, Data_Plot::Green, 3, kStart + 48 * H, kStart + 12, 0, 0}},
            40);
    std::string failure;
    EXPECT_TRUE(run("orchard_returning_start.txt", failure)) << failure;

    // The stores say what the screen showed: plot 2 dried, plot 9's fruit
    // grew, plot 5's fruit was taken with its next one scheduled, +10 fruit.
    EXPECT_EQ(storedPlot(2), (std::vector<int64_t>{Data_Plot::Yellow, 0, 0}));
    ASSERT_EQ(storedPlot(9).size(), 3u);
    EXPECT_EQ(storedPlot(9)[1], 1);
    ASSERT_EQ(storedPlot(5).size(), 3u);
    EXPECT_EQ(storedPlot(5)[1], 0);
    EXPECT_GT(storedPlot(5)[2], kStart + H);
    EXPECT_EQ(storedFruit(), 50);
    // The values the folder held in its preference store (an older layout)
    // moved into the user database and left the preference store.
    std::ifstream in(data / "preferences.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_FALSE(prefs.contains("data"));
    EXPECT_TRUE(prefs.contains("SECRET_GUID"));
}

TEST_F(OrchardEndToEnd, FirstSowingRewardWaitsUntilCollectedThenIsStoredOnce) {
    prepare({{0, Data_Plot::Green, 1, kStart + 24 * H, 0, 0, 0}}, 40, {{"reclaimRewardDate", "2026/03/17"}});
    std::string failure;
    // Quit before collecting: it waits for the next start.
    EXPECT_TRUE(run("orchard_reclaim_skipped.txt", failure)) << failure;
    EXPECT_EQ(storedUserValue("reclaimRewardDate"), "2026/03/17");
    EXPECT_EQ(storedFruit(), 40);
    // Collected and the app closed while the fruit is still in the air: all 500 are kept.
    EXPECT_TRUE(run("orchard_reclaim_collect.txt", failure)) << failure;
    EXPECT_EQ(storedUserValue("reclaimRewardDate"), "");
    EXPECT_EQ(storedFruit(), 540);
    // And it is not offered again.
    EXPECT_TRUE(run("orchard_reclaim_gone.txt", failure)) << failure;
    EXPECT_EQ(storedFruit(), 540);
}

TEST_F(OrchardEndToEnd, LaunchLanguageReachesWindowsOpenedAfterTheStartAndIsNotStored) {
    prepare({{0, Data_Plot::Green, 1, kStart + 24 * H, 0, 0, 0}}, 40,
            {{"reclaimRewardDate", "2026/03/17"}, {"languageCode", "zh-TW"}});
    launchLanguage = "ja";
    std::string failure;
    EXPECT_TRUE(run("orchard_reclaim_ja.txt", failure)) << failure;
    EXPECT_EQ(storedUserValue("languageCode"), "zh-TW");
}

TEST_F(OrchardEndToEnd, CheckinTreasurePickedOnDaySevenIsStoredAtOnceAndOnce) {
    prepare({{0, Data_Plot::Green, 1, kStart + 24 * H, 0, 0, 0}}, 40,
            {{"loginRewardDate", "2026/03/17"}, {"startDate", "2026/03/10"}, {"loginDays", "01111111"}});
    std::string failure;
    EXPECT_TRUE(run("orchard_checkin_treasure.txt", failure)) << failure;
    const int gained = storedFruit() - 40;
    EXPECT_TRUE(gained >= 250 && gained <= 500 && gained % 50 == 0) << gained;
    EXPECT_EQ(storedUserValue("loginRewardDate"), "");
    // Collected: nothing covers the orchard at the next start.
    EXPECT_TRUE(run("orchard_nothing_waiting.txt", failure)) << failure;
    EXPECT_EQ(storedFruit(), 40 + gained);
}

}  // namespace
