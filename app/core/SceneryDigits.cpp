#include "app/core/SceneryDigits.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "SceneryDigits";
}

int SceneryDigits::digitOf(const std::string& text, int orchard, int limit, const char* what) {
    if (orchard < 0 || static_cast<size_t>(orchard) >= text.size()) return 0;
    const char c = text[static_cast<size_t>(orchard)];
    if (c < '0' || c > '9' || c - '0' >= limit) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::string("orchard ") + std::to_string(orchard) + "'s " + what + " choice '" + c +
                                "' is not 0 to " + std::to_string(limit - 1) + "; using 0");
        return 0;
    }
    return c - '0';
}

std::string SceneryDigits::withDigit(std::string text, int orchard, int digit) {
    if (!validOrchard(orchard) || digit < 0 || digit > 9) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "refused to set digit " + std::to_string(digit) + " for orchard " +
                                std::to_string(orchard));
        return text;
    }
    if (text.size() < static_cast<size_t>(kOrchards)) text.resize(kOrchards, '0');
    text[static_cast<size_t>(orchard)] = static_cast<char>('0' + digit);
    return text;
}
