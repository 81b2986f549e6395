/*
 * Holds small settings in a map in memory and mirrors them to one JSON file. open() fills the map
 * through parse, the setters and deleters change it and mark it dirty, and saveLocked turns it
 * back into JSON for an atomic write by Files. A file that cannot be used is moved or copied
 * aside, and one that loads only in part is copied before a save can drop the skipped keys. The
 * functions that read or change values share one Store and hold its mutex while they do so.
 */
#include "engine/storage/Preferences.h"

#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

using Value = std::variant<std::string, int64_t>;

struct Store {
    // Recursive, so a thread that already holds the lock can call back into Preferences without
    // blocking itself.
    std::recursive_mutex mutex;
    std::string path;
    // std::less<> lets find() take a string_view key without building a std::string first.
    std::map<std::string, Value, std::less<>> values;
    // Set by changes to the map, and cleared by a successful write, open() or close().
    bool dirty = false;
    // Limits the "no store file" warning to one until open() or close() resets it.
    bool warnedNoFile = false;
};

// A function-local static is built on first use, so the store also works for callers that run
// during static initialisation.
Store& store() {
    static Store s;
    return s;
}

void log(LogLevel level, const std::string& message) { Log::tagged(level, "Preferences", message); }

// Falls back to the system clock so that a store can be set aside before an engine exists.
int64_t unixNow() {
    if (Engine* e = Engine::currentOrNull()) return e->clock().unixSeconds();
    return static_cast<int64_t>(std::time(nullptr));
}

// Reads the file's object into `out`. On failure `why` says what is wrong,
// without quoting any value.
// Values of another type are left out one by one and named in `skipped`.
bool parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why,
           std::vector<std::string>& skipped) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() &&
                   !(value.is_number_unsigned() &&
                     value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
            // An unsigned number above the int64 maximum is skipped rather than wrapped to a
            // negative one: 9223372036854775807 loads, 9223372036854775808 does not.
            out.emplace(key, value.get<int64_t>());
        } else {
            // One value we cannot hold costs only itself: the rest loads.
            skipped.push_back("key \"" + key + "\" holds a " + value.type_name() + ", not a text or an integer");
        }
    }
    return true;
}

// Moves a corrupt store out of the way, so the next save cannot overwrite
// what someone may still recover by hand.
void setAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(unixNow());
    std::string target = base;
    // Files set aside within the same second must not replace each other: if the base name is
    // taken, base-1 is tried, then base-2.
    for (int n = 1; Files::exists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) == 0) {
        log(LogLevel::Warning, "set the unreadable store aside as " + target);
        return;
    }
    // When the rename fails, a copy still saves the content. The original then stays in place
    // until the next save replaces it.
    if (auto bytes = Files::readAll(path); bytes && Files::writeAtomically(target, *bytes)) {
        log(LogLevel::Warning, "copied the unreadable store aside as " + target);
        return;
    }
    log(LogLevel::Error, "could not set the unreadable store aside; it will be replaced on the next save");
}

// Writes out the text already read and leaves the original where it is, because that file stays in
// use as the store.
void keepCopy(const std::string& path, const std::string& text) {
    const std::string base = path + ".skipped-" + std::to_string(unixNow());
    std::string target = base;
    for (int n = 1; Files::exists(target); ++n) target = base + "-" + std::to_string(n);
    if (Files::writeAtomically(target, text))
        log(LogLevel::Warning, "kept the store as it was read in " + target);
    else
        log(LogLevel::Error, "could not keep a copy of the store as it was read");
}

// The caller must hold the mutex. A clean store returns true at once, before the check for an open
// file.
bool saveLocked(Store& s) {
    if (!s.dirty) return true;
    if (s.path.empty()) {
        if (!s.warnedNoFile) log(LogLevel::Warning, "save skipped: no store file is open");
        s.warnedNoFile = true;
        return false;
    }
    // Starts as an object so that an empty map is written as {} and not null, which parse would
    // refuse.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const auto* text = std::get_if<std::string>(&value))
            doc[key] = *text;
        else
            doc[key] = std::get<int64_t>(value);
    }
    std::string text;
    try {
        // The default error handler throws on invalid UTF-8, which leads to the second, lenient
        // dump below.
        text = doc.dump(1, '\t');
    } catch (const nlohmann::json::exception&) {
        // A value must never stop the save: bad bytes become U+FFFD.
        log(LogLevel::Warning, "a text value is not valid UTF-8; its bad bytes are stored as U+FFFD");
        text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    }
    // Returning before dirty is cleared lets a later save try again.
    if (!Files::writeAtomically(s.path, text)) {
        log(LogLevel::Error, "could not write " + s.path + "; the changes stay in memory");
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace

bool Preferences::open(const std::string& path) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Must run before the path and values are replaced, or the old store's changes would have
    // nowhere to go.
    if (s.dirty && !s.path.empty()) saveLocked(s);
    // Values set before any store was open are kept over what the file holds.
    std::map<std::string, Value, std::less<>> pending;
    // Only values without a file are carried over; those of an open store belong to that store's
    // file.
    if (s.path.empty() && s.dirty) pending = std::move(s.values);
    s.values.clear();
    s.dirty = false;
    s.warnedNoFile = false;
    s.path = path;
    Files::removeStaleTemporaries(path);

    bool usable = true;
    if (!Files::exists(path)) {
        log(LogLevel::Info, "new store at " + path);
    } else {
        auto text = Files::readAll(path);
        // Stays as it is when readAll gives nothing, since parse is then not called to replace it.
        std::string why = "could not be read";
        std::map<std::string, Value, std::less<>> loaded;
        std::vector<std::string> skipped;
        if (text && parse(*text, loaded, why, skipped)) {
            s.values = std::move(loaded);
            if (!skipped.empty()) {
                for (const auto& what : skipped) log(LogLevel::Warning, "store " + path + ": " + what + "; skipped");
                // The next save drops what was skipped: keep the file as it was.
                keepCopy(path, *text);
            }
        } else {
            log(LogLevel::Error, "store " + path + " is corrupt (" + why + "); starting with an empty store");
            setAside(path);
            usable = false;
        }
    }
    // Merged after loading so that they win: with 3 in the file and 5 set earlier for the same
    // key, the result is 5. Marking the store dirty gets them to disk on the next save.
    if (!pending.empty()) {
        log(LogLevel::Info, std::to_string(pending.size()) + " value(s) set before the store was opened are kept");
        for (auto& [key, value] : pending) s.values.insert_or_assign(key, std::move(value));
        s.dirty = true;
    }
    return usable;
}

// Clearing the path as well means that values set from now on count as pending for the next
// open().
void Preferences::close() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.path.empty()) saveLocked(s);
    s.path.clear();
    s.values.clear();
    s.dirty = false;
    s.warnedNoFile = false;
}

// Empty while no store is open. The reference is to the store's own string, so a later open() or
// close() changes what it shows.
const std::string& Preferences::path() { return store().path; }

// A key that holds an integer gives the default, with no conversion. The result is a copy, so it
// stays valid after the lock is released.
std::string Preferences::getString(std::string_view key, std::string_view defaultValue) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it != s.values.end())
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::string(value));
    } else {
        const auto* old = std::get_if<std::string>(&it->second);
        // Setting the same text again leaves the store clean and saves a write. For an integer,
        // old is null and the value is replaced.
        if (old && *old == value) return;
        it->second = std::string(value);
    }
    s.dirty = true;
}

// A text such as "12" is not converted; it gives the default.
int64_t Preferences::getInt(std::string_view key, int64_t defaultValue) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it != s.values.end())
        if (const auto* n = std::get_if<int64_t>(&it->second)) return *n;
    return defaultValue;
}

void Preferences::setInt(std::string_view key, int64_t value) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), value);
    } else {
        const auto* old = std::get_if<int64_t>(&it->second);
        if (old && *old == value) return;
        it->second = value;
    }
    s.dirty = true;
}

// True for either kind, so getInt can still return its default for a key that exists.
bool Preferences::hasKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // Deleting a missing key changes nothing, so it must not cause a write.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Preferences::deleteAll() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// Returns a copy in the map's sorted order, so the caller may delete keys while looping over it.
std::vector<std::string> Preferences::keys() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    out.reserve(s.values.size());
    for (const auto& [key, value] : s.values) out.push_back(key);
    return out;
}

bool Preferences::save() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return saveLocked(s);
}

bool Preferences::dirty() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

}  // namespace engine
