#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoicePackFormat.h"

namespace engine {

// An open voice pack: clips by name (a word id in decimal). Opening checks the
// whole table against the data and refuses a damaged pack outright; each
// clip's checksum is checked when it is read. A file pack reads its clips
// from disk one at a time, so a 50 MB pack costs only its table in memory.
class VoicePack {
public:
    // Null, with a log line under [VoicePack], when missing or damaged.
    static std::shared_ptr<VoicePack> openFile(const std::string& path);
    static std::shared_ptr<VoicePack> openMemory(std::vector<uint8_t> bytes, const std::string& label);
    // The download check: the table and every clip's checksum. The reason goes
    // to `error` (and nothing to the log, the caller decides what to say).
    static bool verifyFile(const std::string& path, std::string* error = nullptr);
    static bool verifyMemory(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // A downloaded pack: checked whole, then written atomically over `path`.
    // False with the reason when it is damaged ("damaged: …", and the old
    // file stays) or cannot be written ("not stored: …").
    static bool installDownload(std::span<const uint8_t> bytes, const std::string& path, std::string* error = nullptr);
    // The same for a pack downloaded to the file `downloaded`: checked from
    // the file, then renamed over `path`. The downloaded file is gone after,
    // whatever the outcome.
    static bool installDownloadedFile(const std::string& downloaded, const std::string& path, std::string* error = nullptr);
    // The file holds a pack whose table reads and fits the file (a cut or
    // overwritten file does not). Remembered per file size and time, so
    // asking often costs nothing.
    static bool looksWhole(const std::string& path);

    ~VoicePack();
    VoicePack(const VoicePack&) = delete;
    VoicePack& operator=(const VoicePack&) = delete;

    const std::string& label() const { return label_; }
    size_t size() const { return entries_.size(); }
    bool contains(const std::string& name) const;
    std::vector<std::string> names() const;

    // The clip's encoded bytes, checksum checked; nothing when absent, damaged
    // or unloaded.
    std::optional<std::vector<uint8_t>> readEntry(const std::string& name);
    // Decoded and kept until unload (or releaseClip); null as above.
    std::shared_ptr<AudioClip> loadClip(const std::string& name);
    void releaseClip(const std::string& name);
    // Closes the pack and drops every clip it loaded. Clips a source still
    // holds stay valid; the pack gives out nothing more.
    void unload();
    bool loaded() const { return loaded_; }

private:
    VoicePack() = default;
    static std::shared_ptr<VoicePack> fail(const std::string& label, const std::string& why);
    static std::shared_ptr<VoicePack> openQuietly(const std::string& path, std::string& error);

    std::string label_;
    std::vector<VoicePackEntry> entries_;
    std::unordered_map<std::string, size_t> byName_;
    std::vector<uint8_t> memory_;   // a pack opened from memory
    std::FILE* file_ = nullptr;     // a pack opened from a file
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    bool loaded_ = true;
};

}  // namespace engine
