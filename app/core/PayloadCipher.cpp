#include "app/core/PayloadCipher.h"

#include <nettle/base64.h>
#include <nettle/des.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

namespace {

constexpr const char* kTag = "PayloadCipher";
constexpr std::string_view kDefaultKey = "FemtLazo";

bool isUsableKey(std::string_view key) {
    if (key.size() != DES_KEY_SIZE) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Strict standard Base64: whole quanta, '=' only as the last one or two
// characters. Decoded by table, a quantum at a time: payloads reach megabytes.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    size_t pad = 0;
    if (text.back() == '=') pad = (text[text.size() - 2] == '=') ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n; i += 4) {
        const bool last = i + 4 == n;
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const bool padded = last && k >= 4 - static_cast<int>(pad);
            v[k] = padded ? 0 : table[p[i + k]];
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t q = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(static_cast<uint8_t>(q >> 16));
        if (!last || pad < 2) out.push_back(static_cast<uint8_t>(q >> 8));
        if (!last || pad < 1) out.push_back(static_cast<uint8_t>(q));
    }
    return out;
}

bool isValidUtf8(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        const uint8_t c = p[i];
        if (c < 0x80) { ++i; continue; }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += len;
    }
    return true;
}

std::string trimAsciiSpace(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// Warns once per source, so a bad setting does not flood the log with one
// line per payload.
void warnRefused(const std::string& source) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard<std::mutex> lock(mutex);
    if (!warned.insert(source).second) return;
    engine::Log::tagged(engine::LogLevel::Warning, kTag,
                        "payload key from " + source + " is not 8 printable ASCII characters; ignored");
}

std::optional<std::string> keyFromSettingsFile() {
    const auto path = std::filesystem::path(engine::AppPaths::appStorage()) / "settings.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const auto doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag, "settings file " + path.string() + " is not a JSON object; ignored");
        return std::nullopt;
    }
    const auto it = doc.find("payload_key");
    if (it == doc.end()) return std::nullopt;
    if (!it->is_string() || !isUsableKey(it->get_ref<const std::string&>())) {
        warnRefused(path.string());
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

std::string PayloadCipher::encrypt(std::string_view plainUtf8, std::string_view key) {
    if (key.size() != DES_KEY_SIZE) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "encrypt called with a key that is not 8 bytes");
        return {};
    }
    des_ctx ctx;
    // The result only flags weak keys, which still encipher; parity is ignored.
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));

    const size_t pad = DES_BLOCK_SIZE - plainUtf8.size() % DES_BLOCK_SIZE;
    std::vector<uint8_t> block(plainUtf8.begin(), plainUtf8.end());
    block.insert(block.end(), pad, static_cast<uint8_t>(pad));
    des_encrypt(&ctx, block.size(), block.data(), block.data());

    std::string out(BASE64_ENCODE_RAW_LENGTH(block.size()), '\0');
    base64_encode_raw(out.data(), block.size(), block.data());
    return out;
}

std::optional<std::string> PayloadCipher::decrypt(std::string_view envelope, std::string_view key) {
    if (key.size() != DES_KEY_SIZE) return std::nullopt;
    // A reply body may end in a line break; anything else must be Base64.
    auto bytes = decodeBase64(trimAsciiSpace(envelope));
    if (!bytes || bytes->empty() || bytes->size() % DES_BLOCK_SIZE != 0) return std::nullopt;

    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
    des_decrypt(&ctx, bytes->size(), bytes->data(), bytes->data());

    const uint8_t pad = bytes->back();
    if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = bytes->size() - pad; i < bytes->size(); ++i)
        if ((*bytes)[i] != pad) return std::nullopt;
    const size_t n = bytes->size() - pad;
    if (!isValidUtf8(bytes->data(), n)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), n);
}

std::string PayloadCipher::configuredKey() {
    if (const char* env = std::getenv("QUILLAMO_PAYLOAD_KEY"); env && *env) {
        if (isUsableKey(env)) return env;
        warnRefused("QUILLAMO_PAYLOAD_KEY");
    }
    if (auto fromFile = keyFromSettingsFile()) return *fromFile;
    return std::string(kDefaultKey);
}
