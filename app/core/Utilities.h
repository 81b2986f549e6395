#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Count formatting and the reverse (meaning) search of the word search page.
class Utilities {
public:
    // Thousands separated by commas whatever the device language: 1,000,000;
    // negatives start with "-".
    static std::string FormatQuantity(int64_t value);

    // Ids of the words whose meaning ("englishcontent_translate/ID") or answer
    // text ("englishcontent_translate_select/ID") in the learner's native
    // language contains `search`, ignoring case. Ranked: equal before
    // beginning with before containing, answers before meanings at each step,
    // then table order; each id once, at its best place. The native language
    // follows the interface: zh-TW and zh search both Chinese scripts, ja
    // Japanese, ko Korean.
    static std::vector<std::string> SearchTranslationsFromI2(std::string_view search);

    // Writes every word translation to the log, term by term (maintenance).
    static void ExportAllTranslations();

    // There is no app store on the desktop: says so in the log.
    static void OpenGooglePlayPage(std::string_view packageName);
};
