#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace OrvantaGames {

// The studio's time stamps, type names and text coding.
class Utility {
public:
    // Seconds from 1970-01-01 00:00 to the current UTC time plus 8 hours (the
    // studio's time-stamp scale, not Unix seconds), rounded to the nearest
    // second with halves to even. 64-bit, so it neither overflows in 2038
    // nor throws. Prefer GlobalTimer::CurrentTimeStamp, which reads it once a
    // minute and keeps it between frames.
    static int64_t GetTimeStamp();
    static constexpr int64_t kUtcShiftSeconds = 8 * 3600;
    // 1970-01-01 00:00 plus `timestamp` seconds, without a zone.
    static engine::DateTime GetDateTimeFromTimeStamp(int64_t timestamp);

    // The known value types by keyword ("int", "float", "string", "double",
    // "bool") or by a name registered with the reflection tables; nothing is
    // ever loaded by name.
    static std::optional<std::string> GetType(std::string_view typeName);

    static std::string Base64Encode(std::string_view source);
    static std::string Base64EncodeBytes(const uint8_t* data, size_t size);
    // Strict standard Base64 (whole quanta, '=' only at the end); nullopt otherwise.
    static std::optional<std::vector<uint8_t>> Base64DecodeBytes(std::string_view text);
    // Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    static bool IsValidUtf8(const uint8_t* p, size_t n);
    // Malformed Base64 throws std::invalid_argument.
    static std::string Base64Decode(std::string_view base64Str);
    // Text is UTF-8; bytes that are not valid UTF-8 give the empty string.
    static std::string BytesToString(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> StringToBytes(std::string_view source);
};

}  // namespace OrvantaGames
