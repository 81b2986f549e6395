#pragma once
#include <cstdint>
#include <string>

struct sqlite3_stmt;

// Forward-only reader over the rows of one prepared statement. It is valid
// only inside the callback it is handed to; columns are read by index.
class SqlReader {
public:
    explicit SqlReader(sqlite3_stmt* stmt) : stmt_(stmt) {}
    SqlReader(const SqlReader&) = delete;
    SqlReader& operator=(const SqlReader&) = delete;

    // Moves to the next row; false at the end or on an error (see failed()).
    bool Read();
    int FieldCount() const;
    bool IsDBNull(int column) const;
    int32_t GetInt32(int column) const;
    int64_t GetInt64(int column) const;
    double GetDouble(int column) const;
    // NULL reads as "".
    std::string GetString(int column) const;

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    sqlite3_stmt* stmt_;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};
