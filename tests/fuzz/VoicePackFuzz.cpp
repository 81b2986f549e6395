// libFuzzer target: any bytes as a voice pack, and as a clip. Opening must
// refuse or accept without reading outside the data, and every clip of an
// accepted pack must decode or be refused cleanly. Packs guard their clips
// with checksums, so the bytes also go to the clip decoders directly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/VoicePack.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    if (auto clip = engine::AudioClip::loadMemory({data, size}, "fuzz")) (void)clip->length();
    std::vector<uint8_t> bytes(data, data + size);
    engine::VoicePack::verifyMemory(bytes);
    auto pack = engine::VoicePack::openMemory(std::move(bytes), "fuzz");
    if (!pack) return 0;
    for (const auto& name : pack->names()) {
        if (auto clip = pack->loadClip(name)) (void)clip->length();
    }
    return 0;
}
