#pragma once
#include <cstdint>
#include <span>

namespace engine {

// CRC-32 (IEEE, as zlib computes it), so tools in other languages can write
// the same checksums.
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

}  // namespace engine
