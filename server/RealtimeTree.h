#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

class CloudStore;

// The hosted realtime database's JSON tree, as its REST interface reaches it:
// PUT, GET, PATCH and DELETE of the JSON at "/rtdb/<path>.json". Objects are
// stored leaf by leaf, so a write or a read touches only its own branch;
// arrays are stored as objects keyed "0", "1", ...; null and empty objects
// are not stored. The caller checks the secret first.
class RealtimeTree {
public:
    static constexpr const char* kPrefix = "/rtdb/";
    struct Limits {
        size_t maxBodyBytes = 1u << 20;
        size_t maxDepth = 32;       // path segments plus nesting
        size_t maxLeaves = 20000;   // per write
        size_t maxKeyBytes = 768;
    };
    struct Answer {
        int status = 200;
        std::string body;  // JSON
    };

    explicit RealtimeTree(CloudStore& store) : store_(store) {}
    RealtimeTree(CloudStore& store, Limits limits) : store_(store), limits_(limits) {}

    // `rawPath` is the request's path as sent (not yet percent-decoded),
    // starting with kPrefix.
    Answer handle(const std::string& method, const std::string& rawPath, const std::string& body);

    // The path's decoded segments; nullopt when it does not end in ".json",
    // or a segment is not a usable key (empty segments are skipped).
    std::optional<std::vector<std::string>> parsePath(const std::string& rawPath) const;
    // A key the tree accepts: 1..maxKeyBytes bytes, no control character and
    // none of . $ # [ ] /
    bool usableKey(const std::string& key) const;

private:
    CloudStore& store_;
    Limits limits_;
};

}  // namespace cloud
