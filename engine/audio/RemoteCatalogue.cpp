/*
 * Parses the JSON list of downloadable entries and holds the checks a download has to pass. parse
 * takes each entry through type, name, size, hash and address tests, and a catalogue comes back
 * only when all of them pass. addressAllowed is the host rule parse applies, and it can be called
 * alone for other addresses. The verify functions are static and keep no state: they compare the
 * size first and then the SHA-256 as hex text, with the expected hash lower-cased so its case does
 * not matter.
 */
#include "engine/audio/RemoteCatalogue.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/audio/VoicePackFormat.h"
#include "engine/web/WebUrl.h"

namespace engine {
namespace {

// The unsigned char parameter matters: a plain char above 127 may be negative, and std::tolower is
// undefined for such values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Each byte gives two digits, high half first, so 0xA7 becomes "a7" and a whole digest 64
// characters. The digits are lower case, the form expected hashes are brought to before a
// comparison.
std::string toHex(const uint8_t* digest) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < SHA256_DIGEST_SIZE; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

// Capitals fail here, so a hash has to go through lower() first, as parse does.
bool isHex64(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

// The host has to match an allowed one whole, ignoring case: with "example.com" listed,
// "cdn.example.com" is refused. An empty list allows nothing.
bool RemoteCatalogue::addressAllowed(const std::string& url, const std::vector<std::string>& allowedHosts) {
    auto u = WebUrl::parse(url);
    if (!u) return false;
    const bool secure = u->scheme == "https" || (u->scheme == "http" && u->isLoopback());
    if (!secure) return false;
    const std::string host = lower(u->host);
    return std::any_of(allowedHosts.begin(), allowedHosts.end(), [&](const std::string& h) { return lower(h) == host; });
}

std::optional<RemoteCatalogue> RemoteCatalogue::parse(const std::string& text, const std::vector<std::string>& allowedHosts,
                                                      std::string& error) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next test catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not JSON";
        return std::nullopt;
    }
    // A missing format reads as 0 and is refused like an unknown number.
    if (doc.value("format", 0) != 1) {
        error = "unknown catalogue format";
        return std::nullopt;
    }
    RemoteCatalogue cat;
    if (doc.contains("label") && doc["label"].is_string()) cat.label_ = doc["label"].get<std::string>();
    if (!doc.contains("entries") || !doc["entries"].is_array()) {
        error = "no entries";
        return std::nullopt;
    }
    std::unordered_set<std::string> seen;
    for (const auto& e : doc["entries"]) {
        RemoteEntry r;
        // Types are tested before the get calls below, which throw on a mismatch. A size written
        // as 12.0 is no integer and is refused.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("url") ||
            !e["url"].is_string() || !e.contains("size") || !e["size"].is_number_integer() || !e.contains("sha256") ||
            !e["sha256"].is_string()) {
            error = "an entry lacks name, url, size or sha256";
            return std::nullopt;
        }
        r.name = e["name"].get<std::string>();
        r.url = e["url"].get<std::string>();
        r.size = e["size"].get<int64_t>();
        // Stored in lower case, so isHex64 accepts it and the cache file name does not depend on
        // how the catalogue wrote it.
        r.sha256 = lower(e["sha256"].get<std::string>());
        // Names become cache file names: the pack's own rule keeps them plain.
        if (!VoicePackFormat::validName(r.name) || r.name.front() == '.' || !seen.insert(r.name).second) {
            error = "bad or repeated entry name";
            return std::nullopt;
        }
        // Past this point a hash has 64 digits, which cachePath relies on when it takes the first
        // 16.
        if (r.size <= 0 || !isHex64(r.sha256)) {
            error = "entry " + r.name + ": bad size or hash";
            return std::nullopt;
        }
        if (!addressAllowed(r.url, allowedHosts)) {
            // An address that does not parse is refused too, so this second parse, made only for
            // the message, has to allow for an empty result.
            auto u = WebUrl::parse(r.url);
            error = "entry " + r.name + ": address not allowed (" + (u ? u->forLog() : std::string("unparsable")) + ")";
            return std::nullopt;
        }
        cat.entries_.push_back(std::move(r));
    }
    return cat;
}

// The pointer leads into entries_, so it must not outlive this catalogue.
const RemoteEntry* RemoteCatalogue::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

int64_t RemoteCatalogue::totalSize() const {
    int64_t n = 0;
    for (const auto& e : entries_) n += e.size;
    return n;
}

std::string RemoteCatalogue::sha256Hex(std::span<const uint8_t> bytes) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, bytes.size(), bytes.data());
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
    return toHex(digest);
}

bool RemoteCatalogue::verifyBytes(std::span<const uint8_t> bytes, int64_t size, const std::string& sha256,
                                  std::string& error) {
    // The digest is worked out only when a size alone does not already refuse the bytes.
    if (size >= 0 && static_cast<int64_t>(bytes.size()) != size)
        return verifyDigest(static_cast<int64_t>(bytes.size()), "", size, sha256, error);
    // Without an expected hash the hashing is skipped; verifyDigest then ignores the empty string
    // it gets.
    return verifyDigest(static_cast<int64_t>(bytes.size()), sha256.empty() ? "" : sha256Hex(bytes), size, sha256, error);
}

// gotSha256 has to be lower-case hex already, as toHex gives it: only the expected side is
// converted.
bool RemoteCatalogue::verifyDigest(int64_t gotSize, const std::string& gotSha256, int64_t size, const std::string& sha256,
                                   std::string& error) {
    if (size >= 0 && gotSize != size) {
        error = "size " + std::to_string(gotSize) + " where " + std::to_string(size) + " was expected";
        return false;
    }
    if (!sha256.empty() && gotSha256 != lower(sha256)) {
        error = "SHA-256 does not match";
        return false;
    }
    return true;
}

bool RemoteCatalogue::verifyFile(const std::string& path, int64_t size, const std::string& sha256, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open the downloaded file";
        return false;
    }
    sha256_ctx ctx;
    sha256_init(&ctx);
    int64_t total = 0;
    uint8_t buf[1 << 16];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        // fread gives 0 both at the end and on an error, so ferror tells them apart below, before
        // fclose makes f unusable.
        if (n == 0) break;
        sha256_update(&ctx, n, buf);
        total += static_cast<int64_t>(n);
    }
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    // Tested before the size, so a failed read is reported as such and not as a wrong length.
    if (readError) {
        error = "cannot read the downloaded file";
        return false;
    }
    if (size >= 0 && total != size) {
        error = "size " + std::to_string(total) + " where " + std::to_string(size) + " was expected";
        return false;
    }
    if (!sha256.empty()) {
        uint8_t digest[SHA256_DIGEST_SIZE];
        sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
        if (toHex(digest) != lower(sha256)) {
            error = "SHA-256 does not match";
            return false;
        }
    }
    return true;
}

}  // namespace engine
