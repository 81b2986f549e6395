#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct RemoteEntry {
    std::string name;    // "bgm01"
    std::string url;
    int64_t size = 0;    // bytes
    std::string sha256;  // lower-case hex
};

// Our own catalogue of downloadable content (the music pack), as the builder
// in tools/voicepacks writes it:
//   {"format":1,"label":"music","entries":[{"name","url","size","sha256"}]}
// Addresses are accepted only over https, or http to loopback, and only on
// the configured hosts; one bad entry refuses the whole catalogue.
class RemoteCatalogue {
public:
    static std::optional<RemoteCatalogue> parse(const std::string& json, const std::vector<std::string>& allowedHosts,
                                                std::string& error);
    // The address rule, for pack addresses from /V28.json and for every
    // redirect a download follows.
    static bool addressAllowed(const std::string& url, const std::vector<std::string>& allowedHosts);

    const std::string& label() const { return label_; }
    const std::vector<RemoteEntry>& entries() const { return entries_; }
    const RemoteEntry* find(const std::string& name) const;
    int64_t totalSize() const;

    // The check before a downloaded temporary file is renamed into place:
    // size and SHA-256 when given (size < 0 or an empty hash skip that part).
    static bool verifyBytes(std::span<const uint8_t> bytes, int64_t size, const std::string& sha256, std::string& error);
    static bool verifyFile(const std::string& path, int64_t size, const std::string& sha256, std::string& error);
    static std::string sha256Hex(std::span<const uint8_t> bytes);
    // The same check for bytes counted and hashed as they arrived.
    static bool verifyDigest(int64_t gotSize, const std::string& gotSha256, int64_t size, const std::string& sha256,
                             std::string& error);

private:
    std::string label_;
    std::vector<RemoteEntry> entries_;
};

}  // namespace engine
