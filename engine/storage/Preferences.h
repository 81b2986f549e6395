#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The process-wide key/value store of small settings and records. A key holds
// either a text or an integer (64-bit); setting the other kind replaces it.
//
// The store lives in memory and is written to its file, atomically, by save().
// Setters only mark it dirty. The app opens <appStorage>/preferences.json at
// start, and calls save() after records that must survive change, when the
// app is paused and when it quits; close() saves too. Until open() is called
// the store is memory only and save() reports false.
//
// A file that cannot be read as a store (bad JSON, a value that is neither a
// text nor an integer) is logged, set aside as <file>.corrupt-<unix seconds>
// and replaced by an empty store, so the app goes on and the old file stays
// on disk for recovery. Values are never logged: some are secrets.
class Preferences {
public:
    // Loads the store from `path` (missing file: empty store). Unsaved
    // changes of a previously open store are saved first; values set while
    // no store was open are kept over the file's. False when the file existed
    // but could not be used (it was set aside).
    static bool open(const std::string& path);
    // Saves when dirty and returns to a memory-only empty store.
    static void close();
    static const std::string& path();

    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setString(std::string_view key, std::string_view value);
    static int64_t getInt(std::string_view key, int64_t defaultValue = 0);
    static void setInt(std::string_view key, int64_t value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    static std::vector<std::string> keys();

    // Writes the store when it has unsaved changes. True when the file holds
    // the current values afterwards.
    static bool save();
    static bool dirty();
};

}  // namespace engine
