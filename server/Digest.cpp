/*
 * Wraps Nettle's SHA-256 and HMAC-SHA-256, returning either digest as 64 lowercase hex characters,
 * and compares strings in a time that does not depend on where they differ.
 */
#include "server/Digest.h"

#include <nettle/hmac.h>
#include <nettle/sha2.h>

namespace cloud {

std::string Digest::toHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half goes first: 0x3f gives '3', then 'f'.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

std::string Digest::sha256Hex(std::string_view data) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    std::vector<uint8_t> digest(SHA256_DIGEST_SIZE);
    sha256_digest(&ctx, digest.size(), digest.data());
    return toHex(digest);
}

std::string Digest::hmacSha256Hex(const std::vector<uint8_t>& key, std::string_view data) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), key.data());
    hmac_sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    std::vector<uint8_t> digest(SHA256_DIGEST_SIZE);
    hmac_sha256_digest(&ctx, digest.size(), digest.data());
    return toHex(digest);
}

bool Digest::equalConstantTime(std::string_view a, std::string_view b) {
    // Unequal lengths do answer at once. With equal ones every byte pair is folded into diff,
    // where a single differing bit stays set to the end.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace cloud
