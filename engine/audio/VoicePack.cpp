/*
 * Opens a pack of named clips from memory or from a file and hands out single clips on demand.
 * Both ways of opening parse the table into entries_ and map names to positions in byName_. Clip
 * data is fetched later: readEntry takes it from file_ or memory_ and checks its CRC, and loadClip
 * decodes it and keeps the result in clips_. The verify functions check clip CRCs before an
 * install puts a download in place. After unload the object remains, but reads and lookups by name
 * find nothing.
 */
#include "engine/audio/VoicePack.h"

#include <filesystem>
#include <map>

#include "engine/audio/Crc32.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Reads `n` bytes at `offset`; false on a short read or a seek failure.
bool readAt(std::FILE* f, uint64_t offset, void* dst, size_t n) {
    if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(dst, 1, n, f) == n;
}

// Leaves the position at the end of the file, which does no harm because readAt seeks before each
// read.
std::optional<uint64_t> fileSize(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
    const off_t size = ftello(f);
    if (size < 0) return std::nullopt;
    return static_cast<uint64_t>(size);
}

}  // namespace

std::shared_ptr<VoicePack> VoicePack::fail(const std::string& label, const std::string& why) {
    Log::tagged(LogLevel::Error, "VoicePack", label + " refused: " + why);
    return nullptr;
}

std::shared_ptr<VoicePack> VoicePack::openMemory(std::vector<uint8_t> bytes, const std::string& label) {
    std::string error;
    auto entries = VoicePackFormat::parseIndex(bytes, bytes.size(), error);
    if (!entries) return fail(label, error);
    std::shared_ptr<VoicePack> pack(new VoicePack());
    pack->label_ = label;
    // Moved only now, because parseIndex reads bytes above. Entry offsets count from the start of
    // the pack and so index memory_ directly.
    pack->memory_ = std::move(bytes);
    pack->entries_ = std::move(*entries);
    for (size_t i = 0; i < pack->entries_.size(); ++i) pack->byName_[pack->entries_[i].name] = i;
    return pack;
}

std::shared_ptr<VoicePack> VoicePack::openFile(const std::string& path) {
    std::string error;
    auto pack = openQuietly(path, error);
    return pack ? pack : fail(path, error);
}

// Reads in two steps: the fixed header tells how long the table is, then header and table are read
// together from offset 0 for parseIndex. Clip data stays on disk. Failures go into error without a
// log line, so callers can word their own.
std::shared_ptr<VoicePack> VoicePack::openQuietly(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open the file";
        return nullptr;
    }
    auto size = fileSize(f);
    uint8_t header[VoicePackFormat::kHeaderSize] = {};
    std::optional<uint64_t> indexSize;
    if (!size) error = "cannot tell its size";
    else if (*size < sizeof header || !readAt(f, 0, header, sizeof header)) error = "shorter than a header";
    else indexSize = VoicePackFormat::indexSize(header, *size, error);
    // One exit for the three failures above: indexSize is still empty and error says which it was.
    if (!indexSize) {
        std::fclose(f);
        return nullptr;
    }
    std::vector<uint8_t> index(*indexSize);
    std::optional<std::vector<VoicePackEntry>> entries;
    if (!readAt(f, 0, index.data(), index.size())) error = "cannot read its table";
    else entries = VoicePackFormat::parseIndex(index, *size, error);
    if (!entries) {
        std::fclose(f);
        return nullptr;
    }
    std::shared_ptr<VoicePack> pack(new VoicePack());
    pack->label_ = path;
    // From here the pack owns the open file and unload closes it; the failing returns above close
    // it themselves.
    pack->file_ = f;
    pack->entries_ = std::move(*entries);
    for (size_t i = 0; i < pack->entries_.size(); ++i) pack->byName_[pack->entries_[i].name] = i;
    return pack;
}

// The first damaged clip resets entries, so that one optional carries the verdict of both the
// table and the clip checks. error may be null and is written only on failure.
bool VoicePack::verifyMemory(std::span<const uint8_t> bytes, std::string* error) {
    std::string why;
    auto entries = VoicePackFormat::parseIndex(bytes, bytes.size(), why);
    if (entries)
        for (const auto& e : *entries)
            if (crc32(bytes.subspan(e.offset, e.length)) != e.crc) {
                why = "clip " + e.name + " is damaged";
                entries.reset();
                break;
            }
    if (!entries && error) *error = why;
    return entries.has_value();
}

// The bytes are checked before anything is written, so a damaged download leaves the file already
// at path as it was.
bool VoicePack::installDownload(std::span<const uint8_t> bytes, const std::string& path, std::string* error) {
    std::string why;
    if (!verifyMemory(bytes, &why)) {
        if (error) *error = "damaged: " + why;
        return false;
    }
    if (!Files::writeAtomically(path, bytes)) {
        if (error) *error = "not stored: the file could not be written";
        return false;
    }
    return true;
}

bool VoicePack::installDownloadedFile(const std::string& downloaded, const std::string& path, std::string* error) {
    std::string why;
    bool ok = verifyFile(downloaded, &why);
    if (!ok) {
        if (error) *error = "damaged: " + why;
    } else if (!Files::replaceWith(downloaded, path)) {
        ok = false;
        if (error) *error = "not stored: the file could not be moved into place";
    }
    // Covers both failures, a damaged download and a failed move, so a refused file is not left
    // lying about.
    if (!ok) Files::remove(downloaded);
    return ok;
}

// Remembers a verdict per path, along with the file's size and modification time. While both stay
// the same the file is not opened again and the warning is not repeated; a change in either brings
// a new check. A file whose size or time cannot be read counts as not whole.
bool VoicePack::looksWhole(const std::string& path) {
    struct Verdict {
        uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool whole = false;
    };
    static std::map<std::string, Verdict> known;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    if (auto it = known.find(path); it != known.end() && it->second.size == size && it->second.time == time)
        return it->second.whole;
    std::string why;
    // The verdict covers the header and table; clip CRCs are compared in verifyFile and readEntry.
    // The temporary pack closes its file at the end of this statement.
    const bool whole = openQuietly(path, why) != nullptr;
    if (!whole) Log::tagged(LogLevel::Warning, "VoicePack", path + " is damaged (" + why + "); it counts as not installed");
    known[path] = {size, time, whole};
    return whole;
}

bool VoicePack::verifyFile(const std::string& path, std::string* error) {
    // why doubles as the verdict: empty at the end means the file passed. This relies on
    // openQuietly leaving a text for each failure.
    std::string why;
    auto pack = openQuietly(path, why);  // the caller reports the outcome its own way
    if (pack)
        for (const auto& e : pack->entries_) {
            // One clip is held at a time, so memory use follows the largest clip and not the whole
            // pack.
            std::vector<uint8_t> bytes(e.length);
            if (!readAt(pack->file_, e.offset, bytes.data(), bytes.size()) || crc32(bytes) != e.crc) {
                why = "clip " + e.name + " is damaged";
                break;
            }
        }
    if (!why.empty() && error) *error = why;
    return why.empty();
}

VoicePack::~VoicePack() { unload(); }

// unload leaves byName_ and entries_ filled, so loaded_ is what makes an unloaded pack answer no.
bool VoicePack::contains(const std::string& name) const { return loaded_ && byName_.count(name) > 0; }

std::vector<std::string> VoicePack::names() const {
    std::vector<std::string> out;
    if (!loaded_) return out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

std::optional<std::vector<uint8_t>> VoicePack::readEntry(const std::string& name) {
    auto it = byName_.find(name);
    if (!loaded_ || it == byName_.end()) return std::nullopt;
    const VoicePackEntry& e = entries_[it->second];
    std::vector<uint8_t> bytes;
    // An open file marks a pack from openFile; one from openMemory has none and copies the range
    // out of memory_.
    if (file_) {
        bytes.resize(e.length);
        if (!readAt(file_, e.offset, bytes.data(), bytes.size())) {
            Log::tagged(LogLevel::Error, "VoicePack", label_ + ": cannot read clip " + name);
            return std::nullopt;
        }
    } else {
        bytes.assign(memory_.begin() + static_cast<ptrdiff_t>(e.offset),
                     memory_.begin() + static_cast<ptrdiff_t>(e.offset + e.length));
    }
    // Checked on each read, since opening looks only at the table. A mismatch gives nothing rather
    // than damaged sound data.
    if (crc32(bytes) != e.crc) {
        Log::tagged(LogLevel::Error, "VoicePack", label_ + ": clip " + name + " is damaged");
        return std::nullopt;
    }
    return bytes;
}

// A second request for a name returns the same shared clip without reading or decoding. Failures
// are not kept, so the next call tries again.
std::shared_ptr<AudioClip> VoicePack::loadClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto bytes = readEntry(name);
    if (!bytes) return nullptr;
    auto clip = AudioClip::loadMemory(*bytes, name);
    if (clip) clips_[name] = clip;
    return clip;
}

// Drops only the pack's own reference: a clip still held elsewhere lives on, and the next loadClip
// decodes a new one.
void VoicePack::releaseClip(const std::string& name) { clips_.erase(name); }

// May run twice, as the destructor calls it after an explicit unload; clearing file_ keeps the
// file from being closed a second time.
void VoicePack::unload() {
    clips_.clear();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    memory_.clear();
    // clear alone keeps the buffer's capacity; this asks for the memory back.
    memory_.shrink_to_fit();
    loaded_ = false;
}

}  // namespace engine
