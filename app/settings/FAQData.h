#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One entry of the help catalogue, its texts already in the interface
// language. Whether it is open lives here, not in the list row showing it,
// because rows are reused as the list scrolls.
struct FAQData {
    std::string question;
    std::string answer;  // may hold rich-text tags
    bool isExpanded = false;
    int category = 0;  // 1-6, 8, 9
    bool hideForJapaneseAndKorean = false;
    bool usePosPanel = false;  // the parts-of-speech panel instead of the answer
    std::string actionButtonText;
    std::function<void()> action;  // empty for most entries
    std::string supplementaryText;
};

using FAQEntries = std::vector<std::shared_ptr<FAQData>>;
