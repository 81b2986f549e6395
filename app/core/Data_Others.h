#pragma once
#include <string>

// The code the last manual backup returned, kept for 30 days.
struct Data_Others {
    static constexpr const char* DATA_KEY = "Others_DATA";
    static constexpr int kKeepDays = 30;

    std::string backup_password;
    std::string backup_date;  // "M/d/yyyy"

    // The stored record with an expired code cleared.
    static Data_Others GetData();
    void CheckData();
    void SetBackupPassword(const std::string& code);
    void Save() const;

    std::string ToJson() const;
    static bool FromJson(const std::string& text, Data_Others& out);
};
