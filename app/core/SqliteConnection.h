#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/core/SqlReader.h"

struct sqlite3;

// A value bound to a statement parameter. Values never become SQL text.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlArgs = std::vector<SqlValue>;

// One open SQLite connection. Statements take their values as bound
// parameters ("?"), consumed in order across the statements of a text.
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // readOnly opens an existing file without touching its journal mode;
    // otherwise the file is created when missing and switched to WAL with
    // synchronous NORMAL, which is safe against crashes and far cheaper than
    // a full sync per statement.
    // `create` makes a missing file; without it a missing file is an error.
    bool open(const std::string& path, bool readOnly, std::string& error, bool create = true);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs one statement and hands its reader to `onRows`. False with the
    // message on a prepare, bind or step error, or when `onRows` throws.
    bool query(std::string_view sql, const SqlArgs& args, const std::function<void(SqlReader&)>& onRows,
               std::string& error);

    // Runs every statement of `sql` inside one savepoint: all of them take
    // effect, or none does. Returns the rows changed by the whole text, or -1.
    int execute(std::string_view sql, const SqlArgs& args, std::string& error);

    // One statement run once per row of values, prepared once. Rows changed,
    // or -1; the caller holds the transaction.
    int executeEach(std::string_view sql, const std::vector<SqlArgs>& rows, std::string& error);

    // Plain statements without values (transaction control, pragmas).
    bool exec(const char* sql, std::string& error);

    // Writes (execute, executeEach) that failed on this connection so far.
    // An act compares it before and after, so a failed write inside it is
    // never committed beside the writes that worked.
    uint64_t writeFailures() const { return writeFailures_; }

private:
    int failedWrite() {
        ++writeFailures_;
        return -1;
    }

    sqlite3* db_ = nullptr;
    uint64_t writeFailures_ = 0;
    std::string path_;
};
