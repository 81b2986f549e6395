#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

// Stands in for the phone's social-login providers on a development machine:
// it signs an identity token for an e-mail, and the server accepts such a
// token where a provider's token is expected. Its HMAC key is generated once
// per data folder (dev-identity.key, readable by the owner only).
class DevIdentityProvider {
public:
    struct Identity {
        std::string email;
        std::string userId;
    };

    static constexpr int64_t kTokenLifetimeSeconds = 600;

    // Loads or creates the key; false (logged) when the key file cannot be used.
    bool open(const std::filesystem::path& dataDir);
    std::string issue(const std::string& email, int64_t now) const;
    std::optional<Identity> verify(const std::string& token, int64_t now) const;
    static std::string userIdFor(const std::string& email);

private:
    std::vector<uint8_t> key_;
};

}  // namespace cloud
