#pragma once
#include <filesystem>
#include <mutex>

#include "server/OtpDelivery.h"

namespace cloud {

// This machine sends no mail: each code is appended as one JSON line to
// otp-outbox.jsonl in the data folder (owner-only), where a developer or a
// test reads it.
class OtpOutbox : public OtpDelivery {
public:
    explicit OtpOutbox(std::filesystem::path dataDir) : path_(std::move(dataDir) / "otp-outbox.jsonl") {}
    bool deliver(const std::string& email, const std::string& code, const std::string& language) override;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::mutex mutex_;
};

}  // namespace cloud
