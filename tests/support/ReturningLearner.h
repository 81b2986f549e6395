#pragma once
// A returning learner's data folder for launching the wired app (tests and
// benchmarks): the packaged user database with the first-run road done, this
// version's news read and the orchard tour opened, two plots growing and
// seeds in the counter; and the check that the orchard takes taps.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/StartupPopups.h"
#include "engine/script/NodePath.h"

namespace testing_support {

// False when the folder could not be made.
inline bool prepareReturningLearner(const std::filesystem::path& data, const std::filesystem::path& assets, int64_t now) {
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    std::filesystem::copy_file(assets / "quillamo_user.db", data / "quillamo_user.db",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open((data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const std::string sql = "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('hasShowTurtleIntro', '1'), ('newsVersion', '" +
                            std::to_string(StartupPopups::kNewsVersion) +
                            "');"
                            "INSERT INTO PlotDataRecord VALUES (0, 0, 1, 2, " + std::to_string(now + 86400) +
                            ", 0, 0, 0, 0), (1, 1, 1, 1, " + std::to_string(now + 7200) + ", 0, 0, 0, 0);";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    std::ofstream(data / "preferences.json") << R"({"data":"{\"Currency\":{\"seed\":50}}"})";
    return ok;
}

// The orchard is built, and neither the start loading screen nor the input block covers it.
inline bool orchardInteractive() {
    return engine::NodePath::findActive("**/Field/Plot_0") && !engine::NodePath::findActive("**/LoadingStart") &&
           !engine::NodePath::findActive("**/BlockGO");
}

}  // namespace testing_support
