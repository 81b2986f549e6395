/*
 * Takes bytes from the kernel's random source and builds hex text and alphabet strings on that one
 * call, so its exception passes through both.
 */
#include "server/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "server/Digest.h"

namespace cloud {

std::vector<uint8_t> SecureRandom::bytes(size_t n) {
    std::vector<uint8_t> out(n);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = getrandom(out.data() + got, n - got, 0);
        if (r > 0) { got += static_cast<size_t>(r); continue; }
        // An interrupted call is repeated. Other errors leave the loop, and /dev/urandom fills
        // only the bytes still missing.
        if (r < 0 && errno == EINTR) continue;
        break;
    }
    if (got < n) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(out.data() + got), static_cast<std::streamsize>(n - got));
        if (!urandom) throw std::runtime_error("no system randomness available");
    }
    return out;
}

std::string SecureRandom::hex(size_t nBytes) { return Digest::toHex(bytes(nBytes)); }

std::string SecureRandom::fromAlphabet(std::string_view alphabet, size_t length) {
    if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("alphabet size");
    // Largest multiple of the alphabet size within 256. For 62 characters it is 248: bytes 248 to
    // 255 are dropped and each character keeps four byte values.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string out;
    while (out.size() < length) {
        for (uint8_t b : bytes(length * 2)) {
            if (b >= limit) continue;
            out.push_back(alphabet[b % alphabet.size()]);
            if (out.size() == length) break;
        }
    }
    return out;
}

}  // namespace cloud
