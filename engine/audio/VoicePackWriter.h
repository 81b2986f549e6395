#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Builds a voice pack (tools and tests; the app only reads them).
class VoicePackWriter {
public:
    // False when the name is not a valid entry name or is already in.
    bool add(const std::string& name, std::span<const uint8_t> clipBytes);
    size_t size() const { return entries_.size(); }
    std::vector<uint8_t> build() const;
    // Written whole through a temporary file, or not at all.
    bool writeFile(const std::string& path) const;

private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

}  // namespace engine
