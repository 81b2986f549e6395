/*
 * Keeps terms with their texts in several languages and looks them up. TermsReader streams a terms
 * file into a Staged value, and TermTablesWriter::merge moves that into the shared Tables under
 * the write lock. loadPackaged only notes the word files; get, has and termsWithPrefix have
 * loadWords read them when an interface language first needs them. Tables::mutex guards the data,
 * wordsMutex admits one reader of word files, and eventsMutex guards the handlers. Take wordsMutex
 * before mutex, and hold no lock on mutex when calling a method that locks it.
 */
#include "engine/locale/Localization.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <shared_mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/locale/JsonStream.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

void log(LogLevel level, const std::string& message) { Log::tagged(level, "Localization", message); }

// TermEntry::text returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;

// With is_transparent and std::equal_to<> the sets can be searched by string_view, without
// building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One file's contents, read in full before any of it is merged, so that a
// file that breaks half-way adds nothing.
struct Staged {
    // Index into Tables::sources; it stays 0 when the file gives none.
    int64_t source = 0;
    std::vector<std::string> languages;
    struct Term {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // In file order. A name may come twice; merge goes through them in turn, so the later texts
    // win.
    std::vector<Term> terms;
    std::vector<std::string> problems;  // terms skipped for a wrong shape
};

// Streams a terms file into Staged without building a document: the word
// translations run to tens of thousands of terms.
class TermsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // `only`: the one language whose texts are kept ("" keeps every one).
    explicit TermsReader(Staged& out, std::string_view only = {}) : out_(out), only_(only) {}
    // The reason for a refusal, set by fail and parse_error. It stays empty when JsonStream stops
    // at a plain syntax error.
    std::string error;

    bool null() override { return scalar(Kind::Null, nullptr, 0); }
    bool boolean(bool) override { return scalar(Kind::Other, nullptr, 0); }
    bool number_integer(number_integer_t v) override { return scalar(Kind::Integer, nullptr, v); }
    bool number_unsigned(number_unsigned_t v) override {
        // Larger values go in as Other, so the cast can't overflow, and "source": 1001 is refused
        // just as a text would be.
        return v > 1000 ? scalar(Kind::Other, nullptr, 0) : scalar(Kind::Integer, nullptr, static_cast<int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(Kind::Other, nullptr, 0); }
    bool string(string_t& v) override { return scalar(Kind::String, &v, 0); }
    bool binary(binary_t&) override { return scalar(Kind::Other, nullptr, 0); }

    // Takes an object by where it stands: the outermost is the root, the one under "terms" holds
    // the terms, and one inside that is a term. Under an unknown root key it is skipped, so files
    // may carry extra data.
    bool start_object(std::size_t) override {
        // Inside a skipped value only the depth counts. For "note": {"a": [1]} skip_ goes 1, 2, 1,
        // 0, and the stack stays at Root throughout.
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty()) return push(Frame::Root);
        switch (stack_.back()) {
            case Frame::Root:
                if (rootKey_ == "terms") return push(Frame::Terms);
                if (rootKey_ == "source") return fail("\"source\" must be a whole number");
                return startSkip();
            case Frame::Terms:
                // termName_ can be moved away because the next term's key event sets it anew.
                out_.terms.push_back({std::move(termName_), {}});
                return push(Frame::Term);
            case Frame::Term:
                // An object where a text belongs spoils the whole term: loadTextIn later drops the
                // terms named in problems.
                out_.problems.push_back(out_.terms.back().name);
                return startSkip();
            case Frame::Languages:
                return fail("\"languages\" must list language codes");
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty()) return fail("the file is not a JSON object");
        switch (stack_.back()) {
            case Frame::Root:
                if (rootKey_ == "languages") return push(Frame::Languages);
                if (rootKey_ == "source" || rootKey_ == "terms")
                    return fail("\"" + rootKey_ + "\" has the wrong type");
                return startSkip();
            case Frame::Terms:
                // Nothing was staged for this name yet, so the entry in problems mainly serves the
                // warning.
                out_.problems.push_back(termName_);
                return startSkip();
            case Frame::Term:
                out_.problems.push_back(out_.terms.back().name);
                return startSkip();
            case Frame::Languages:
                return fail("\"languages\" must list language codes");
        }
        return true;
    }
    bool end_object() override { return end(); }
    bool end_array() override { return end(); }
    // A value's event does not carry its key, so the key is kept here until the value arrives.
    // Each level has a string of its own, which keeps a language code from overwriting the term's
    // name.
    bool key(string_t& k) override {
        if (skip_ > 0 || stack_.empty()) return true;
        switch (stack_.back()) {
            case Frame::Root: rootKey_ = std::move(k); break;
            case Frame::Terms: termName_ = std::move(k); break;
            case Frame::Term: code_ = std::move(k); break;
            case Frame::Languages: break;
        }
        return true;
    }
    // Called by nlohmann's own parser, in the second pass of loadTextIn; JsonStream doesn't report
    // errors this way.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error = "bad JSON near byte " + std::to_string(position) + " (" + e.what() + ")";
        return false;
    }

private:
    enum class Kind { Null, Integer, String, Other };
    enum class Frame { Root, Terms, Term, Languages };

    bool push(Frame f) {
        stack_.push_back(f);
        return true;
    }
    // Objects and arrays close alike: a skipped one lowers skip_, another pops its frame. So a
    // start event that returns true must have pushed a frame or counted a skip, or the two get out
    // of step.
    bool end() {
        if (skip_ > 0) --skip_;
        else if (!stack_.empty()) stack_.pop_back();
        return true;
    }
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
    bool startSkip() {
        skip_ = 1;
        return true;
    }
    // Takes the values that are neither object nor array. Returning false refuses the whole file,
    // while an entry in problems costs only that term.
    bool scalar(Kind kind, std::string* text, int64_t number) {
        if (skip_ > 0) return true;
        if (stack_.empty()) return fail("the file is not a JSON object");
        switch (stack_.back()) {
            case Frame::Root:
                if (rootKey_ == "source") {
                    if (kind != Kind::Integer || number < 0 || number > 1000)
                        return fail("\"source\" must be a small whole number");
                    out_.source = number;
                } else if (rootKey_ == "terms" || rootKey_ == "languages") {
                    return fail("\"" + rootKey_ + "\" has the wrong type");
                }
                return true;
            case Frame::Languages:
                if (kind != Kind::String) return fail("\"languages\" must list language codes");
                out_.languages.push_back(std::move(*text));
                return true;
            case Frame::Terms:
                out_.problems.push_back(termName_);
                return true;
            case Frame::Term:
                if (kind == Kind::String) {
                    // With only_ set, texts of other languages are dropped, but the term itself
                    // stays staged. Its name thus becomes known even when it has no text in that
                    // language.
                    if (only_.empty() || code_ == only_) out_.terms.back().texts.emplace_back(std::move(code_), std::move(*text));
                } else if (kind != Kind::Null) {
                    // A null passes silently as a text not given; a number or boolean spoils the
                    // term.
                    out_.problems.push_back(out_.terms.back().name);
                }
                return true;
        }
        return true;
    }

    Staged& out_;
    // A view, so the string behind it must outlive the reader.
    std::string_view only_;
    std::vector<Frame> stack_;
    // Containers open within the value being skipped; 0 when nothing is skipped.
    int skip_ = 0;
    std::string rootKey_, termName_, code_;
};

struct Tables {
    mutable std::shared_mutex mutex;
    std::vector<TermSource> sources;
    std::string current = "zh-TW";
    std::string launch;
    // Goes up with each merge and each clear, so a cache can compare numbers to learn that the
    // tables changed. A language switch does not raise it.
    uint64_t generation = 1;
    // Terms already warned about, so that a lookup repeated again and again logs once.
    std::unordered_set<std::string, StringHash, std::equal_to<>> reported;
    // Word files read per language when first asked, and the languages read.
    std::vector<std::string> wordFiles;
    std::unordered_set<std::string, StringHash, std::equal_to<>> wordLanguages;
    std::mutex wordsMutex;  // one reader of the word files at a time

    std::mutex eventsMutex;
    int nextId = 1;
    // In the order of subscription, which is also the order of calling.
    std::vector<std::pair<int, std::function<void(const std::string&)>>> handlers;
};

// Built on the first call, and once only even when several threads make that call together.
Tables& tables() {
    static Tables t;
    return t;
}

// Localization::source returns a reference, so an index out of range needs a lasting empty source
// to refer to.
const TermSource& emptySource() {
    static const TermSource s;
    return s;
}

}  // namespace

const std::string& TermEntry::text(int languageIndex) const {
    // -1 is what TermSource::languageIndex gives for a language the source lacks, so its result
    // can be passed here unchecked.
    if (languageIndex < 0 || static_cast<size_t>(languageIndex) >= texts.size()) return kEmpty;
    return texts[static_cast<size_t>(languageIndex)];
}

// The index is also the place of the language's text in TermEntry::texts. addLanguage appends, so
// earlier indexes stay right as languages are added.
int TermSource::languageIndex(std::string_view code) const {
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == code) return static_cast<int>(i);
    return -1;
}

// The pointer leads into terms_, whose entries may move when terms are added, so use it under the
// lock it was found with.
const TermEntry* TermSource::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &terms_[it->second];
}

int TermSource::addLanguage(std::string_view code) {
    const int i = languageIndex(code);
    if (i >= 0) return i;
    languages_.emplace_back(code);
    return static_cast<int>(languages_.size()) - 1;
}

TermEntry& TermSource::entry(std::string&& name, bool& added) {
    // The current size is offered as the place of a new name, so the push_back must follow
    // directly. With 3 terms a new name gets 3 and becomes terms_[3]; a known name keeps its old
    // place. name is passed as an lvalue and is still whole for the entry.
    auto [it, inserted] = index_.try_emplace(name, terms_.size());
    added = inserted;
    if (inserted) terms_.push_back(TermEntry{std::move(name), {}});
    return terms_[it->second];
}

// Merges a staged file into the tables; a term defined again replaces the
// earlier texts of the languages it gives. Caller holds the write lock.
struct TermTablesWriter {
    // `moreLanguage`: the file was read before for other languages; its terms are not new.
    static void merge(Tables& t, Staged& staged, std::string_view fileName, bool moreLanguage = false);
};

// Moves names and texts out of staged, which is spent afterwards.
void TermTablesWriter::merge(Tables& t, Staged& staged, std::string_view fileName, bool moreLanguage) {
    ++t.generation;
    const auto sourceIndex = static_cast<uint32_t>(staged.source);
    // Numbers in between become empty sources: a first file with source 3 also creates 0, 1 and 2.
    // The reader and addTerm keep the number within 0 to 1000, which bounds this growth.
    if (t.sources.size() <= sourceIndex) t.sources.resize(sourceIndex + 1);
    // Taken after the resize, which may move the sources.
    TermSource& source = t.sources[sourceIndex];
    for (const auto& code : staged.languages) source.addLanguage(code);

    size_t redefined = 0;
    std::string firstRedefined;
    // Grow geometrically: the word translations come in many files.
    const size_t needed = source.terms_.size() + staged.terms.size();
    // With 1000 terms at full capacity and 10 more to come, this reserves 2000 places rather than
    // 1010, so the next small file need not move the whole table again.
    if (needed > source.terms_.capacity()) source.terms_.reserve(std::max(needed, 2 * source.terms_.size()));
    if (needed > source.index_.size() * 2) source.index_.reserve(std::max(needed, 2 * source.index_.size()));
    for (auto& term : staged.terms) {
        // A name belongs to one source, the first to define it. get relies on this when it stops
        // at the first source that knows a term.
        size_t owner = sourceIndex;
        for (size_t i = 0; i < t.sources.size() && owner == sourceIndex; ++i)
            if (i != sourceIndex && t.sources[i].find(term.name)) owner = i;
        if (owner != sourceIndex) {
            log(LogLevel::Warning, "term \"" + term.name + "\" of " + std::string(fileName) +
                                       " already belongs to source " + std::to_string(owner) + "; skipped");
            continue;
        }
        bool added = false;
        TermEntry& entry = source.entry(std::move(term.name), added);
        // Counts the repeats but keeps just the first name, so a file that repeats thousands logs
        // one line. moreLanguage silences this, as word files read for a second language bring the
        // same names again.
        if (!added && !moreLanguage && redefined++ == 0) firstRedefined = entry.name;
        for (auto& [code, text] : term.texts) {
            // A code the file's "languages" did not list becomes a new language of the source. An
            // entry with 1 text and a language at index 3 grows to 4 texts, the gap left empty.
            const auto lang = static_cast<size_t>(source.addLanguage(code));
            if (entry.texts.size() <= lang) entry.texts.resize(lang + 1);
            entry.texts[lang] = std::move(text);
        }
    }
    if (redefined > 0)
        log(LogLevel::Warning, std::string(fileName) + " defines " + std::to_string(redefined) +
                                   " term(s) again, first \"" + firstRedefined + "\"; the later texts win");
    // Texts of every term cover every language of its source.
    const size_t n = source.languages_.size();
    // Goes over the older terms too, since the file may have brought a new language.
    for (auto& entry : source.terms_)
        if (entry.texts.size() < n) entry.texts.resize(n);
}

const std::vector<std::string>& Localization::languages() {
    static const std::vector<std::string> codes{"zh-TW", "zh", "ja", "ko"};
    return codes;
}

// Checks the fixed list of interface languages, not what the terms files hold; those may carry
// other codes.
bool Localization::isLanguage(std::string_view code) {
    const auto& codes = languages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string Localization::languageName(std::string_view code) {
    if (code == "zh-TW") return "Chinese (Traditional)";
    if (code == "zh") return "Chinese (Simplified)";
    if (code == "ja") return "Japanese";
    if (code == "ko") return "Korean";
    return std::string(code);
}

bool Localization::loadText(std::string_view json, std::string_view name) { return loadTextIn(json, name, {}); }

// Parses without a lock and takes the write lock for the merge alone, so lookups go on while a
// large file is read. An empty only keeps the texts of all languages.
bool Localization::loadTextIn(std::string_view json, std::string_view name, std::string_view only) {
    Staged staged;
    bool ok = false;
    std::string error;
    {
        TermsReader reader(staged, only);
        ok = JsonStream::parse(json, reader);
    }
    if (!ok) {
        // The fast reader gives no reasons; nlohmann's parser says what is wrong.
        staged = Staged{};
        // The failed pass may have staged part of the file, hence the fresh Staged. This pass also
        // decides anew: a file nested deeper than JsonStream::kMaxDepth can still load here.
        TermsReader reader(staged, only);
        try {
            ok = nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
        } catch (const std::exception& e) {
            reader.error = e.what();
        }
        error = reader.error;
    }
    if (!ok) {
        log(LogLevel::Error, "skipped " + std::string(name) + ": " +
                                 (error.empty() ? std::string("not a terms file") : error));
        return false;
    }
    for (const auto& bad : staged.problems)
        log(LogLevel::Warning, "skipped term \"" + bad + "\" of " + std::string(name) +
                                   ": its value must be an object of language texts");
    if (!staged.problems.empty()) {
        std::unordered_set<std::string> bad(staged.problems.begin(), staged.problems.end());
        // Goes by name, so a well-formed term is dropped too if the same file gives its name a
        // wrong shape elsewhere.
        std::erase_if(staged.terms, [&](const Staged::Term& term) { return bad.count(term.name) > 0; });
    }
    auto& t = tables();
    std::unique_lock lock(t.mutex);
    // A nonempty only stands for a word file. Once the words of some language have been read,
    // their names are expected to be there, so merge does not report them as defined again.
    TermTablesWriter::merge(t, staged, name, !only.empty() && t.wordLanguages.size() > 0);
    return true;
}

bool Localization::loadFile(const std::string& path) {
    auto bytes = Files::readAll(path);
    if (!bytes) {
        log(LogLevel::Error, "skipped " + path + ": it could not be read");
        return false;
    }
    return loadText(*bytes, std::filesystem::path(path).filename().string());
}

namespace {
// The terms files of a folder, in name order.
std::vector<std::string> jsonFilesIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path().string());
    if (ec) log(LogLevel::Error, "could not list the terms folder " + dir + ": " + ec.message());
    // A folder is listed in no fixed order. Sorting settles which file comes later, and so whose
    // text wins when two define a term.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

// Reads each file at once, word files included, and returns how many loaded.
int Localization::loadDirectory(const std::string& dir) {
    const std::vector<std::string> files = jsonFilesIn(dir);
    int loaded = 0;
    for (const auto& f : files) loaded += loadFile(f) ? 1 : 0;
    return loaded;
}

// Word files count in the result though only their paths are stored: 5 ordinary files that load
// and 20 word files give 25.
int Localization::loadPackaged() {
    const std::string dir = AppPaths::packagedAssets() + "/terms";
    const std::vector<std::string> files = jsonFilesIn(dir);
    std::vector<std::string> words;
    int loaded = 0;
    for (const auto& f : files) {
        // The word translations wait until a language of theirs is first asked for.
        if (std::filesystem::path(f).filename().string().rfind(kWordFilePrefix, 0) == 0) words.push_back(f);
        else loaded += loadFile(f) ? 1 : 0;
    }
    auto& t = tables();
    // Locked only after the loadFile calls, which take the same mutex themselves.
    std::unique_lock lock(t.mutex);
    t.wordFiles.insert(t.wordFiles.end(), words.begin(), words.end());
    return loaded + int(words.size());
}

// False for a code outside the interface list, so a lookup in such a language sets off no reading.
bool Localization::wordsWaiting(std::string_view code) {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    return !t.wordFiles.empty() && isLanguage(code) && t.wordLanguages.find(code) == t.wordLanguages.end();
}

void Localization::loadWords(std::string_view code) {
    if (!wordsWaiting(code)) return;
    auto& t = tables();
    // The check above runs without this lock, so two threads can both arrive here. The second
    // waits, then finds the language marked and leaves without reading the files again.
    std::lock_guard one(t.wordsMutex);
    std::vector<std::string> files;
    {
        std::shared_lock lock(t.mutex);
        if (t.wordLanguages.find(code) != t.wordLanguages.end()) return;  // read meanwhile
        // Copied because loadTextIn needs the write lock for each file, so the shared lock must be
        // let go before the loop.
        files = t.wordFiles;
    }
    for (const auto& f : files) {
        auto bytes = Files::readAll(f);
        if (!bytes) {
            // The language is still marked as read below, so a file that fails here is not tried
            // again on the next lookup.
            log(LogLevel::Error, "skipped " + f + ": it could not be read");
            continue;
        }
        loadTextIn(*bytes, std::filesystem::path(f).filename().string(), code);
    }
    log(LogLevel::Info, "read the word translations in " + std::string(code) + " (" + std::to_string(files.size()) + " files)");
    std::unique_lock lock(t.mutex);
    // Marked only after the files are merged. Marked earlier, another thread would find no words
    // waiting and report a word that was still on its way.
    t.wordLanguages.emplace(code);
    // A word looked up before its language was read was not missing after all.
    t.reported.clear();
}

void Localization::addTerm(int source, std::string_view name,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
    // The same range as "source" in a file. merge grows the sources to fit the number, so a
    // negative or huge one must not reach it.
    if (source < 0 || source > 1000) return;
    Staged staged;
    staged.source = source;
    staged.terms.push_back({std::string(name), {}});
    for (const auto& [code, text] : texts) staged.terms.back().texts.emplace_back(code, text);
    auto& t = tables();
    std::unique_lock lock(t.mutex);
    TermTablesWriter::merge(t, staged, "added terms");
}

void Localization::clear() {
    auto& t = tables();
    // Waits for a running loadWords, which would otherwise go on merging words into the emptied
    // tables.
    std::lock_guard one(t.wordsMutex);
    std::unique_lock lock(t.mutex);
    // The current and launch languages and the handlers are left as they are.
    t.sources.clear();
    ++t.generation;
    t.reported.clear();
    t.wordFiles.clear();
    t.wordLanguages.clear();
}

std::string Localization::get(std::string_view term) {
    auto& t = tables();
    std::string code;
    {
        std::shared_lock lock(t.mutex);
        // Copied so that the lock is gone before the other get locks the same mutex.
        code = t.current;
    }
    return get(term, code);
}

// Returns a copy of the text, or an empty string when the term or its text is missing. The second
// attempt runs only after loadWords has read the words of this language.
std::string Localization::get(std::string_view term, std::string_view code) {
    auto& t = tables();
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            // A shared lock, so lookups on several threads don't hold each other up. It ends with
            // this block, since loadWords below needs the write lock.
            std::shared_lock lock(t.mutex);
            for (const auto& source : t.sources)
                if (const TermEntry* entry = source.find(term)) {
                    const std::string& text = entry->text(source.languageIndex(code));
                    if (!text.empty()) return text;
                    // An empty text counts as missing, and no other source holds the term, so the
                    // search can stop.
                    break;
                }
            if (t.reported.find(term) != t.reported.end()) return {};
        }
        // Perhaps a word whose texts in this language are not read yet: read them, then look again.
        if (attempt > 0 || !wordsWaiting(code)) break;
        loadWords(code);
    }
    std::unique_lock lock(t.mutex);
    // Another thread may have reported the term since the shared lock was let go. emplace tells
    // which came first, and only that one logs.
    if (t.reported.emplace(term).second) {
        const bool known = std::any_of(t.sources.begin(), t.sources.end(),
                                       [&](const TermSource& s) { return s.find(term) != nullptr; });
        log(LogLevel::Warning, known ? "term \"" + std::string(term) + "\" has no " + std::string(code) + " text"
                                     : "missing term \"" + std::string(term) + "\"");
    }
    return {};
}

// Asks whether the term is defined, not whether it has a text: it is true also for a term that get
// returns empty in the current language.
bool Localization::has(std::string_view term) {
    auto& t = tables();
    // Locks for each try by itself, so no lock is held while loadWords runs between the two.
    auto known = [&] {
        std::shared_lock lock(t.mutex);
        return std::any_of(t.sources.begin(), t.sources.end(), [&](const TermSource& s) { return s.find(term) != nullptr; });
    };
    if (known()) return true;
    const std::string code = currentLanguage();
    if (!wordsWaiting(code)) return false;
    loadWords(code);
    return known();
}

// Puts args in the places {0}, {1} and so on: "{1} of {0}" with "9" and "2" gives "2 of 9".
// Anything else, such as "{x}", "{}" or a number without an argument, is copied as it stands.
// Inserted texts are not searched for further places.
std::string Localization::formatText(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // The scan takes at most four digits, so n stays below 10000 and can't overflow. With
            // a fifth digit the test for '}' fails and the text is copied literally.
            size_t j = i + 1;
            size_t n = 0;
            while (j < text.size() && j - i <= 4 && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
            if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
                out += args[n];
                i = j + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string Localization::currentLanguage() {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    return t.current;
}

bool Localization::setCurrentLanguage(std::string_view code) {
    if (!isLanguage(code)) {
        log(LogLevel::Warning, "refused unknown interface language \"" + std::string(code) + "\"");
        return false;
    }
    auto& t = tables();
    {
        std::unique_lock lock(t.mutex);
        // Setting the same language again succeeds without calling the handlers.
        if (t.current == code) return true;
        t.current = std::string(code);
    }
    std::vector<std::pair<int, std::function<void(const std::string&)>>> handlers;
    {
        std::lock_guard lock(t.eventsMutex);
        // The handlers run from this copy with no lock held, so they may call back into
        // Localization, even to subscribe. One added during the event is not called for this
        // change.
        handlers = t.handlers;
    }
    const std::string changed(code);
    for (auto& entry : handlers) {
        // A handler may unsubscribe another one while the event runs.
        const int id = entry.first;
        bool live;
        {
            std::lock_guard lock(t.eventsMutex);
            live = std::any_of(t.handlers.begin(), t.handlers.end(), [&](const auto& h) { return h.first == id; });
        }
        if (live && entry.second) entry.second(changed);
    }
    return true;
}

bool Localization::setLaunchLanguage(std::string_view code) {
    // An empty code is stored without touching the current language, and an unknown one changes
    // nothing. Handlers run before launch is set, so they still see the old launchLanguage().
    if (!code.empty() && !setCurrentLanguage(code)) return false;
    auto& t = tables();
    std::unique_lock lock(t.mutex);
    t.launch = std::string(code);
    return true;
}

std::string Localization::launchLanguage() {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    return t.launch;
}

int Localization::subscribeLanguageChanged(std::function<void(const std::string& code)> handler) {
    auto& t = tables();
    std::lock_guard lock(t.eventsMutex);
    // Ids count up from 1 and are not handed out again, so an old id can't remove a later handler.
    const int id = t.nextId++;
    t.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Localization::unsubscribe(int id) {
    auto& t = tables();
    std::lock_guard lock(t.eventsMutex);
    std::erase_if(t.handlers, [&](const auto& h) { return h.first == id; });
}

std::vector<std::string> Localization::termsWithPrefix(std::string_view prefix) {
    auto& t = tables();
    // Must come before the shared lock, because loadWords takes the write lock on the same mutex.
    if (wordsWaiting(currentLanguage())) loadWords(currentLanguage());
    std::shared_lock lock(t.mutex);
    std::vector<std::string> out;
    // Names come out source by source in the order they were added, not sorted; an empty prefix
    // gives them all.
    for (const auto& source : t.sources)
        for (const auto& entry : source.terms_)
            if (std::string_view(entry.name).starts_with(prefix)) out.push_back(entry.name);
    return out;
}

uint64_t Localization::generation() {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    return t.generation;
}

size_t Localization::sourceCount() {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    // Includes sources left empty by a gap in the numbers.
    return t.sources.size();
}

const TermSource& Localization::source(size_t index) {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    return index < t.sources.size() ? t.sources[index] : emptySource();
}

}  // namespace engine
