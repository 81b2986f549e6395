#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The voice-pack container (engine/audio/README.md describes the layout).
struct VoicePackEntry {
    std::string name;
    uint64_t offset = 0;  // from the start of the pack
    uint32_t length = 0;
    uint32_t crc = 0;
};

class VoicePackFormat {
public:
    static constexpr char kMagic[4] = {'Q', 'V', 'P', 'K'};
    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kEntrySize = 24;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr uint32_t kMaxEntries = 1u << 20;

    // From the 16-byte header: how many bytes from the start hold the header,
    // the table and the names; nothing (and `error` set) when the header is
    // not one of ours or claims more than the pack can hold.
    static std::optional<uint64_t> indexSize(std::span<const uint8_t> header, uint64_t packSize, std::string& error);
    // Parses the index (the first indexSize bytes) of a pack of `packSize`
    // bytes. Every name, offset and length is checked against the data; any
    // fault refuses the whole pack.
    static std::optional<std::vector<VoicePackEntry>> parseIndex(std::span<const uint8_t> index, uint64_t packSize,
                                                                 std::string& error);
    // Names are what the app asks for: word ids in decimal, effect keys.
    static bool validName(std::string_view name);
};

}  // namespace engine
