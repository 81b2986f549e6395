/*
 * Hashes the install id and writes the first six digest bytes as two lowercase hex digits each,
 * high half first: a byte 0xA7 becomes "a7". The same install id therefore gives the same 12
 * characters.
 */
#include "app/core/SupportId.h"

#include <nettle/sha2.h>

#include "app/core/DBManager.h"

std::string SupportId::Of(const std::string& installId) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, installId.size(), reinterpret_cast<const uint8_t*>(installId.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 6; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string SupportId::Current() { return Of(DBManager::GetGUID()); }
