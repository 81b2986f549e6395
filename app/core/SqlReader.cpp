#include "app/core/SqlReader.h"

#include <sqlite3.h>

bool SqlReader::Read() {
    if (done_ || !stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    done_ = true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        error_ = sqlite3_errmsg(sqlite3_db_handle(stmt_));
    }
    return false;
}

int SqlReader::FieldCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool SqlReader::IsDBNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int32_t SqlReader::GetInt32(int column) const { return sqlite3_column_int(stmt_, column); }

int64_t SqlReader::GetInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqlReader::GetDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqlReader::GetString(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}
