/*
 * Folds a change set into a stored backup record, either as parsed JSON or directly on the stored
 * text. Both ways validate the changes first, then replace rows whose key is already present and
 * append the others. The text way splits the record into name and value texts, merges the touched
 * ones through mergeMembers and joins the pieces again; text the scanner cannot split goes through
 * parse and merge instead. The kLists table drives validation and merging alike. The merge helpers
 * index rows without checks of their own, so validRecord has to run before them.
 */
#include "server/BackupMerge.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace cloud {
namespace {

using Json = BackupMerge::Json;

// Layout of one flattened list: `width` consecutive values make a row, and the first of them is
// its key. textKey applies to the whole list, not just the key: its values are strings or nulls,
// while the other lists hold integers.
struct RowList {
    const char* name;
    size_t width;
    bool textKey;
};

// The order matters beyond lookup: touchedMembers reports names in it, so mergeText appends
// members the stored text lacked in this order too.
constexpr RowList kLists[] = {
    {"PlotDataRecord", 9, false}, {"PetDataRecord", 7, true}, {"LearningRecord", 6, false},
    {"StatsDataRecord", 9, false}, {"User", 2, true},
};

// Returns false so that a validator can report and leave in one statement; `error` may be null
// when the caller does not want the reason.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// An absent list passes, since a change set may carry just some of the members. The whole-row
// check is what lets mergeList read `width` values from each row start: at width 2, four values
// pass and five fail.
bool validList(const Json& record, const RowList& list, std::string* error) {
    const auto it = record.find(list.name);
    if (it == record.end()) return true;
    if (!it->is_array()) return fail(error, std::string(list.name) + " is not a list");
    if (it->size() % list.width != 0) return fail(error, std::string(list.name) + " is not whole rows");
    for (const auto& v : *it) {
        if (list.textKey ? !(v.is_string() || v.is_null()) : !v.is_number_integer())
            return fail(error, std::string(list.name) + " holds a value of the wrong type");
    }
    return true;
}

// Checks the two key fields of each element, which mergeEducation reads without testing; other
// fields are left unchecked.
bool validEducation(const Json& record, std::string* error) {
    const auto it = record.find("educationStats");
    if (it == record.end()) return true;
    if (!it->is_array()) return fail(error, "educationStats is not a list");
    for (const auto& e : *it) {
        if (!e.is_object() || !e.contains("date_id") || !e.contains("orchard_id") || !e["date_id"].is_number_integer() ||
            !e["orchard_id"].is_number_integer())
            return fail(error, "educationStats holds an element without date_id and orchard_id");
    }
    return true;
}

bool validRecord(const Json& record, std::string* error) {
    if (!record.is_object()) return fail(error, "not a JSON object");
    for (const auto& l : kLists)
        if (!validList(record, l, error)) return false;
    if (!validEducation(record, error)) return false;
    if (record.contains("gameData") && !record["gameData"].is_string()) return fail(error, "gameData is not text");
    return true;
}

// Null and the empty string give the same key in a text list, so rows with either one replace each
// other.
std::string keyOf(const Json& v, bool textKey) {
    if (textKey) return v.is_string() ? v.get<std::string>() : std::string();
    return std::to_string(v.get<int64_t>());
}

// Maps each key to the offset of its row, then overwrites in place or appends. With width 2, base
// [a,1,b,2] and changes [b,9,c,3] index a at 0 and b at 2; b's row is overwritten, c lands at
// offset 4, and the result is [a,1,b,9,c,3].
void mergeList(Json& base, const Json& changes, const RowList& list) {
    const auto cit = changes.find(list.name);
    if (cit == changes.end() || cit->empty()) return;
    Json& target = base[list.name];
    if (!target.is_array()) target = Json::array();
    std::unordered_map<std::string, size_t> index;
    // emplace keeps the first offset, so if the stored list repeats a key, its first row is the
    // one replaced.
    for (size_t i = 0; i + list.width <= target.size(); i += list.width) index.emplace(keyOf(target[i], list.textKey), i);
    for (size_t i = 0; i < cit->size(); i += list.width) {
        const auto key = keyOf((*cit)[i], list.textKey);
        const auto found = index.find(key);
        if (found != index.end()) {
            for (size_t k = 0; k < list.width; ++k) target[found->second + k] = (*cit)[i + k];
        } else {
            // Indexed before the row is pushed, while size() is still its offset; a later row in
            // the changes with the same key then overwrites this one instead of adding a
            // duplicate.
            index.emplace(key, target.size());
            for (size_t k = 0; k < list.width; ++k) target.push_back((*cit)[i + k]);
        }
    }
}

void mergeEducation(Json& base, const Json& changes) {
    const auto cit = changes.find("educationStats");
    if (cit == changes.end() || cit->empty()) return;
    Json& target = base["educationStats"];
    if (!target.is_array()) target = Json::array();
    auto keyOfStats = [](const Json& e) {
        // The slash keeps pairs apart: 1 and 23 give "1/23", 12 and 3 give "12/3", where plain
        // joining would make both "123".
        return std::to_string(e["date_id"].get<int64_t>()) + "/" + std::to_string(e["orchard_id"].get<int64_t>());
    };
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < target.size(); ++i)
        if (target[i].is_object() && target[i].contains("date_id") && target[i].contains("orchard_id"))
            index.emplace(keyOfStats(target[i]), i);
    for (const auto& e : *cit) {
        const auto key = keyOfStats(e);
        const auto found = index.find(key);
        // The whole element is replaced, so fields missing from the new one are not carried over
        // from the old.
        if (found != index.end()) target[found->second] = e;
        else {
            index.emplace(key, target.size());
            target.push_back(e);
        }
    }
}

struct Span {
    std::string name;
    size_t begin = 0, end = 0;  // the member's value
};

size_t skipSpace(const std::string& t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    return i;
}

// Past the string that opens at t[i] (a quote); npos when it never closes.
size_t skipString(const std::string& t, size_t i) {
    for (++i; i < t.size(); ++i) {
        // Steps over the escaped character, so an escaped quote does not end the string.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string::npos;
}

// The top-level members of an object text and where their values lie; false
// when the text is not a plain object (it is then merged the slow way).
bool topLevelMembers(const std::string& t, std::vector<Span>& out, size_t& close) {
    // Finds where values begin and end without parsing them; depth counts square and curly
    // brackets together. A touched value gets its real parse later, in mergeMembers.
    size_t i = skipSpace(t, 0);
    if (i >= t.size() || t[i] != '{') return false;
    i = skipSpace(t, i + 1);
    if (i < t.size() && t[i] == '}') {
        close = i;
        return skipSpace(t, i + 1) == t.size();
    }
    for (;;) {
        if (i >= t.size() || t[i] != '"') return false;
        const size_t keyEnd = skipString(t, i);
        if (keyEnd == std::string::npos) return false;
        Span s;
        // In {"a":1} the quote is at 1 and keyEnd is 4, so one character is taken from offset 2.
        s.name = t.substr(i + 1, keyEnd - i - 2);
        // Names are compared raw and written back unescaped by assemble, so one with an escape is
        // left to the full parser.
        if (s.name.find('\\') != std::string::npos) return false;
        i = skipSpace(t, keyEnd);
        if (i >= t.size() || t[i] != ':') return false;
        i = skipSpace(t, i + 1);
        s.begin = i;
        int depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                // Strings are jumped whole, so brackets and commas inside them do not count.
                i = skipString(t, i);
                if (i == std::string::npos) return false;
                if (depth == 0) break;
                continue;
            }
            if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') {
                // At depth 0 a closing bracket belongs to the enclosing object, which ends a bare
                // value such as the 1 in {"a":1}.
                if (depth == 0) break;
                if (--depth == 0) {
                    ++i;
                    break;
                }
            } else if (c == ',' && depth == 0) break;
            ++i;
        }
        if (depth != 0 || i > t.size()) return false;
        // A bare number or literal runs up to the comma or brace, so the white space before it is
        // cut off here.
        s.end = i;
        while (s.end > s.begin && (t[s.end - 1] == ' ' || t[s.end - 1] == '\n' || t[s.end - 1] == '\r' || t[s.end - 1] == '\t')) --s.end;
        out.push_back(std::move(s));
        i = skipSpace(t, i);
        if (i >= t.size()) return false;
        if (t[i] == '}') {
            close = i;
            return skipSpace(t, i + 1) == t.size();
        }
        if (t[i] != ',') return false;
        i = skipSpace(t, i + 1);
    }
}

}  // namespace

std::optional<BackupMerge::Members> BackupMerge::members(const std::string& text) {
    std::vector<Span> spans;
    size_t close = 0;
    if (!topLevelMembers(text, spans, close)) return std::nullopt;
    Members out;
    out.reserve(spans.size());
    for (auto& s : spans) out.emplace_back(std::move(s.name), text.substr(s.begin, s.end - s.begin));
    return out;
}

std::string BackupMerge::assemble(const Members& members) {
    // Two braces, plus two quotes, a colon and a comma for each member.
    size_t size = 2;
    for (const auto& [name, text] : members) size += name.size() + text.size() + 4;
    std::string out;
    out.reserve(size);
    out.push_back('{');
    for (const auto& [name, text] : members) {
        if (out.size() > 1) out.push_back(',');
        out += '"' + name + "\":";
        out += text;
    }
    out.push_back('}');
    return out;
}

// Empty lists and an empty gameData count as untouched, so they can never clear stored data. This
// may run before validation, hence the type checks.
std::vector<std::string> BackupMerge::touchedMembers(const Json& changes) {
    std::vector<std::string> names;
    if (!changes.is_object()) return names;
    for (const auto& l : kLists)
        if (const auto it = changes.find(l.name); it != changes.end() && !it->empty()) names.emplace_back(l.name);
    if (const auto e = changes.find("educationStats"); e != changes.end() && !e->empty()) names.emplace_back("educationStats");
    if (const auto g = changes.find("gameData"); g != changes.end() && g->is_string() && !g->get<std::string>().empty())
        names.emplace_back("gameData");
    return names;
}

std::optional<std::map<std::string, std::string>> BackupMerge::mergeMembers(const std::map<std::string, std::string>& stored,
                                                                             const Json& changes, std::string* error) {
    if (!validRecord(changes, error)) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& name : touchedMembers(changes)) {
        if (name == "gameData") {
            // gameData is replaced whole, so its stored text is neither parsed nor checked.
            out[name] = changes["gameData"].dump();
            continue;
        }
        // A one-member record lets the same validator and merge helpers work on a single member.
        // When nothing is stored under the name, the holder stays empty and the merge helper
        // creates the list.
        Json holder = Json::object();
        if (const auto it = stored.find(name); it != stored.end()) {
            holder[name] = Json::parse(it->second, nullptr, false);
            // Refusing here keeps unreadable stored data from being overwritten by the changes
            // alone.
            if (holder[name].is_discarded() || !validRecord(holder, nullptr)) {
                fail(error, "the stored copy is not a backup record");
                return std::nullopt;
            }
        }
        if (name == "educationStats") mergeEducation(holder, changes);
        for (const auto& l : kLists)
            if (name == l.name) mergeList(holder, changes, l);
        out[name] = holder[name].dump();
    }
    return out;
}

std::optional<std::string> BackupMerge::mergeText(const std::string& baseText, const Json& changes, std::string* error) {
    auto all = members(baseText);
    // The slow way validates the whole stored record, whereas the split way checks just the
    // touched members.
    if (!all) {
        const auto base = parse(baseText, error);
        if (!base) return std::nullopt;
        const auto merged = merge(*base, changes, error);
        if (!merged) return std::nullopt;
        return merged->dump();
    }
    std::map<std::string, std::string> stored;
    for (const auto& name : touchedMembers(changes))
        for (const auto& [n, text] : *all)
            if (n == name) stored[n] = text;
    auto merged = mergeMembers(stored, changes, error);
    if (!merged) return std::nullopt;
    // Replaced members keep their position; erasing each one leaves in `merged` those the stored
    // text did not have.
    for (auto& [name, text] : *all)
        if (auto it = merged->find(name); it != merged->end()) {
            text = std::move(it->second);
            merged->erase(it);
        }
    // Walks touchedMembers rather than the map, whose order is alphabetical, so new members follow
    // the table's order.
    for (const auto& name : touchedMembers(changes))
        if (auto it = merged->find(name); it != merged->end()) all->emplace_back(name, std::move(it->second));
    return assemble(*all);
}

Json BackupMerge::emptyRecord() {
    Json r = Json::object();
    for (const auto& l : kLists) r[l.name] = Json::array();
    r["educationStats"] = Json::array();
    r["gameData"] = "";
    r["DB_VERSION"] = 1;
    return r;
}

std::optional<Json> BackupMerge::parse(const std::string& text, std::string* error) {
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        fail(error, "not valid JSON");
        return std::nullopt;
    }
    if (!validRecord(j, error)) return std::nullopt;
    return j;
}

std::optional<Json> BackupMerge::merge(const Json& base, const Json& changes, std::string* error) {
    if (!validRecord(changes, error)) return std::nullopt;
    // A stored copy that no longer reads as a record is kept as it is rather
    // than silently replaced by the changes alone.
    if (!validRecord(base, nullptr)) {
        fail(error, "the stored copy is not a backup record");
        return std::nullopt;
    }
    // The merge works on a copy, so the caller's base stays unchanged.
    Json out = base;
    for (const auto& l : kLists) mergeList(out, changes, l);
    mergeEducation(out, changes);
    // The game values travel whole with every change set.
    if (const auto g = changes.find("gameData"); g != changes.end() && !g->get<std::string>().empty())
        out["gameData"] = *g;
    return out;
}

bool BackupMerge::isRecord(const Json& record, std::string* error) { return validRecord(record, error); }

bool BackupMerge::isFullRecord(const Json& record, std::string* error) {
    // Presence is tested after validity, so emptyRecord() passes: its lists are empty but present.
    // DB_VERSION is not required.
    if (!validRecord(record, error)) return false;
    for (const auto& l : kLists)
        if (!record.contains(l.name)) return fail(error, std::string("the backup lacks ") + l.name);
    for (const char* name : {"educationStats", "gameData"})
        if (!record.contains(name)) return fail(error, std::string("the backup lacks ") + name);
    return true;
}

// Looks at the kLists members alone, so a record with nothing but educationStats or gameData
// counts as having no data.
bool BackupMerge::hasData(const Json& record) {
    if (!record.is_object()) return false;
    for (const auto& l : kLists) {
        const auto it = record.find(l.name);
        if (it != record.end() && it->is_array() && !it->empty()) return true;
    }
    return false;
}

}  // namespace cloud
