#pragma once
#include <cstdint>
#include <string>

// The message of the real-time upload; built from the login record, never stored.
struct Data_RealTime {
    // 0 full copy, 1 changes since the last upload, 9 delete the account.
    int32_t flag = 0;
    std::string email;
    std::string secret_guid;
    std::string backup_data;
    // The login's cloud session, added when the message is sent.
    std::string session_token;

    void SetData(int32_t f, std::string mail, std::string guid, std::string backup) {
        flag = f;
        email = std::move(mail);
        secret_guid = std::move(guid);
        backup_data = std::move(backup);
    }
    std::string ToJson() const;

    bool operator==(const Data_RealTime&) const = default;
};
