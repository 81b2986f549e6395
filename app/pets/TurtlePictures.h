#pragma once
#include <array>
#include <string>

// The drawings of a turtle kind by its pet id (assets/sprites/turtles/).
struct TurtlePictures {
    static constexpr std::array<const char*, 12> kKeys{"idiom", "spelling", "part", "rps",       "slang",    "land",
                                                       "fertilizer", "mom",  "time", "god", "graduate", "sentence"};
    static bool isKind(int petId) { return petId >= 0 && petId < int(kKeys.size()); }
    // The front-view portrait (120 x 120 at its own size); "" for no kind.
    static std::string portrait(int petId) {
        return isKind(petId) ? std::string("turtles/portraits/") + kKeys[size_t(petId)] : std::string();
    }
};
