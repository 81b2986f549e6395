#include "server/DevIdentityProvider.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/Digest.h"
#include "server/SecureRandom.h"

namespace cloud {
namespace {

constexpr const char* kTag = "DevIdentity";
constexpr const char* kIssuer = "quillamo-dev-identity";
constexpr size_t kKeyBytes = 32;

std::string toHex(const std::string& s) { return Digest::toHex(std::vector<uint8_t>(s.begin(), s.end())); }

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
    const auto path = dataDir / "dev-identity.key";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        key_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (key_.size() == kKeyBytes) return true;
        engine::Log::tagged(engine::LogLevel::Error, kTag, "key file " + path.string() + " is damaged; remove it to make a new one");
        key_.clear();
        return false;
    }
    key_ = SecureRandom::bytes(kKeyBytes);
    const auto tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(key_.data()), static_cast<std::streamsize>(key_.size()));
        if (!out) {
            engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot write key file " + path.string());
            key_.clear();
            return false;
        }
    }
    ::chmod(tmp.c_str(), S_IRUSR | S_IWUSR);
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot write key file " + path.string() + ": " + ec.message());
        key_.clear();
        return false;
    }
    return true;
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
    const std::string body = toHex(claims.dump());
    return body + "." + Digest::hmacSha256Hex(key_, body);
}

std::optional<DevIdentityProvider::Identity> DevIdentityProvider::verify(const std::string& token, int64_t now) const {
    if (key_.empty() || token.size() > 4096) return std::nullopt;
    const auto dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string body = token.substr(0, dot);
    if (!Digest::equalConstantTime(token.substr(dot + 1), Digest::hmacSha256Hex(key_, body))) return std::nullopt;
    const auto text = fromHex(body);
    if (!text) return std::nullopt;
    const auto claims = nlohmann::json::parse(*text, nullptr, false);
    if (!claims.is_object() || claims.value("iss", "") != kIssuer || !claims.contains("exp") ||
        !claims["exp"].is_number_integer() || claims["exp"].get<int64_t>() <= now)
        return std::nullopt;
    return Identity{claims.value("email", ""), claims.value("sub", "")};
}

}  // namespace cloud
