/*
 * Looks up a language's toggle, moves a clock time and joins the version line, from the arguments
 * alone.
 */
#include "app/settings/SettingsRules.h"

#include <cstdio>

int SettingsRules::LanguageIndex(const std::string& code) {
    for (size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (code == kLanguageCodes[i]) return static_cast<int>(i);
    return -1;
}

std::string SettingsRules::ShiftTime(int hour, int minute, int minutes) {
    constexpr int kDay = 24 * 60;
    // A negative remainder keeps its sign in C++, so a day is added before the second one: 00:10
    // minus 30 gives -20, then 1420, "23:40".
    const int t = (((hour * 60 + minute + minutes) % kDay) + kDay) % kDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

std::string SettingsRules::VersionLine(const std::string& languageCode, const std::string& name, const std::string& version) {
    return name + (languageCode == "ko" ? ": " : "\xEF\xBC\x9A") + "v." + version;
}
