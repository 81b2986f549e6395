#pragma once
// A data folder and an assets folder for one launch of the whole app in a
// test: the packaged databases copied (the run may write beside them), the
// interface terms copied, sprites and sounds linked. The word terms are left
// out: no check reads them and loading them slows a sanitised run.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

inline std::string packagedAssets() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return a ? a : "assets";
}

class AppTestFolder {
public:
    std::filesystem::path dir, data, assets;

    // Call from SetUp (it asserts); `prefix` names the folder under /tmp.
    void create(const std::string& prefix) {
        namespace fs = std::filesystem;
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir = tmpl;
        data = dir / "data";
        assets = dir / "assets";
        fs::create_directories(data);
        fs::create_directories(assets / "terms");
        const fs::path src = packagedAssets();
        for (const char* f : {"quillamo_user.db", "quillamo_content.db", "ids_sort_value.json"})
            fs::copy_file(src / f, assets / f);
        for (const auto& e : fs::directory_iterator(src / "terms"))
            if (e.path().filename().string().rfind("words-", 0) != 0)
                fs::copy_file(e.path(), assets / "terms" / e.path().filename());
        fs::create_directory_symlink(fs::absolute(src / "sprites"), assets / "sprites");
        fs::create_directory_symlink(fs::absolute(src / "sounds"), assets / "sounds");
    }
    // A value of the user table the run left in the data folder; `missing` when it has none.
    std::string storedUserValue(const std::string& key, const std::string& missing = "") const {
        std::string out = missing;
        sqlite3* db = nullptr;
        if (sqlite3_open((data / "quillamo_user.db").string().c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM User WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    // Sets a value of the user table in the data folder before a run (it asserts).
    void storeUserValue(const std::string& key, const std::string& value) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO User VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The stored fruit of one orchard (the game values of the user database); -1 when none is stored.
    int storedFruit(int orchard) const {
        const std::string text = storedGameValues();
        const auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object() || !j.contains("Currency")) return -1;
        const auto& fruit = j["Currency"]["fruit"];
        return fruit.is_array() && fruit.size() > size_t(orchard) ? fruit[size_t(orchard)].get<int>() : -1;
    }
    // The game-value JSON the run left in the user database; "" when none.
    std::string storedGameValues() const {
        std::string out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((data / "quillamo_user.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM GameValue WHERE key = 'data'", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    ~AppTestFolder() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace testing_support
