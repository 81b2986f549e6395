// Two data folders and the real quillamo program: the first holds the full
// learner, logs in by e-mail code and uploads; the second logs in to the same
// account and restores. The two user databases are then equal table by table.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Backup.h"
#include "engine/storage/Preferences.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/server/CloudTestClient.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEmail = "learner@example.com";

// Every row of every table of a user database, table by table, in a fixed order.
std::map<std::string, std::vector<std::string>> tableRows(const fs::path& file) {
    std::map<std::string, std::vector<std::string>> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
        [](void* t, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
            return 0;
        },
        &tables, nullptr);
    for (const auto& t : tables) {
        auto& rows = out[t];
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* v = sqlite3_column_text(s, c);
                row += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string("\x1f");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        std::sort(rows.begin(), rows.end());
    }
    sqlite3_close(db);
    return out;
}

class CloudFullLearnerEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override { startCloud("quillamo-cloud-full"); }

    // A device that has been through the first-run road: its user database,
    // holding `learner` when given.
    fs::path device(const std::string& name, const std::optional<Data_Backup>& learner) {
        const fs::path dir = folder.dir / name;
        fs::create_directories(dir);
        const std::string db = (dir / "quillamo_user.db").string();
        fs::copy_file(folder.assets / "quillamo_user.db", db);
        if (learner) {
            engine::Preferences::open((folder.dir / (name + "-setup.json")).string());
            DataBaseScript::UserdbPath = db;
            DataBaseScript::ContentdbPath = (folder.assets / "quillamo_content.db").string();
            DataBaseScript::CreateEducationStats();
            DBManager::Reset();
            DBManager::InitDB();
            std::string error;
            EXPECT_TRUE(DataBaseScript::RestoreData(*learner, error)) << error;
            DataBaseScript::CloseConnections();
            DBManager::Reset();
            engine::Preferences::close();
        }
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        sqlite3_exec(h,
                     "DELETE FROM User WHERE key IN ('hasShowStartIntro', 'newsVersion');"
                     "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('newsVersion', '229');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return dir;
    }
    void login(const fs::path& data, const std::string& name, const std::string& afterVerify) {
        loginByEmail(data, name, kEmail, afterVerify);
    }
};

TEST_F(CloudFullLearnerEndToEnd, TheSecondDeviceRestoresTheWholeLearner) {
    std::string error;
    const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(learner) << error;
    const fs::path a = device("A", learner);
    {
        const auto rows = tableRows(a / "quillamo_user.db");
        ASSERT_EQ(rows.at("LearningRecord").size(), size_t{fulllearner::kWords});
        ASSERT_EQ(rows.at("PlotDataRecord").size(), size_t{1500});
    }
    // A new account: the login uploads the whole learner.
    login(a, "A-login",
          "wait 0.1\n"
          "waitfor **/Canvas_Top/Loading inactive 600\n"
          "wait 10\n");
    EXPECT_EQ(loginStatus(a), 1);
    ASSERT_FALSE(storedCopy(kEmail).empty());

    // The second device confirms the download twice and reloads.
    const fs::path b = device("B", std::nullopt);
    login(b, "B-login",
          "waitfor **/SureToDownloadPage/Yes_Button active 600\n"
          "wait 1\n"
          "tap **/SureToDownloadPage/Yes_Button\n"
          "waitfor **/DoubleCheckPage/Yes_Button active 10\n"
          "wait 1\n"
          "tap **/DoubleCheckPage/Yes_Button\n"
          "waitfor **/ReloadPage/Reload_Button active 600\n"
          "wait 1\n"
          "tap **/ReloadPage/Reload_Button\n"
          "wait 5\n");
    EXPECT_EQ(loginStatus(b), 1);

    const auto ra = tableRows(a / "quillamo_user.db");
    const auto rb = tableRows(b / "quillamo_user.db");
    ASSERT_EQ(ra.size(), rb.size());
    for (const auto& [table, rows] : ra) {
        ASSERT_TRUE(rb.count(table)) << table;
        EXPECT_EQ(rows.size(), rb.at(table).size()) << table;
        EXPECT_TRUE(rows == rb.at(table)) << table << " differs";
    }
    EXPECT_EQ(ra.at("LearningRecord").size(), size_t{fulllearner::kWords});
    EXPECT_EQ(ra.at("PetDataRecord").size(), size_t{fulllearner::kTurtles});
    EXPECT_EQ(ra.at("StatsDataRecord").size(), size_t{fulllearner::kDays});
}

}  // namespace
