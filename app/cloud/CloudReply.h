#pragma once
#include <optional>
#include <string>

// A cloud reply deciphered and read: {"status", "userdata"} with "data_key"
// after backups and "session_token" after logins.
struct CloudReply {
    int status = 0;
    std::string userdata;
    std::string data_key;
    std::string session_token;

    bool ok() const { return status == 1; }

    // nullopt, with one error line under `tag`, when there was no reply or it
    // cannot be deciphered, is not a JSON object, or has no integer status.
    // Such a reply is a failure, never half read.
    static std::optional<CloudReply> Read(const std::optional<std::string>& body, const char* tag);
};
