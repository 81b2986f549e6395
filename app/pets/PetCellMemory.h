#pragma once
#include <map>
#include <string>

#include "app/pets/LandGrid.h"

// The cells the turtles stood on, kept in this device's preferences so a
// restart puts each turtle back where it was: record id -> cell. The turtle
// rows themselves stay as peers and backups know them.
class PetCellMemory {
public:
    static constexpr const char* kKey = "TurtleCells";

    // The kept cells; a missing entry gives none, a malformed one is logged and
    // dropped (those turtles go to random free cells).
    static std::map<int, LandCell> Load();
    // Keeps `cells` and writes the preferences file.
    static void Save(const std::map<int, LandCell>& cells);

    // "id:x,z;id:x,z" and back; Parse returns false when any entry was dropped.
    static std::string Format(const std::map<int, LandCell>& cells);
    static bool Parse(const std::string& text, std::map<int, LandCell>& out);
};
