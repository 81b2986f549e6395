#pragma once
#include <cstdint>
#include <string>

// The login record of the current account, kept in the preference store.
struct Data_Login {
    static constexpr const char* DATA_KEY = "Login_DATA";

    // 0 not logged in; 1 logged in and synchronised; 2 logged in, the last
    // real-time upload failed; -1 logged out because the cloud refused it.
    int32_t status_code = 0;
    std::string email;
    int32_t login_type = -1;  // -1 none, 0 e-mail code, 1 Google, 2 Apple
    std::string user_id;
    std::string secret_guid;
    std::string backup_data;
    int32_t flag = 1;
    // The cloud session of this login (a social login carries the provider's
    // token here until the cloud answers with its own). Never logged.
    std::string session_token;

    bool is_login() const { return status_code == 1 || status_code == 2; }
    bool isLoggedIn() const { return is_login(); }

    // The stored record; a new one when absent, empty or unreadable (logged).
    static Data_Login GetData();
    static void SetEmpty();
    // Stores the record without its backup copy and writes the store.
    void Save();
    void SetStatusCode(int32_t code);
    void LoginFinish();
    void LogoutFinish(int32_t code);

    std::string ToJson() const;
    static bool FromJson(const std::string& text, Data_Login& out);

    bool operator==(const Data_Login&) const = default;
};
