#pragma once
#include <string>

namespace engine {

// The device's language as the app's start-up rules read it.
enum class SystemLanguage { Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean, English, Other };

class SystemInfo {
public:
    // From the environment (LC_ALL, LC_MESSAGES, LANG) unless overridden.
    static SystemLanguage language();
    static void overrideLanguage(SystemLanguage lang);
    static void clearOverride();
    // Parses a locale name such as "zh_TW.UTF-8" or "ja-JP".
    static SystemLanguage parseLocale(const std::string& name);
};

}  // namespace engine
