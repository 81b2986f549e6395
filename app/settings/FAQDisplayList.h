#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/settings/FAQData.h"

// The rows of the help list: the search row, then the questions (under
// their category headers while nothing filters them), then the contact
// footer. A keyword keeps the entries whose question, answer or extra text
// holds it outside tags, ignoring case, questions matching first.
class FAQDisplayList {
public:
    enum class DisplayType { SearchTab = 0, SectionHeader = 1, FAQ = 2, ContactFooter = 3 };
    struct DisplayItem {
        DisplayType type = DisplayType::FAQ;
        std::string headerTerm;
        std::shared_ptr<FAQData> faqData;
        int listIndex = 0;
    };
    struct Rows {
        std::vector<DisplayItem> items;
        bool hasNoSearchResult = false;
    };

    // Category → its header term.
    static const std::map<int, std::string>& SectionHeaders();
    // The catalogue for an interface language: entries hidden for Japanese and Korean left out there.
    static FAQEntries ForLanguage(FAQEntries all, const std::string& languageCode);
    // White space (full-width spaces too) off both ends.
    static std::string Trim(const std::string& keyword);
    // Collapses every entry, then lays out the rows for a (trimmed) keyword or a category (0: all).
    static Rows Build(const FAQEntries& entries, const std::string& keyword, int category);
};
