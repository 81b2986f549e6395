/*
 * Takes the language from the override if one is set, otherwise from the first usable locale
 * variable, matched by lower-cased prefix. The override is shared by the whole process and holds
 * until cleared.
 */
#include "engine/core/SystemInfo.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {
std::optional<SystemLanguage>& overridden() {
    static std::optional<SystemLanguage> v;
    return v;
}
}  // namespace

SystemLanguage SystemInfo::parseLocale(const std::string& raw) {
    std::string s = raw;
    // "zh-Hant-HK" becomes "zh_hant_hk", so one set of prefixes serves both spellings. The
    // unsigned char keeps the argument of tolower non-negative.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c == '-' ? '_' : std::tolower(c); });
    auto starts = [&](const char* p) { return s.rfind(p, 0) == 0; };
    if (starts("zh")) {
        if (s.find("hant") != std::string::npos || starts("zh_tw") || starts("zh_hk") || starts("zh_mo"))
            return SystemLanguage::ChineseTraditional;
        if (s.find("hans") != std::string::npos || starts("zh_cn") || starts("zh_sg"))
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("en")) return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage SystemInfo::language() {
    if (overridden()) return *overridden();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Empty, "C" and "POSIX" values fall through to the next variable; the first other value
        // decides, even if it parses to Other.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return parseLocale(v);
    }
    return SystemLanguage::Other;
}

void SystemInfo::overrideLanguage(SystemLanguage lang) { overridden() = lang; }
void SystemInfo::clearOverride() { overridden().reset(); }

}  // namespace engine
