#pragma once
// The real quillamo program run by script (headless, silent sound keeping its
// record) over a prepared data folder: a returning learner whose first orchard
// keeps the rock-paper-scissors turtle, fed halfway, on (2, -1) and a hungry
// farmer on (5, -3), with 1,200 fruit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace pets_program_test {

constexpr int64_t kNow = 1'800'000'000;
constexpr int kFruit = 1200;

constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n";

class PetsEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-pets-e2e");
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        // The rock-paper-scissors turtle fed, the farmer hungry since yesterday.
        const std::string rows = "INSERT INTO PetDataRecord VALUES (3, 12, " + std::to_string(kNow) +
                                 ", 0, 0, '', 0), (5, 0, " + std::to_string(kNow - 90000) + ", 0, 0, '', 0);";
        EXPECT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Where they stood when the app last closed: (2, -1) and (5, -3), plots 22 and 65.
        std::ofstream(folder.data / "preferences.json")
            << R"({"data":"{\"Currency\":{\"seed\":50,\"fruit\":[)" << kFruit << R"(]}}","TurtleCells":"3:2,-1;5:5,-3"})";
    }
    std::string logOf(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }
    void run(const std::string& name, const std::string& script) {
        const std::filesystem::path file = folder.dir / (name + ".txt");
        std::ofstream(file) << kReady << script;
        const std::string nowhere = "http://127.0.0.1:9";
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(), "--data-dir", folder.data.string(),
             "--assets-dir", folder.assets.string(), "--unix-time", std::to_string(kNow), "--lang", "zh-TW"},
            {{"QUILLAMO_CLOUD_HOST", nowhere}, {"QUILLAMO_STATIC_HOST", nowhere}, {"QUILLAMO_SHEET_URL", nowhere}},
            (folder.dir / (name + ".log")).string(), 240);
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logOf(name);
        EXPECT_EQ(r.exitCode, 0) << name << " failed:\n" << logOf(name);
    }
    std::string keptCells() const { return preference("TurtleCells"); }
    // A preference of the data folder as the last run left it, "" when absent.
    std::string preference(const std::string& key) const {
        std::ifstream in(folder.data / "preferences.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains(key) ? j[key].get<std::string>() : "";
    }
    // The stored row of a turtle of the first orchard: column -> value.
    std::map<std::string, int64_t> petRow(int dbId) const {
        std::map<std::string, int64_t> row;
        sqlite3* db = nullptr;
        if (sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) return row;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM PetDataRecord WHERE db_id = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(st, 1, dbId);
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) row[sqlite3_column_name(st, i)] = sqlite3_column_int64(st, i);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return row;
    }
};

}  // namespace pets_program_test
