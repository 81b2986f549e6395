/*
 * Reads the front of a pack, meaning the 16-byte header, the table of 24-byte rows and the name
 * area, and turns it into entries with checked names and byte ranges. A caller can learn from
 * indexSize how many bytes that front takes, load them and pass them to parseIndex, which repeats
 * the header checks before it walks the rows. No state is kept between calls. A failure returns
 * nothing and puts the reason in `error`, so a partly read table never comes out.
 */
#include "engine/audio/VoicePackFormat.h"

#include <cstring>
#include <unordered_set>

namespace engine {
namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened first: shifted as a plain int, a value of 128 or more would overflow
// into the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

}  // namespace

// Plain character ranges rather than isalnum, so the locale has no say. A name of 64 characters
// passes, an empty one or one of 65 does not.
bool VoicePackFormat::validName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

std::optional<uint64_t> VoicePackFormat::indexSize(std::span<const uint8_t> h, uint64_t packSize, std::string& error) {
    if (h.size() < kHeaderSize || packSize < kHeaderSize) {
        error = "shorter than a header";
        return std::nullopt;
    }
    if (std::memcmp(h.data(), kMagic, 4) != 0) {
        error = "not a voice pack";
        return std::nullopt;
    }
    if (le16(h.data() + 4) != kVersion) {
        error = "format version " + std::to_string(le16(h.data() + 4)) + " is not ours";
        return std::nullopt;
    }
    const uint64_t count = le32(h.data() + 8);
    const uint64_t nameBytes = le32(h.data() + 12);
    // This cap also bounds the two reserve calls in parseIndex, so a damaged count cannot ask for
    // billions of rows.
    if (count > kMaxEntries) {
        error = "claims " + std::to_string(count) + " entries";
        return std::nullopt;
    }
    // Two entries with 7 bytes of names give 16 + 48 + 7 = 71, the first offset at which clip data
    // may begin.
    const uint64_t size = kHeaderSize + count * kEntrySize + nameBytes;  // no overflow: both factors are 32-bit
    if (size > packSize) {
        error = "table runs past the end (" + std::to_string(size) + " of " + std::to_string(packSize) + " bytes)";
        return std::nullopt;
    }
    return size;
}

std::optional<std::vector<VoicePackEntry>> VoicePackFormat::parseIndex(std::span<const uint8_t> index, uint64_t packSize,
                                                                       std::string& error) {
    auto size = indexSize(index, packSize, error);
    if (!size) return std::nullopt;
    // The row and name reads below rely on this check, since packSize may be larger than the span
    // actually passed in.
    if (index.size() < *size) {
        error = "index cut short";
        return std::nullopt;
    }
    const uint32_t count = le32(index.data() + 8);
    const uint32_t nameBytes = le32(index.data() + 12);
    const uint8_t* table = index.data() + kHeaderSize;
    const uint8_t* names = table + static_cast<size_t>(count) * kEntrySize;
    const uint64_t dataStart = *size;

    std::vector<VoicePackEntry> out;
    out.reserve(count);
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + static_cast<size_t>(i) * kEntrySize;
        const uint32_t nameOffset = le32(e);
        const uint16_t nameLength = le16(e + 4);
        const uint16_t reserved = le16(e + 6);
        VoicePackEntry entry;
        entry.offset = le64(e + 8);
        entry.length = le32(e + 16);
        entry.crc = le32(e + 20);
        const std::string where = "entry " + std::to_string(i);
        if (reserved != 0) {
            error = where + ": reserved field set";
            return std::nullopt;
        }
        if (static_cast<uint64_t>(nameOffset) + nameLength > nameBytes) {
            error = where + ": name outside the name area";
            return std::nullopt;
        }
        // Names lie back to back with no terminator, so the stored length alone ends the copy.
        entry.name.assign(reinterpret_cast<const char*>(names + nameOffset), nameLength);
        if (!validName(entry.name)) {
            error = where + ": bad name";
            return std::nullopt;
        }
        // Compared without adding, so a huge offset cannot wrap around.
        if (entry.offset < dataStart || entry.offset > packSize || entry.length > packSize - entry.offset) {
            error = where + " (" + entry.name + "): data outside the pack";
            return std::nullopt;
        }
        if (!seen.insert(entry.name).second) {
            error = where + ": name " + entry.name + " appears twice";
            return std::nullopt;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace engine
