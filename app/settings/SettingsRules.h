#pragma once
#include <array>
#include <string>

// The settings page's rules that need no screen: the interface languages in
// their toggle order, the reminder time's steps and the version line.
struct SettingsRules {
    static constexpr std::array<const char*, 4> kLanguageCodes{"zh-TW", "zh", "ja", "ko"};
    // The toggle of `code`; -1 when it is none of the four.
    static int LanguageIndex(const std::string& code);
    // `hour`:`minute` moved by `minutes` round the clock, as "HH:mm".
    static std::string ShiftTime(int hour, int minute, int minutes);
    // "{name}{colon}v.{version}": an ASCII colon and a space in Korean, the
    // full-width colon otherwise.
    static std::string VersionLine(const std::string& languageCode, const std::string& name, const std::string& version);
    // A volume switched on with its slider at 0 comes back at half.
    static float VolumeWhenSwitchedOn(float volume) { return volume == 0 ? 0.5f : volume; }
};
