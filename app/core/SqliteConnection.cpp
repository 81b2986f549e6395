#include "app/core/SqliteConnection.h"

#include <sqlite3.h>

#include <exception>

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool isBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';') return false;
    return true;
}

// Binds the statement's parameters from args[next...]; advances next.
bool bindAll(sqlite3* db, sqlite3_stmt* stmt, const SqlArgs& args, size_t& next, std::string& error) {
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        if (next >= args.size()) {
            error = "too few values for the statement's parameters";
            return false;
        }
        const SqlValue& v = args[next++];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v))
            rc = sqlite3_bind_null(stmt, i);
        else if (const auto* n = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, i, *n);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, i, *d);
        else {
            const auto& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteConnection::~SqliteConnection() { close(); }

bool SqliteConnection::open(const std::string& path, bool readOnly, std::string& error, bool create) {
    close();
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    path_ = path;
    sqlite3_busy_timeout(db_, 2000);
    if (!readOnly) {
        if (!exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", error)) {
            close();
            return false;
        }
    } else {
        // Fail now, not at the first query, when the file is not a database.
        if (!exec("SELECT count(*) FROM sqlite_master;", error)) {
            close();
            return false;
        }
    }
    return true;
}

void SqliteConnection::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

bool SqliteConnection::exec(const char* sql, std::string& error) {
    if (!db_) {
        error = "database is not open";
        return false;
    }
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool SqliteConnection::query(std::string_view sql, const SqlArgs& args,
                             const std::function<void(SqlReader&)>& onRows, std::string& error) {
    if (!db_) {
        error = "database is not open";
        return false;
    }
    if (!onRows) {
        error = "no row callback";
        return false;
    }
    Statement st;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st.stmt, &tail) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (!st.stmt) {
        error = "empty statement";
        return false;
    }
    if (tail && !isBlank(std::string_view(tail, sql.data() + sql.size() - tail))) {
        error = "a query runs one statement";
        return false;
    }
    size_t next = 0;
    if (!bindAll(db_, st.stmt, args, next, error)) return false;
    if (next != args.size()) {
        error = "more values than the statement's parameters";
        return false;
    }
    SqlReader reader(st.stmt);
    try {
        onRows(reader);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    } catch (...) {
        error = "unknown exception in the row callback";
        return false;
    }
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    return true;
}

int SqliteConnection::execute(std::string_view sql, const SqlArgs& args, std::string& error) {
    if (!db_) {
        error = "database is not open";
        return -1;
    }
    if (!exec("SAVEPOINT store_write;", error)) return failedWrite();
    const int64_t before = sqlite3_total_changes64(db_);
    const char* pos = sql.data();
    const char* end = sql.data() + sql.size();
    size_t next = 0;
    bool ok = true;
    while (ok && pos < end && !isBlank(std::string_view(pos, end - pos))) {
        Statement st;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, pos, static_cast<int>(end - pos), &st.stmt, &tail) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            ok = false;
            break;
        }
        pos = tail ? tail : end;
        if (!st.stmt) continue;
        if (!bindAll(db_, st.stmt, args, next, error)) {
            ok = false;
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
        }
    }
    if (ok && next != args.size()) {
        error = "more values than the statements' parameters";
        ok = false;
    }
    const int64_t changed = sqlite3_total_changes64(db_) - before;
    std::string ignored;
    if (!ok) {
        exec("ROLLBACK TO store_write; RELEASE store_write;", ignored);
        return failedWrite();
    }
    if (!exec("RELEASE store_write;", error)) {
        exec("ROLLBACK TO store_write; RELEASE store_write;", ignored);
        return failedWrite();
    }
    return static_cast<int>(changed);
}

int SqliteConnection::executeEach(std::string_view sql, const std::vector<SqlArgs>& rows, std::string& error) {
    if (!db_) {
        error = "database is not open";
        return -1;
    }
    if (rows.empty()) return 0;
    Statement st;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st.stmt, nullptr) != SQLITE_OK ||
        !st.stmt) {
        error = sqlite3_errmsg(db_);
        return failedWrite();
    }
    const int64_t before = sqlite3_total_changes64(db_);
    for (const SqlArgs& row : rows) {
        size_t next = 0;
        if (!bindAll(db_, st.stmt, row, next, error)) return failedWrite();
        if (next != row.size()) {
            error = "more values than the statement's parameters";
            return failedWrite();
        }
        if (sqlite3_step(st.stmt) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            return failedWrite();
        }
        sqlite3_reset(st.stmt);
        sqlite3_clear_bindings(st.stmt);
    }
    return static_cast<int>(sqlite3_total_changes64(db_) - before);
}
