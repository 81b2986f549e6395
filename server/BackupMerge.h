#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace cloud {

// The account copy is one backup record: six row lists flattened by width,
// the game values and a version. Changes from a device arrive in the same
// shape and replace rows by key (the first value of a row; date and orchard
// for education statistics), appending rows not seen before.
class BackupMerge {
public:
    using Json = nlohmann::ordered_json;

    // An empty record in the member order the app writes.
    static Json emptyRecord();
    // Parses a record text; nullopt (and `error`) when it is not a JSON object
    // or a list has the wrong type or a length that is not whole rows.
    static std::optional<Json> parse(const std::string& text, std::string* error = nullptr);
    // `changes` merged into `base`; nullopt (and `error`) when `changes` is
    // malformed, in which case nothing of it is applied.
    static std::optional<Json> merge(const Json& base, const Json& changes, std::string* error = nullptr);
    // As merge, on the stored text: only the members the changes touch are
    // parsed and written again, the rest of the text is kept byte for byte,
    // so a small change to a large account costs little.
    static std::optional<std::string> mergeText(const std::string& baseText, const Json& changes,
                                                std::string* error = nullptr);
    // A record text as its top-level members (name, value text) in order;
    // nullopt when it is not a plain JSON object.
    using Members = std::vector<std::pair<std::string, std::string>>;
    static std::optional<Members> members(const std::string& text);
    static std::string assemble(const Members& members);
    // The members a change set rewrites.
    static std::vector<std::string> touchedMembers(const Json& changes);
    // `changes` merged into the stored texts of the touched members (absent
    // ones are missing from `stored`): the members' new texts.
    static std::optional<std::map<std::string, std::string>> mergeMembers(const std::map<std::string, std::string>& stored,
                                                                          const Json& changes, std::string* error = nullptr);
    // Whether `record` is an object whose lists are whole rows of the right types.
    static bool isRecord(const Json& record, std::string* error = nullptr);
    // A record as a backup carries it: valid, with the five row lists,
    // educationStats and gameData all present (empty lists are allowed).
    static bool isFullRecord(const Json& record, std::string* error = nullptr);
    // Whether any of the five main row lists holds a value.
    static bool hasData(const Json& record);
};

}  // namespace cloud
