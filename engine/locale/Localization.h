#pragma once
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One term of a source: its name ("Category/Key") and its text per language
// of the source, indexed like TermSource::languages(); "" where it has none.
struct TermEntry {
    std::string name;
    std::vector<std::string> texts;

    const std::string& text(int languageIndex) const;
};

// A table of terms in file order. Source 0 holds the interface terms,
// source 1 the word translations.
class TermSource {
public:
    const std::vector<std::string>& languages() const { return languages_; }
    // Index of a language code in languages(); -1 when the source lacks it.
    int languageIndex(std::string_view code) const;
    const std::vector<TermEntry>& terms() const { return terms_; }
    const TermEntry* find(std::string_view name) const;

private:
    friend class Localization;
    friend struct TermTablesWriter;
    int addLanguage(std::string_view code);
    TermEntry& entry(std::string&& name, bool& added);

    std::vector<std::string> languages_;
    struct NameHash {
        using is_transparent = void;
        // Not noexcept, so that the map keeps each key's hash and regrows
        // without hashing every name again.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<TermEntry> terms_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

// The term tables of the interface languages, loaded from the JSON files of
// <packagedAssets>/terms/ (format: engine/locale/README.md). Lookups are by
// term name in the current interface language or in a given one.
//
// A missing term reads as "" and is logged once. Loading and lookups may run
// on any thread; the TermSource references returned by source() are for the
// main thread and stay valid until the next load or clear.
class Localization {
public:
    // "zh-TW", "zh", "ja", "ko": the languages the interface can be set to.
    static const std::vector<std::string>& languages();
    static bool isLanguage(std::string_view code);
    // English name of a language code ("Chinese (Traditional)" for "zh-TW");
    // the code itself when it is not one of ours.
    static std::string languageName(std::string_view code);

    // Loads every *.json file of the folder in name order; a broken file is
    // logged and skipped. Returns the number of files loaded.
    static int loadDirectory(const std::string& dir);
    // <packagedAssets>/terms. The word translations (files named words-*.json)
    // are only listed: each language's texts are read when first asked for
    // (a lookup, a source's terms, loadWords), so the start reads none of them.
    static int loadPackaged();
    static constexpr const char* kWordFilePrefix = "words-";
    // Reads the word translations' texts in `code` now, unless read already.
    static void loadWords(std::string_view code);
    // Word translations are listed whose `code` texts are not read yet.
    static bool wordsWaiting(std::string_view code);
    static bool loadFile(const std::string& path);
    // `json` as if read from a file named `name` (for messages).
    static bool loadText(std::string_view json, std::string_view name);
    // Adds or replaces one term's texts (test fixtures, generated terms).
    static void addTerm(int source, std::string_view name,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> texts);
    static void clear();

    static std::string get(std::string_view term);
    static std::string get(std::string_view term, std::string_view code);
    static bool has(std::string_view term);

    // The term's text with {0}, {1}, ... replaced by the arguments (texts,
    // numbers, characters).
    template <class... Args>
    static std::string format(std::string_view term, const Args&... args) {
        return formatText(get(term), {argText(args)...});
    }
    // Replaces each {n} with args[n]; a placeholder without an argument stays.
    static std::string formatText(std::string_view text, const std::vector<std::string>& args);

    static std::string currentLanguage();
    // False (and logged) for a code that is not an interface language. Raises
    // the language-changed event when the language changes.
    static bool setCurrentLanguage(std::string_view code);
    // The language a run was started in (the command line's language): the
    // start-up lets it win over the learner's stored one for that run, so
    // every text, the words' meanings included, is in one language. Also
    // makes it current. "" clears it; false (and logged) for a code that is
    // not an interface language.
    static bool setLaunchLanguage(std::string_view code);
    static std::string launchLanguage();
    static int subscribeLanguageChanged(std::function<void(const std::string& code)> handler);
    static void unsubscribe(int id);

    // Names of the terms that start with `prefix`, sources in order, each in
    // table order.
    static std::vector<std::string> termsWithPrefix(std::string_view prefix);

    // Changes whenever terms are loaded, added or cleared, so that callers
    // can keep data derived from the tables.
    static uint64_t generation();

    static size_t sourceCount();
    // The source at `index`; an empty source when there is none.
    static const TermSource& source(size_t index);

private:
    static bool loadTextIn(std::string_view json, std::string_view name, std::string_view only);
    static std::string argText(std::string_view s) { return std::string(s); }
    static std::string argText(const std::string& s) { return s; }
    static std::string argText(const char* s) { return s ? std::string(s) : std::string(); }
    static std::string argText(char c) { return std::string(1, c); }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string argText(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
            return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
        } else {
            return std::to_string(v);
        }
    }
};

}  // namespace engine
