#include "app/pets/TurtleSprites.h"

#include <iterator>

std::string TurtleSprites::folder(int petId) {
    static const char* const kFolders[] = {"idiom", "spelling", "part", "rps",      "slang",   "land",
                                           "fertilizer", "mom", "time", "god", "graduate", "sentence"};
    if (petId < 0 || petId >= static_cast<int>(std::size(kFolders))) return {};
    return kFolders[petId];
}

std::string TurtleSprites::portrait(int petId) {
    const std::string f = folder(petId);
    // The Idiom turtle stands in for an unknown id, so a picture is never blank.
    return "turtles/portraits/" + (f.empty() ? std::string("idiom") : f);
}
