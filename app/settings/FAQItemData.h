#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/settings/FAQData.h"

// The help catalogue, built from the terms of the current interface language
// each time the help panel starts.
class FAQItemData {
public:
    // The term's text in the current language, "" when it has none.
    static std::string T(const std::string& term);
    using Entry = std::shared_ptr<FAQData>;
    static Entry Make(int category, const std::string& qTerm, const std::string& answer);
    static Entry Make(int category, const std::string& qTerm, const std::string& answer,
                      const std::string& supplementary);
    static Entry Make(int category, const std::string& qTerm, const std::string& answer, const std::string& btnTerm,
                      std::function<void()> action, const std::string& supplementary);
    static Entry Pos(Entry e);
    static Entry HideForJapaneseAndKorean(Entry e);
    // A platform's own answer: this desktop's is the one written for the Android term.
    static std::string P(const std::string& iosTerm, const std::string& androidTerm);
    static std::string Lang();

    // Opens an https address in the system browser (anything else is refused and logged).
    static bool OpenURL(const std::string& url);
    // The level test, as a half window.
    static void OpenEvaluationHalf();
    // The course web site (QUILLAMO_COURSES_URL, default under the product's site).
    static std::string TarnwellCoursesUrl();
    static void OpenTarnwellCoursesUrl();

    static FAQEntries BuildData();
};
