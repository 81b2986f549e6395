// The orchard map's end-to-end fixture: the real quillamo program run by script
// over a prepared data folder with plots in three orchards (0, 1 and the idioms).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/AppProcess.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace orchard_map_e2e {

constexpr int64_t kNow = 1'800'000'000;

constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n";

class OrchardMapEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-orchard-map-e2e");
        // Orchard 0 keeps the returning learner's two green plots (0, 1).
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        const auto t = [](int64_t d) { return std::to_string(kNow + d); };
        const std::string rows =
            "INSERT INTO PlotDataRecord VALUES "
            // orchard 0: dry, evergreen, green due this very second (dry), unsown
            "(2, 2, 2, 3, " + t(-3600) + ", 0, 0, 0, 0), (3, 3, 3, 7, " + t(90000) + ", 0, 0, 0, 0), "
            "(4, 4, 1, 2, " + t(0) + ", 0, 0, 0, 0), (5, 5, 0, 0, 0, 0, 0, 0, 0), "
            // orchard 1: green, dry, and green past its deadline
            "(101, 1, 1, 2, " + t(50000) + ", 0, 0, 0, 0), (102, 2, 2, 2, " + t(-600) + ", 0, 0, 0, 0), "
            "(103, 3, 1, 2, " + t(-7200) + ", 0, 0, 0, 0), "
            // idioms: evergreen, green
            "(1400, 0, 3, 7, " + t(0) + ", 0, 0, 0, 0), (1401, 1, 1, 4, " + t(40000) + ", 0, 0, 0, 0);";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Orchard -> {evergreen, green, dry} as the user database holds them now.
    std::map<int, std::array<int, 3>> storedCounts() const {
        std::map<int, std::array<int, 3>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT db_id, status, next_water_timestamp FROM PlotDataRecord", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int orchard = sqlite3_column_int(st, 0) / 100;
            const int status = sqlite3_column_int(st, 1);
            auto& c = out[orchard];
            if (status == 3) ++c[0];
            else if (status == 1) ++c[sqlite3_column_int64(st, 2) > kNow ? 1 : 2];
            else if (status == 2) ++c[2];
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    std::string logOf(const std::string& name) const { return testing_support::runLogTail(folder, name, 6000); }
    void run(const std::string& name, const std::string& script, std::map<std::string, std::string> env = {}) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW", std::move(env));
    }
};

}  // namespace orchard_map_e2e
