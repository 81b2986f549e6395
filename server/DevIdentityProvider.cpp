/*
 * Issues and checks identity tokens made of the claims JSON in hex, a dot and an HMAC-SHA-256 over
 * that hex, under a key kept in the data folder. Until open() succeeds key_ and secret_ are empty,
 * so verify() refuses every token and secretMatches() every secret. A browser sign-in lives in
 * pending_ under mutex_: beginSignIn() makes the state, completeSignIn() attaches an address, and
 * collectSignIn() hands it out and drops the entry. The key and the secret are read without the
 * lock, so open() has to finish before other threads call in.
 */
#include "server/DevIdentityProvider.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/Digest.h"
#include "server/PrivateFiles.h"
#include "server/SecureRandom.h"

namespace cloud {
namespace {

constexpr const char* kTag = "DevIdentity";
constexpr const char* kIssuer = "quillamo-dev-identity";
constexpr size_t kKeyBytes = 32;

std::string toHex(const std::string& s) { return Digest::toHex(std::vector<uint8_t>(s.begin(), s.end())); }

// Reverses toHex(), refusing an odd length and any character outside 0-9 and a-f, capitals
// included. "7b" gives 7 * 16 + 11 = 123, the code of '{'.
std::optional<std::string> fromHex(const std::string& h) {
    if (h.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(h.size() / 2);
    for (size_t i = 0; i < h.size(); i += 2) {
        const int hi = nibble(h[i]), lo = nibble(h[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

bool DevIdentityProvider::open(const std::filesystem::path& dataDir) {
    // The key signs tokens; the secret lets a local process ask for one.
    auto load = [&](const char* name, size_t size, std::string make) -> std::optional<std::string> {
        const auto path = dataDir / name;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            auto bytes = PrivateFiles::read(path);
            // A file of the wrong size is reported and left in place: a new key would void every
            // token signed with the old one.
            if (bytes && bytes->size() == size && PrivateFiles::touch(path)) return bytes;
            engine::Log::tagged(engine::LogLevel::Error, kTag, path.string() + " is damaged; remove it to make a new one");
            return std::nullopt;
        }
        if (!PrivateFiles::write(path, make)) return std::nullopt;
        return make;
    };
    const auto fresh = SecureRandom::bytes(kKeyBytes);
    const auto key = load("dev-identity.key", kKeyBytes, std::string(fresh.begin(), fresh.end()));
    // Hex doubles the length, so 32 random bytes are stored and checked as 64 characters.
    const auto secret = load(kSecretFile, kKeyBytes * 2, SecureRandom::hex(kKeyBytes));
    if (!key || !secret) return false;
    key_.assign(key->begin(), key->end());
    secret_ = *secret;
    return true;
}

bool DevIdentityProvider::secretMatches(const std::string& secret) const {
    return !secret_.empty() && secret.size() == secret_.size() && Digest::equalConstantTime(secret, secret_);
}

std::string DevIdentityProvider::beginSignIn(int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) it = it->second.expires <= now ? pending_.erase(it) : std::next(it);
    // At 64 entries the one whose state sorts first goes, an arbitrary one among random states, so
    // the map stays at 64 or fewer.
    if (pending_.size() >= 64) pending_.erase(pending_.begin());
    auto state = SecureRandom::hex(16);
    pending_[state] = Pending{now + kTokenLifetimeSeconds, ""};
    return state;
}

bool DevIdentityProvider::completeSignIn(const std::string& state, const std::string& email, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = pending_.find(state);
    // A state takes one address: a second completion is refused, so the first cannot be replaced
    // before it is collected.
    if (it == pending_.end() || it->second.expires <= now || !it->second.email.empty()) return false;
    it->second.email = email;
    return true;
}

std::optional<std::string> DevIdentityProvider::collectSignIn(const std::string& state, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = pending_.find(state);
    if (it == pending_.end() || it->second.expires <= now) return std::nullopt;
    // Copied before the erase destroys the entry. A pending sign-in stays in the map, so the
    // caller can ask again.
    std::string email = it->second.email;
    if (!email.empty()) pending_.erase(it);
    return email;
}

std::string DevIdentityProvider::userIdFor(const std::string& email) {
    return "dev-" + Digest::sha256Hex(email).substr(0, 20);
}

std::string DevIdentityProvider::issue(const std::string& email, int64_t now) const {
    nlohmann::ordered_json claims;
    claims["iss"] = kIssuer;
    claims["email"] = email;
    claims["sub"] = userIdFor(email);
    claims["exp"] = now + kTokenLifetimeSeconds;
    // Hex contains no dot, so the first '.' in a token is where the body ends.
    const std::string body = toHex(claims.dump());
    return body + "." + Digest::hmacSha256Hex(key_, body);
}

std::optional<DevIdentityProvider::Identity> DevIdentityProvider::verify(const std::string& token, int64_t now) const {
    if (key_.empty() || token.size() > 4096) return std::nullopt;
    const auto dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string body = token.substr(0, dot);
    // The signature covers the hex text as received, so nothing is decoded or parsed until it
    // matches.
    if (!Digest::equalConstantTime(token.substr(dot + 1), Digest::hmacSha256Hex(key_, body))) return std::nullopt;
    const auto text = fromHex(body);
    if (!text) return std::nullopt;
    const auto claims = nlohmann::json::parse(*text, nullptr, false);
    // A parse failure gives a discarded value, which is no object. With a lifetime of 600, a token
    // issued at 1000 passes at 1599 and fails at 1600.
    if (!claims.is_object() || claims.value("iss", "") != kIssuer || !claims.contains("exp") ||
        !claims["exp"].is_number_integer() || claims["exp"].get<int64_t>() <= now)
        return std::nullopt;
    return Identity{claims.value("email", ""), claims.value("sub", "")};
}

}  // namespace cloud
