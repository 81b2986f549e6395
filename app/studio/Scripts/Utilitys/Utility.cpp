/*
 * Reads the shifted time stamp, checks type names and converts between text, bytes and Base64. The
 * string forms of Base64 wrap the byte-level ones.
 */
#include "app/studio/Scripts/Utilitys/Utility.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "app/studio/Scripts/Utilitys/Reflactor/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace OrvantaGames {

int64_t Utility::GetTimeStamp() {
    // A running engine's own clock decides; without an engine a temporary system clock is read, so
    // a stamp can still be had.
    engine::Engine* e = engine::Engine::currentOrNull();
    // The shift of 28800 is even, so adding it before rounding keeps halves to even: 100.5 becomes
    // 28900.5 and rounds to 28900.
    const double unix = e ? e->clock().unixSecondsPrecise() : engine::SystemClock().unixSecondsPrecise();
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int64_t>(std::nearbyint(unix + static_cast<double>(kUtcShiftSeconds)));
}

engine::DateTime Utility::GetDateTimeFromTimeStamp(int64_t timestamp) { return engine::DateTime::fromEpochSeconds(timestamp); }

std::optional<std::string> Utility::GetType(std::string_view typeName) {
    static constexpr std::array<std::string_view, 5> kKeywords = {"int", "float", "string", "double", "bool"};
    for (std::string_view k : kKeywords)
        if (typeName == k) return std::string(k);
    if (TypeRegistry::find(typeName)) return std::string(typeName);
    return std::nullopt;
}

std::string Utility::Base64Encode(std::string_view source) {
    return Base64EncodeBytes(reinterpret_cast<const uint8_t*>(source.data()), source.size());
}

std::string Utility::Base64Decode(std::string_view base64Str) {
    // Base64DecodeBytes gives nullopt for empty text, so without this check an empty string would
    // throw.
    if (base64Str.empty()) return {};
    auto bytes = Base64DecodeBytes(base64Str);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string");
    // Unlike BytesToString, this does not check for UTF-8: the result may hold arbitrary bytes.
    return std::string(bytes->begin(), bytes->end());
}

std::string Utility::BytesToString(const std::vector<uint8_t>& bytes) {
    if (!IsValidUtf8(bytes.data(), bytes.size())) return {};
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Utility::StringToBytes(std::string_view source) { return {source.begin(), source.end()}; }

}  // namespace OrvantaGames
