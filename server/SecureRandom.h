#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

// Randomness for everything a client must not guess: session tokens, backup
// codes, one-time codes, signing keys. Throws std::runtime_error when the
// system has no randomness to give; callers turn that into a failed request.
class SecureRandom {
public:
    static std::vector<uint8_t> bytes(size_t n);
    static std::string hex(size_t nBytes);
    // Uniform over `alphabet` (rejection sampling, no modulo bias).
    static std::string fromAlphabet(std::string_view alphabet, size_t length);
};

}  // namespace cloud
