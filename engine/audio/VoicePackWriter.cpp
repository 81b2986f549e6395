/*
 * Collects named clips in memory and lays them out as one pack that VoicePackFormat can parse:
 * header, rows, names, then clip data. Clips are added first; build then computes the full size,
 * allocates once and fills the buffer in place, keeping the order of adding. It changes no state,
 * so more clips can follow and build can run again.
 */
#include "engine/audio/VoicePackWriter.h"

#include <algorithm>

#include "engine/audio/Crc32.h"
#include "engine/audio/VoicePackFormat.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// The put functions overwrite bytes at a fixed place and do not grow the vector, so it must
// already have its full size.
void put16(std::vector<uint8_t>& o, size_t at, uint16_t v) {
    o[at] = v & 0xFF;
    o[at + 1] = v >> 8;
}
void put32(std::vector<uint8_t>& o, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) o[at + i] = (v >> (8 * i)) & 0xFF;
}
void put64(std::vector<uint8_t>& o, size_t at, uint64_t v) {
    put32(o, at, static_cast<uint32_t>(v));
    put32(o, at + 4, static_cast<uint32_t>(v >> 32));
}

}  // namespace

bool VoicePackWriter::add(const std::string& name, std::span<const uint8_t> bytes) {
    if (!VoicePackFormat::validName(name) || bytes.size() > UINT32_MAX) return false;
    // A repeated name is refused here because parseIndex rejects a whole pack over one. The scan
    // is linear, so adding many clips takes quadratic time.
    if (std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; })) return false;
    entries_.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

std::vector<uint8_t> VoicePackWriter::build() const {
    using F = VoicePackFormat;
    size_t nameBytes = 0;
    for (const auto& e : entries_) nameBytes += e.first.size();
    const size_t dataStart = F::kHeaderSize + entries_.size() * F::kEntrySize + nameBytes;
    size_t total = dataStart;
    for (const auto& e : entries_) total += e.second.size();

    // The zero fill matters: the reserved field at row + 6 is not written below, and the parser
    // refuses a row where it is not 0.
    std::vector<uint8_t> out(total, 0);
    std::copy(F::kMagic, F::kMagic + 4, out.begin());
    put16(out, 4, F::kVersion);
    put32(out, 8, static_cast<uint32_t>(entries_.size()));
    put32(out, 12, static_cast<uint32_t>(nameBytes));
    // Name offsets count from the name area, data offsets from the start of the pack. Clips "1"
    // (10 bytes) and "12" (20 bytes) get name offsets 0 and 1, data offsets 67 and 77, and a total
    // of 97.
    size_t nameAt = 0, dataAt = dataStart;
    const size_t namesBase = F::kHeaderSize + entries_.size() * F::kEntrySize;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& [name, bytes] = entries_[i];
        const size_t row = F::kHeaderSize + i * F::kEntrySize;
        put32(out, row, static_cast<uint32_t>(nameAt));
        put16(out, row + 4, static_cast<uint16_t>(name.size()));
        put64(out, row + 8, dataAt);
        put32(out, row + 16, static_cast<uint32_t>(bytes.size()));
        put32(out, row + 20, crc32(bytes));
        std::copy(name.begin(), name.end(), out.begin() + static_cast<ptrdiff_t>(namesBase + nameAt));
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<ptrdiff_t>(dataAt));
        nameAt += name.size();
        dataAt += bytes.size();
    }
    return out;
}

bool VoicePackWriter::writeFile(const std::string& path) const {
    const auto bytes = build();
    return Files::writeAtomically(path, std::span<const uint8_t>(bytes));
}

}  // namespace engine
