#pragma once
// Every row of one table of an SQLite file, each as column name -> text, in
// id order: how tests read what a server or the app stored.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::map<std::string, std::string>> tableRows(const std::filesystem::path& file,
                                                                 const std::string& table) {
    std::vector<std::map<std::string, std::string>> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // Table names come from the tests themselves, never from outside.
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY id").c_str(), -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const auto* v = sqlite3_column_text(s, c);
            row[sqlite3_column_name(s, c)] = v ? reinterpret_cast<const char*>(v) : "";
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

}  // namespace testing_support
