#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace cloud {

// The rules of the cloud operations; defaults are what the server runs with.
struct CloudConfig {
    std::string payloadKey;                       // empty: the configured setting
    int64_t backupRetentionSeconds = 32 * 86400;  // the app promises 30 days
    int restoreLimit = 10;                        // restores (and deletes) per client address...
    int64_t restoreWindowSeconds = 600;           // ...per this window
    int otpSendLimit = 5;                         // codes sent per address of mail...
    int64_t otpSendWindowSeconds = 3600;          // ...per this window
    int64_t otpLifetimeSeconds = 600;
    int wordReportLimit = 50;                     // word error (and, apart, question) reports per install...
    int wordReportAddressLimit = 500;             // ...and per client address (installs made up)...
    int64_t wordReportWindowSeconds = 86400;      // ...per this window
    int otpMaxTries = 5;
    int64_t sessionLifetimeSeconds = 400 * 86400;
    // Backups and failure backups one client address may hold at once.
    uint64_t backupQuotaBytes = 256ull << 20;
    // How long after an account's deletion its removal report needs no session.
    int64_t deletionGraceSeconds = 600;
    // Unix seconds; tests step it.
    std::function<int64_t()> now = [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
};

}  // namespace cloud
