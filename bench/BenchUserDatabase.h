#pragma once
// A fresh user database from the packaged template in a temporary folder, the
// store pointed at it for the life of the object; shared by the store benchmarks.
#include <filesystem>
#include <string>

#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"

struct BenchUserDatabase {
    std::filesystem::path dir;
    explicit BenchUserDatabase(const std::string& name, bool educationStats = true)
        : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        DatabaseSchema::writeUserTemplate((dir / "user.db").string(), error);
        DataBaseScript::CloseConnections();
        DataBaseScript::UserdbPath = (dir / "user.db").string();
        if (educationStats) DataBaseScript::CreateEducationStats();
    }
    ~BenchUserDatabase() {
        DataBaseScript::CloseConnections();
        std::filesystem::remove_all(dir);
    }
    BenchUserDatabase(const BenchUserDatabase&) = delete;
    BenchUserDatabase& operator=(const BenchUserDatabase&) = delete;
};
