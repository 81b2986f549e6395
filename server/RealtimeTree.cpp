/*
 * Answers GET, PUT, PATCH and DELETE on a JSON tree that the store holds as flat rows, one leaf
 * path with its JSON text per row. handle turns the URL into a path, then PUT and PATCH flatten
 * the body into leaves while GET rebuilds nested objects from the rows. A write reaches the store
 * in a single treeWrite call, made only after the whole body has passed the checks.
 */
#include "server/RealtimeTree.h"

#include <nlohmann/json.hpp>

#include "server/CloudStore.h"
#include "server/HttpServer.h"

namespace cloud {
namespace {

using Json = nlohmann::json;
using Leaves = std::vector<std::pair<std::string, std::string>>;

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "/" + key; }

RealtimeTree::Answer error(int status, const std::string& why) { return {status, Json{{"error", why}}.dump()}; }

}  // namespace

// Runs on decoded keys. A slash is refused because it separates keys in stored paths, so a key
// holding one would read as two levels. Bytes from 0x80 up pass, which lets UTF-8 keys through.
bool RealtimeTree::usableKey(const std::string& key) const {
    if (key.empty() || key.size() > limits_.maxKeyBytes) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
    return true;
}

// Splits before decoding, so a%2Fb stays one segment and is then refused for its slash instead of
// naming two levels. The root gives an empty list, which differs from nullopt, the answer for a
// bad path.
std::optional<std::vector<std::string>> RealtimeTree::parsePath(const std::string& rawPath) const {
    const std::string prefix = kPrefix, suffix = ".json";
    if (rawPath.size() < prefix.size() + suffix.size() || rawPath.compare(0, prefix.size(), prefix) != 0 ||
        rawPath.compare(rawPath.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // "/rtdb/.json" names the root.
    const size_t begin = prefix.size(), end = rawPath.size() - suffix.size();
    std::vector<std::string> segments;
    size_t at = begin;
    while (at <= end) {
        size_t next = rawPath.find('/', at);
        if (next == std::string::npos || next > end) next = end;
        // Empty segments are skipped: a//b names the same place as a/b.
        if (next > at) {
            bool nul = false;
            std::string segment = HttpServer::percentDecode(rawPath.substr(at, next - at), false, &nul);
            if (nul || !usableKey(segment)) return std::nullopt;
            segments.push_back(std::move(segment));
        }
        at = next + 1;
    }
    if (segments.size() > limits_.maxDepth) return std::nullopt;
    return segments;
}

RealtimeTree::Answer RealtimeTree::handle(const std::string& method, const std::string& rawPath, const std::string& body) {
    const auto segments = parsePath(rawPath);
    if (!segments) return error(400, "Invalid path.");
    std::string path;
    for (const auto& s : *segments) path = join(path, s);
    const size_t depth = segments->size();

    // The leaves of `value` under `at`, within the limits.
    std::string why;
    // Takes itself as `self`, since a lambda cannot call itself by name. Under x,
    // {"a":{"b":1,"c":null},"d":[5,6]} gives x/a/b=1, x/d/0=5 and x/d/1=6. Nulls and empty
    // containers leave no leaf. The level starts at the path's own depth, so the URL and the body
    // share one depth limit.
    auto flatten = [&](const Json& value, const std::string& at, size_t level, Leaves& out, auto& self) -> bool {
        if (level > limits_.maxDepth) return why = "Data is nested too deeply.", false;
        if (value.is_null()) return true;
        if (value.is_object() || value.is_array()) {
            size_t index = 0;
            for (auto it = value.begin(); it != value.end(); ++it, ++index) {
                const std::string key = value.is_object() ? it.key() : std::to_string(index);
                if (!usableKey(key)) return why = "Invalid key.", false;
                if (!self(*it, join(at, key), level + 1, out, self)) return false;
            }
            return true;
        }
        if (out.size() >= limits_.maxLeaves) return why = "Too many values in one write.", false;
        out.emplace_back(at, value.dump());
        return true;
    };
    // Parses without exceptions. Callers test the size first, so that an oversized body is
    // answered 413 and not the 400 that nullopt leads to.
    auto parseBody = [&]() -> std::optional<Json> {
        if (body.size() > limits_.maxBodyBytes) return std::nullopt;
        auto j = Json::parse(body, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    };

    if (method == "GET") {
        const auto rows = store_.treeRead(path);
        if (!rows) return error(500, "Storage failed.");
        // Stays null when there are no rows, so an absent path answers 200 with null.
        Json tree;  // null
        for (const auto& [leafPath, text] : *rows) {
            Json value = Json::parse(text, nullptr, false);
            // A row at the requested path itself is a plain value, not a child.
            if (leafPath == path) {
                tree = value;
                continue;
            }
            // The extra 1 skips the slash: for path a, the row a/b/c leaves b/c.
            const std::string rest = path.empty() ? leafPath : leafPath.substr(path.size() + 1);
            Json* node = &tree;
            size_t at = 0;
            while (true) {
                const size_t slash = rest.find('/', at);
                const std::string key = rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
                // A node just made by the key lookup is null and becomes an object here. Arrays
                // therefore come back as objects with the keys "0", "1" and so on.
                if (!node->is_object()) *node = Json::object();
                node = &(*node)[key];
                if (slash == std::string::npos) break;
                at = slash + 1;
            }
            *node = std::move(value);
        }
        return {200, tree.dump()};
    }
    if (method == "DELETE") {
        // An empty leaf list stands for removal; a PUT of null sends the same write.
        if (!store_.treeWrite({{path, {}}})) return error(500, "Storage failed.");
        return {200, "null"};
    }
    if (method == "PUT") {
        if (body.size() > limits_.maxBodyBytes) return error(413, "Payload too large.");
        const auto value = parseBody();
        if (!value) return error(400, "Invalid data; couldn't parse JSON object, array, or value.");
        CloudStore::TreeWrite w{path, {}};
        if (!flatten(*value, path, depth, w.leaves, flatten)) return error(400, why);
        if (!store_.treeWrite({w})) return error(500, "Storage failed.");
        return {200, value->dump()};
    }
    if (method == "PATCH") {
        if (body.size() > limits_.maxBodyBytes) return error(413, "Payload too large.");
        const auto value = parseBody();
        if (!value || !value->is_object()) return error(400, "Invalid data; a patch must be a JSON object.");
        std::vector<CloudStore::TreeWrite> writes;
        size_t leaves = 0;
        for (auto it = value->begin(); it != value->end(); ++it) {
            // A child may name a deeper path ("a/b").
            std::string child = path;
            size_t level = depth, at = 0;
            const std::string& key = it.key();
            // The <= lets an empty last part be seen: "a/" yields "a" and then "", which usableKey
            // refuses. "a/b" yields "a" and "b", and at becomes 4, past the size of 3.
            while (at <= key.size()) {
                const size_t slash = std::min(key.find('/', at), key.size());
                const std::string part = key.substr(at, slash - at);
                if (!usableKey(part)) return error(400, "Invalid key.");
                child = join(child, part);
                ++level;
                at = slash + 1;
            }
            CloudStore::TreeWrite w{child, {}};
            if (!flatten(*it, child, level, w.leaves, flatten)) return error(400, why);
            // flatten caps each child alone, so the sum is checked here for the patch as a whole.
            leaves += w.leaves.size();
            if (leaves > limits_.maxLeaves) return error(400, "Too many values in one write.");
            writes.push_back(std::move(w));
        }
        // All children go in one call, so a bad key or value in a later child leaves the earlier
        // ones unwritten too.
        if (!store_.treeWrite(writes)) return error(500, "Storage failed.");
        return {200, value->dump()};
    }
    return error(405, "Method not allowed.");
}

}  // namespace cloud
