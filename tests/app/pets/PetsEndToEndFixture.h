#pragma once
// The turtles' end-to-end runs: the real quillamo program run by script
// (headless, silent sound keeping its record, offline) over a returning
// learner's data folder that each test fills with its own rows. Every
// PetsEndToEnd test shares this one fixture (a test suite has one).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppProcess.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

class PetsEndToEnd : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1'800'000'000;
    static constexpr const char* kReady =
        "waitfor **/LoadingStart inactive 60\n"
        "waitfor **/BlockGO inactive 10\n";

    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-pets-e2e");
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
    }
    // Statements run on the prepared user database (the test's own rows).
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statements;
        sqlite3_close(db);
    }
    // The preferences the run starts from, replacing the learner's.
    void preferences(const std::string& json) { std::ofstream(folder.data / "preferences.json") << json; }
    // A count the run left in the user database (the first column of `query`'s first row).
    int count(const std::string& query) const {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2((folder.data / "quillamo_user.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    std::string logOf(const std::string& name) const { return testing_support::runLogTail(folder, name, 6000); }
    // One run of the program with `script` after the orchard is ready; every line must hold.
    void run(const std::string& name, const std::string& script) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW");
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
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row[sqlite3_column_name(st, i)] = sqlite3_column_int64(st, i);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return row;
    }
    std::string keptCells() const {
        std::ifstream in(folder.data / "preferences.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("TurtleCells") ? j["TurtleCells"].get<std::string>() : "";
    }
};
