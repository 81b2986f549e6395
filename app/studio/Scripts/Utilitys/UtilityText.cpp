#include <nettle/base64.h>

#include <array>

#include "app/studio/Scripts/Utilitys/Utility.h"

// Byte-level Base64 and UTF-8 checks, free of the engine, so the cloud server
// shares them with the app's payload cipher.
namespace OrvantaGames {

std::string Utility::Base64EncodeBytes(const uint8_t* data, size_t size) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(size), '\0');
    base64_encode_raw(out.data(), size, data);
    return out;
}

// Strict standard Base64: whole quanta, '=' only as the last one or two
// characters. Decoded by table, a quantum at a time: payloads reach megabytes.
std::optional<std::vector<uint8_t>> Utility::Base64DecodeBytes(std::string_view text) {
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

bool Utility::IsValidUtf8(const uint8_t* p, size_t n) {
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

}  // namespace OrvantaGames
