#include "app/core/Utilities.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "app/studio/Scripts/Utilitys/MathUtility.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

std::string Utilities::FormatQuantity(int64_t value) { return MathUtility::GroupThousands(value); }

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

namespace {

// The searchable texts of the word source, folded once per table and
// language set instead of on every keystroke. Main thread only.
struct SearchIndex {
    struct Word {
        bool answer;
        std::string id;                   // "" when the name holds no word id
        std::vector<std::string> folded;  // per chosen language; "" when missing
    };
    uint64_t generation = 0;
    std::vector<std::string> codes;
    std::vector<Word> words;
};

const SearchIndex& searchIndex() {
    static SearchIndex index;
    std::vector<std::string> codes = searchCodes(engine::Localization::currentLanguage());
    // The meanings searched are read before the index is made (once per language).
    for (const auto& code : codes) engine::Localization::loadWords(code);
    const uint64_t generation = engine::Localization::generation();
    if (index.generation == generation && index.codes == codes) return index;

    index.generation = generation;
    index.codes = codes;
    index.words.clear();
    const engine::TermSource& source = engine::Localization::source(1);
    std::vector<int> languages;
    for (const auto& code : codes)
        if (const int i = source.languageIndex(code); i >= 0) languages.push_back(i);
    if (languages.empty()) return index;
    for (const auto& term : source.terms()) {
        const std::string_view name = term.name;
        const bool answer = name.starts_with(kAnswerPrefix);
        if (!answer && !name.starts_with(kMeaningPrefix)) continue;
        SearchIndex::Word word{answer, wordIdOf(name), {}};
        word.folded.reserve(languages.size());
        for (int lang : languages) word.folded.push_back(engine::utf8::foldedUtf8(term.text(lang)));
        index.words.push_back(std::move(word));
    }
    return index;
}

}  // namespace

std::vector<std::string> Utilities::SearchTranslationsFromI2(std::string_view search) {
    const SearchIndex& index = searchIndex();
    const std::string query = engine::utf8::foldedUtf8(search);
    struct Candidate {
        int weight;
        const std::string* id;
    };
    std::vector<Candidate> candidates;
    for (const auto& word : index.words) {
        bool contains = false, equals = false, begins = false;
        for (const std::string& text : word.folded) {
            if (text.empty()) {
                equals = equals || query.empty();  // a missing text counts as empty
                continue;
            }
            const size_t at = text.find(query);
            if (at == std::string::npos) continue;
            contains = true;
            begins = begins || at == 0;
            equals = equals || text.size() == query.size();
        }
        if (!contains) continue;
        const int weight = (equals ? 0 : begins ? 2 : 4) + (word.answer ? 0 : 1);
        candidates.push_back({weight, &word.id});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });

    std::vector<std::string> ids;
    std::unordered_set<std::string_view> seen;
    for (const auto& c : candidates)
        if (!c.id->empty() && seen.insert(*c.id).second) ids.push_back(*c.id);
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
