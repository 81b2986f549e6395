#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

// Hashes for what the server keeps of secrets (tokens and codes are stored
// only as digests) and the signature of development identity tokens.
class Digest {
public:
    static std::string sha256Hex(std::string_view data);
    static std::string hmacSha256Hex(const std::vector<uint8_t>& key, std::string_view data);
    static std::string toHex(const std::vector<uint8_t>& bytes);
    // Compares without an early exit, so timing does not reveal a prefix.
    static bool equalConstantTime(std::string_view a, std::string_view b);
};

}  // namespace cloud
