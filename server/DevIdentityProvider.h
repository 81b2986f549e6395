#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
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
    static constexpr const char* kSecretFile = "dev-identity.secret";

    // Loads or creates the key and the secret; false (logged) when either
    // file cannot be used.
    bool open(const std::filesystem::path& dataDir);
    bool secretMatches(const std::string& secret) const;

    // A browser sign-in: a state for the page; the page completes it with an
    // address; collecting answers that address once (empty while pending,
    // nothing for an unknown or expired state).
    std::string beginSignIn(int64_t now);
    bool completeSignIn(const std::string& state, const std::string& email, int64_t now);
    std::optional<std::string> collectSignIn(const std::string& state, int64_t now);
    std::string issue(const std::string& email, int64_t now) const;
    std::optional<Identity> verify(const std::string& token, int64_t now) const;
    static std::string userIdFor(const std::string& email);

private:
    struct Pending {
        int64_t expires = 0;
        std::string email;
    };
    std::vector<uint8_t> key_;
    std::string secret_;
    mutable std::mutex mutex_;
    std::map<std::string, Pending> pending_;
};

}  // namespace cloud
