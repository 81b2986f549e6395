#include "app/core/PayloadCipher.h"

#include "app/core/StorageSettings.h"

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

#include "app/studio/Scripts/Utilitys/Utility.h"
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
    const auto key = StorageSettings::member("payload_key", kTag);
    if (!key) return std::nullopt;
    if (!key->is_string() || !isUsableKey(key->get_ref<const std::string&>())) {
        warnRefused(StorageSettings::path());
        return std::nullopt;
    }
    return key->get<std::string>();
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

    return OrvantaGames::Utility::Base64EncodeBytes(block.data(), block.size());
}

std::optional<std::string> PayloadCipher::decrypt(std::string_view envelope, std::string_view key) {
    if (key.size() != DES_KEY_SIZE) return std::nullopt;
    // A reply body may end in a line break; anything else must be Base64.
    auto bytes = OrvantaGames::Utility::Base64DecodeBytes(trimAsciiSpace(envelope));
    if (!bytes || bytes->empty() || bytes->size() % DES_BLOCK_SIZE != 0) return std::nullopt;

    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
    des_decrypt(&ctx, bytes->size(), bytes->data(), bytes->data());

    const uint8_t pad = bytes->back();
    if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = bytes->size() - pad; i < bytes->size(); ++i)
        if ((*bytes)[i] != pad) return std::nullopt;
    const size_t n = bytes->size() - pad;
    if (!OrvantaGames::Utility::IsValidUtf8(bytes->data(), n)) return std::nullopt;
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
