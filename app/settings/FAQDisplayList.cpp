/*
 * Turns the help catalogue into the flat sequence of rows that the list shows. ForLanguage narrows
 * the catalogue, and Build then follows one of three paths: a keyword wins over a category, and
 * with neither the whole catalogue is laid out under headers. Rows share the catalogue's entries
 * instead of copying them, so collapsing or opening one changes the catalogue itself.
 */
#include "app/settings/FAQDisplayList.h"

#include <algorithm>

#include "app/settings/FAQTextUtil.h"
#include "engine/locale/Utf8.h"

const std::map<int, std::string>& FAQDisplayList::SectionHeaders() {
    // There is no 7; a category missing here still lists its entries, only without a header.
    static const std::map<int, std::string> headers{
        {1, "FAQ/title_1"}, {2, "FAQ/title_2"}, {3, "FAQ/title_3"}, {4, "FAQ/title_4"},
        {5, "FAQ/title_5"}, {6, "FAQ/title_6"}, {8, "FAQ/title_8"}, {9, "FAQ/title_9"},
    };
    return headers;
}

FAQEntries FAQDisplayList::ForLanguage(FAQEntries all, const std::string& languageCode) {
    if (languageCode != "ja" && languageCode != "ko") return all;
    std::erase_if(all, [](const std::shared_ptr<FAQData>& e) { return !e || e->hideForJapaneseAndKorean; });
    return all;
}

std::string FAQDisplayList::Trim(const std::string& keyword) { return engine::utf8::trim(keyword); }

FAQDisplayList::Rows FAQDisplayList::Build(const FAQEntries& entries, const std::string& keyword, int category) {
    Rows rows;
    for (const auto& e : entries)
        if (e) e->isExpanded = false;
    rows.items.push_back({DisplayType::SearchTab, {}, nullptr, 0});
    auto add = [&](const std::shared_ptr<FAQData>& e) { rows.items.push_back({DisplayType::FAQ, {}, e, 0}); };
    if (!keyword.empty()) {
        const std::string k = FAQTextUtil::Lower(keyword);
        auto has = [&](const std::string& text) {
            return FAQTextUtil::Lower(FAQTextUtil::StripTags(text)).find(k) != std::string::npos;
        };
        std::vector<std::shared_ptr<FAQData>> byQuestion, byOther;
        for (const auto& e : entries) {
            if (!e) continue;
            // An entry joins one group at most, so a match in both question and answer is listed
            // once, among the question matches.
            if (has(e->question)) byQuestion.push_back(e);
            else if (has(e->answer) || has(e->supplementaryText)) byOther.push_back(e);
        }
        // Only a keyword can set this; a category without entries leaves it false.
        rows.hasNoSearchResult = byQuestion.empty() && byOther.empty();
        for (const auto& e : byQuestion) add(e);
        for (const auto& e : byOther) add(e);
    } else if (category != 0) {
        for (const auto& e : entries)
            if (e && e->category == category) add(e);
    } else {
        // A header is added whenever the category differs from the previous entry's, so entries
        // must come grouped: categories 1, 1, 2, 1 would show header 1 twice. Starting at -1 gives
        // the first entry its header.
        int last = -1;
        const auto& headers = SectionHeaders();
        for (const auto& e : entries) {
            if (!e) continue;
            if (e->category != last) {
                last = e->category;
                if (auto it = headers.find(last); it != headers.end())
                    rows.items.push_back({DisplayType::SectionHeader, it->second, nullptr, 0});
            }
            add(e);
        }
    }
    rows.items.push_back({DisplayType::ContactFooter, {}, nullptr, 0});
    // Numbered last, when the order is final; the search row gets 0.
    for (size_t i = 0; i < rows.items.size(); ++i) rows.items[i].listIndex = int(i);
    return rows;
}
