#include "app/core/Utilities.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

std::string Utilities::FormatQuantity(int64_t value) {
    // Through the unsigned magnitude, so that the most negative value works.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

namespace {

constexpr std::string_view kMeaningPrefix = "englishcontent_translate/";
constexpr std::string_view kAnswerPrefix = "englishcontent_translate_select/";

std::vector<std::string> searchCodes(const std::string& interfaceCode) {
    if (interfaceCode == "ja") return {"ja"};
    if (interfaceCode == "ko") return {"ko"};
    return {"zh-TW", "zh"};
}

// "category/123" -> "123"; anything else -> "".
std::string wordIdOf(std::string_view name) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || name.find('/', slash + 1) != std::string_view::npos) return {};
    const std::string_view number = name.substr(slash + 1);
    int32_t id = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
    if (ec != std::errc() || end != number.data() + number.size() || number.empty() || number[0] == '-') return {};
    return std::to_string(id);
}

}  // namespace

std::vector<std::string> Utilities::SearchTranslationsFromI2(std::string_view search) {
    const engine::TermSource& source = engine::Localization::source(1);
    std::vector<int> languages;
    for (const auto& code : searchCodes(engine::Localization::currentLanguage()))
        if (const int i = source.languageIndex(code); i >= 0) languages.push_back(i);
    if (languages.empty()) return {};

    const std::u32string query = engine::utf8::foldedUtf32(search);
    struct Candidate {
        int weight;
        const std::string* name;
    };
    std::vector<Candidate> candidates;
    for (const auto& term : source.terms()) {
        const std::string_view name = term.name;
        const bool answer = name.starts_with(kAnswerPrefix);
        if (!answer && !name.starts_with(kMeaningPrefix)) continue;
        bool contains = false, equals = false, begins = false;
        for (int lang : languages) {
            const std::string& text = term.text(lang);
            if (text.empty()) {
                equals = equals || query.empty();  // a missing text counts as empty
                continue;
            }
            const std::u32string folded = engine::utf8::foldedUtf32(text);
            const size_t at = folded.find(query);
            if (at == std::u32string::npos) continue;
            contains = true;
            begins = begins || at == 0;
            equals = equals || folded.size() == query.size();
        }
        if (!contains) continue;
        const int weight = (equals ? 0 : begins ? 2 : 4) + (answer ? 0 : 1);
        candidates.push_back({weight, &term.name});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });

    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (const auto& c : candidates) {
        std::string id = wordIdOf(*c.name);
        if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
    }
    return ids;
}

void Utilities::ExportAllTranslations() {
    const engine::TermSource& source = engine::Localization::source(1);
    const auto& languages = source.languages();
    for (const auto& term : source.terms()) {
        engine::Log::info("Term: " + term.name);
        for (size_t i = 0; i < languages.size(); ++i)
            engine::Log::info("    " + engine::Localization::languageName(languages[i]) + ": " +
                              term.text(static_cast<int>(i)));
    }
}

void Utilities::OpenGooglePlayPage(std::string_view packageName) {
    engine::Log::tagged(engine::LogLevel::Info, "Utilities",
                        "no app store on this desktop; the store page of " + std::string(packageName) +
                            " was not opened");
}
