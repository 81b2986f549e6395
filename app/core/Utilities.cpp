/*
 * Formats quantities, searches the word translations and logs the translation table. The search
 * keeps a static index of folded texts, rebuilt when the localization generation or the language
 * set changes, together with lists of the words holding each character. A query is folded the same
 * way, checked against the words of its rarest character, and the hits are ranked by closeness of
 * match and then by kind of term. Ids leave the search once each, best rank first.
 */
#include "app/core/Utilities.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "app/studio/Scripts/Utilitys/MathUtility.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

std::string Utilities::FormatQuantity(int64_t value) { return MathUtility::GroupThousands(value); }

namespace {

// The slash at the end keeps the two groups apart: without it, the names of the second would also
// start with the first.
constexpr std::string_view kMeaningPrefix = "englishcontent_translate/";
constexpr std::string_view kAnswerPrefix = "englishcontent_translate_select/";

// Any interface language other than "ja" or "ko" searches both Chinese columns, so a word can
// match in either.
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
    // The whole tail must be a number that fits 32 bits and has no minus sign. "food/007" gives
    // "7", while "food/12a", "food/-5" and "food/" give "".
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
    // Per chosen language, for each character the words whose text holds
    // it, ascending: a keystroke reads the words of its rarest character
    // instead of all 30,000 texts.
    std::vector<std::unordered_map<char32_t, std::vector<uint32_t>>> holding;
};

const SearchIndex& searchIndex() {
    static SearchIndex index;
    std::vector<std::string> codes = searchCodes(engine::Localization::currentLanguage());
    // The meanings searched are read before the index is made (once per language).
    for (const auto& code : codes) engine::Localization::loadWords(code);
    // Read after the loading above, so whatever loading does to the number is already in the value
    // compared and stored.
    const uint64_t generation = engine::Localization::generation();
    // The first call cannot match here, because the stored code list starts empty and
    // searchCodes() returns at least one code.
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
    index.holding.assign(languages.size(), {});
    for (size_t l = 0; l < languages.size(); ++l)
        for (size_t w = 0; w < index.words.size(); ++w)
            for (char32_t c : engine::utf8::toUtf32(index.words[w].folded[l])) {
                auto& list = index.holding[l][c];
                // Words are visited in ascending order, so comparing with the last entry is enough
                // to avoid duplicates: for "banana" as word 7, the list of "a" gets 7 once.
                if (list.empty() || list.back() != w) list.push_back(static_cast<uint32_t>(w));
            }
    return index;
}

}  // namespace

std::vector<std::string> Utilities::SearchTranslationsFromI2(std::string_view search) {
    const SearchIndex& index = searchIndex();
    const std::string query = engine::utf8::foldedUtf8(search);
    struct Candidate {
        int weight;
        // Points into the static index, which stays unchanged for the rest of this search.
        const std::string* id;
    };
    std::vector<Candidate> candidates;
    // Per word: 1 contains, 2 begins, 4 equals (8: an empty text equals the
    // empty query without being a hit), in any of the languages.
    std::vector<uint8_t> found(index.words.size(), 0);
    const std::u32string chars = engine::utf8::toUtf32(query);
    auto check = [&](size_t w, size_t l) {
        const std::string& text = index.words[w].folded[l];
        if (text.empty()) {
            if (query.empty()) found[w] |= 8;
            return;
        }
        const size_t pos = text.find(query);
        if (pos == std::string::npos) return;
        // Flags gather over the languages. Query "ab" gives 3 for the text "abc", 7 for "ab" and 1
        // for "cab"; a word with "cab" in one language and "ab" in another ends at 7.
        found[w] |= uint8_t(1 | (pos == 0 ? 2 : 0) | (text.size() == query.size() ? 4 : 0));
    };
    for (size_t l = 0; l < index.holding.size(); ++l) {
        if (chars.empty()) {
            for (size_t w = 0; w < index.words.size(); ++w) check(w, l);
            continue;
        }
        // Only words holding every character can hold the text: read those of the rarest.
        const std::vector<uint32_t>* rarest = nullptr;
        for (char32_t c : chars) {
            auto it = index.holding[l].find(c);
            if (it == index.holding[l].end()) {
                // A character that no word of this language holds rules the language out, so the
                // list found for an earlier character is dropped.
                rarest = nullptr;
                break;
            }
            if (!rarest || it->second.size() < rarest->size()) rarest = &it->second;
        }
        if (rarest)
            for (uint32_t w : *rarest) check(w, l);
    }
    for (size_t w = 0; w < index.words.size(); ++w) {
        const uint8_t f = found[w];
        // Drops words without a real hit, including those marked 8 alone, whose texts are all
        // empty.
        if (!(f & 1)) continue;
        const bool equals = f & (4 | 8), begins = f & 2;
        // Lower is better: equal texts get 0 or 1, beginnings 2 or 3, other hits 4 or 5, the
        // smaller number going to answer terms. A meaning term equal to the query (1) thus comes
        // before an answer term that begins with it (2).
        const int weight = (equals ? 0 : begins ? 2 : 4) + (index.words[w].answer ? 0 : 1);
        candidates.push_back({weight, &index.words[w].id});
    }
    // A stable sort keeps words of equal weight in the order of the source's terms, so the results
    // do not shuffle between searches.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });

    std::vector<std::string> ids;
    std::unordered_set<std::string_view> seen;
    // After the sort, the first time an id appears is its best rank, so later repeats are skipped.
    // Words whose name gave no id drop out here.
    for (const auto& c : candidates)
        if (!c.id->empty() && seen.insert(*c.id).second) ids.push_back(*c.id);
    return ids;
}

void Utilities::ExportAllTranslations() {
    const engine::TermSource& source = engine::Localization::source(1);
    const auto& languages = source.languages();
    for (const auto& term : source.terms()) {
        engine::Log::info("Term: " + term.name);
        // The position in the language list is also the index of the term's text, so the two must
        // be walked together.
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
