// The vocabulary graph as a learner with a year of study sees it, from the
// app's own runner at 2x: the home bar's profile button opens the page, whose
// estimate counts up once scrolled into view, and the curve by month at its foot; the zoom button switches to the whole
// scale and back. With QUILLAMO_SHOTS_DIR set the pictures go there (docs/
// keeps a copy).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/DatabaseSchema.h"
#include "app/runner/AppRunner.h"
#include "app/words/WordAmountGraph.h"
#include "engine/core/DateTime.h"
#include "engine/core/Node.h"
#include "engine/script/NodePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/AppTestFolder.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;  // Tuesday 2026-03-17

int dateId(const engine::DateTime& d) { return d.year * 10000 + d.month * 100 + d.day; }

// Three orchards sown (the first evergreen), their 3,000 words answered well
// (an estimate of 2,675), and a year of sessions on most days whose recorded
// estimate grew from about 900 to 2,640, with a pause in the summer.
void storeAYearOfStudy(const fs::path& data) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    std::string sql = std::string("BEGIN; DELETE FROM PlotDataRecord;") + DatabaseSchema::EducationStatsDataRecord;
    for (int plot = 0; plot < 300; ++plot)
        sql += "INSERT INTO PlotDataRecord VALUES (" + std::to_string(plot) + ", " + std::to_string(plot % 100) + ", " +
               (plot < 100 ? "3, 7" : "1, 3") + ", " + std::to_string(kStart + 86400) + ", 0, 0, 0, 0);";
    for (int id = 0; id < 3000; ++id)
        sql += "INSERT INTO LearningRecord VALUES (" + std::to_string(id) + ", " + (id % 17 == 0 ? "1" : "0") + ", 6, 1, 0, " +
               std::to_string(kStart - 86400 * (1 + id % 300)) + ");";
    const engine::DateTime today{2026, 3, 17};
    for (int back = 364; back >= 1; --back) {
        const engine::DateTime d = today.addDays(-back);
        const bool summerBreak = d.month == 7 || (d.month == 8 && d.day < 20);
        if (summerBreak || back % 7 == 3) continue;
        const double t = (364.0 - back) / 363.0;
        const int amount = int(900 + 1740 * (0.55 * t + 0.45 * t * t));
        sql += "INSERT INTO StatsDataRecord VALUES (" + std::to_string(dateId(d)) + ", 1, 2, 1, 0, 3, 24, 4, 2);";
        sql += "INSERT INTO EducationStatsDataRecord VALUES (" + std::to_string(dateId(d)) + ", " +
               std::to_string(back % 3) + ", 1, 2, 1, 0, 3, 24, 4, 2, 5, 80, 0, 15, 3, " + std::to_string(amount) + ");";
    }
    sql += "COMMIT;";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class WordGraphEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    std::string shots;

    void SetUp() override {
        folder.create("quillamo-word-graph");
        testing_support::installRunningApp();
        const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
        shots = out ? out : folder.dir.string();
    }
    void TearDown() override {
        testing_support::uninstallRunningApp();
        if (!std::getenv("KEEPDIR")) fs::remove_all(folder.dir);
    }
    int run(const std::string& script, const std::string& language, const std::function<void()>& look) {
        const fs::path file = folder.dir / "graph.script";
        std::ofstream(file) << script;
        quillamo::AppRunner runner(testing_support::packagedAssets());
        runner.afterScript = look;
        const int code = runner.run({"--headless", "--scale", "2", "--lang", language, "--unix-time", std::to_string(kStart),
                                     "--script", file.string(), "--data-dir", folder.data.string(), "--assets-dir",
                                     folder.assets.string()});
        testing_support::resetAfterLaunch();
        return code;
    }
};

TEST_F(WordGraphEndToEnd, AYearOfStudyByMonthOnTheProfilePage) {
    ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
    storeAYearOfStudy(folder.data);
    const std::string fitted = shots + "/words-graph.png";
    const std::string whole = folder.dir.string() + "/words-graph-whole.png";
    std::string script = "waitfor **/Field/Plot_0 active 30\nwait 2\n";
    script += "tap **/Interface_BottomLeft/Profile_Button\n";
    script += "waitfor **/profile/**/WordAmountGraph active 10\nwait 1.5\n";
    // The estimate counts up once its bar is in view, then the curve at the page's foot.
    script += "drag **/profile/Scroll 0 300\nwait 2\n";
    script += "expect **/profile/**/TotalWordText text=約 2,675 字\n";
    script += "expect **/profile/**/PlotCountText text=已播種 300 塊田地\n";
    script += "drag **/profile/Scroll 0 3000\nwait 2\n";
    script += "expect **/profile/**/Zoom_Button/ZoomOut active\n";
    script += "screenshot " + fitted + "\n";
    script += "tap **/profile/**/Zoom_Button\nwait 0.5\n";
    script += "expect **/profile/**/Zoom_Button/ZoomIn active\n";
    script += "expect sound type played 1\n";
    script += "screenshot " + whole + "\n";
    bool looked = false;
    ASSERT_EQ(run(script, "zh-TW",
                  [&] {
                      looked = true;
                      engine::Node* n = engine::NodePath::findActive("**/profile/**/WordAmountGraph");
                      ASSERT_NE(n, nullptr);
                      auto* graph = n->getComponent<WordAmountGraph>();
                      ASSERT_NE(graph, nullptr);
                      EXPECT_TRUE(graph->zoomedOut);
                      // Today and the end of each month back to March 2025, the line through them all.
                      EXPECT_EQ(graph->dotPositions().size(), 13u);
                      EXPECT_EQ(graph->lineRenderer->points.size(), 13u);
                  }),
              0);
    EXPECT_TRUE(looked);
    EXPECT_GT(fs::file_size(fitted), 20000u);
    EXPECT_GT(fs::file_size(whole), 20000u);
}

// The auto-play options as the wired app opens them by key: a switch set and
// saved lands in the user table under its own name; the half closes.
TEST_F(WordGraphEndToEnd, AutoPlayOptionsAreSavedUnderTheirNames) {
    ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
    const std::string shot = shots + "/words-autoplay-options.png";
    std::string script = "waitfor **/Field/Plot_0 active 30\nwait 1\n";
    script += "open setting_autoplay\nwaitfor **/setting_autoplay/**/Yes_Button active 5\nwait 1\n";
    script += "tap **/setting_autoplay/**/Toggle_playEn\n";  // the only play switch: stays on
    script += "tap **/setting_autoplay/**/Toggle_playLocSentence\n";
    script += "tap **/setting_autoplay/**/Toggle_playLoop\nwait 0.5\n";
    script += "screenshot " + shot + "\n";
    script += "tap **/setting_autoplay/**/Yes_Button\nwait 1.5\n";
    ASSERT_EQ(run(script, "zh-TW", [] { EXPECT_EQ(engine::NodePath::findActive("**/setting_autoplay"), nullptr) << "closed"; }), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
    std::string stored;
    sqlite3_exec(
        db, "SELECT key, value FROM User WHERE key LIKE 'play%' ORDER BY rowid",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) += std::string(v[0]) + "=" + v[1] + " ";
            return 0;
        },
        &stored, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(stored,
              "playEn=1 playLoc=0 playEnSentence=0 playLocSentence=1 playEnSlow=0 playLocFirst=0 playEnTwice=0 "
              "playAllTwice=0 playIntervalLong=0 playLoop=1 ");
}

}  // namespace
