/*
 * Writes the map from record id to cell as one preferences string and reads it back. Save replaces
 * the whole string under kKey, and Load parses it entry by entry, so a damaged entry costs one
 * turtle its place and leaves the rest intact.
 */
#include "app/pets/PetCellMemory.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {
bool number(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the x.
    return ec == std::errc() && end == s.data() + s.size();
}

// "id:x,z"
bool entry(std::string_view e, int& id, LandCell& c) {
    const std::size_t colon = e.find(':');
    // "7:3,-2" has its colon at 1 and its comma at 3, which gives id 7, x 3 and z -2.
    const std::size_t comma = e.find(',', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || comma == std::string_view::npos) return false;
    return number(e.substr(0, colon), id) && id >= 0 && number(e.substr(colon + 1, comma - colon - 1), c.x) &&
           number(e.substr(comma + 1), c.z) && LandGrid::IsLand(c);
}
}  // namespace

std::string PetCellMemory::Format(const std::map<int, LandCell>& cells) {
    std::string out;
    for (const auto& [id, c] : cells) {
        if (!out.empty()) out += ';';
        out += std::to_string(id) + ':' + std::to_string(c.x) + ',' + std::to_string(c.z);
    }
    return out;
}

bool PetCellMemory::Parse(const std::string& text, std::map<int, LandCell>& out) {
    bool whole = true;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view e = rest.substr(0, semi);
        int id = 0;
        LandCell c;
        // A repeated id keeps the last cell read. Entries already in `out` stay, as it is not
        // cleared first.
        if (entry(e, id, c)) out[id] = c;
        else whole = false;
        // Text ending in ';' leaves `rest` empty and still counts as whole, while an empty entry
        // between two semicolons does not.
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return whole;
}

std::map<int, LandCell> PetCellMemory::Load() {
    std::map<int, LandCell> cells;
    if (!engine::Preferences::hasKey(kKey)) return cells;
    if (!Parse(engine::Preferences::getString(kKey), cells))
        engine::Log::warning("[Pets] The kept turtle cells are partly unreadable; those turtles stand on random free cells.");
    return cells;
}

void PetCellMemory::Save(const std::map<int, LandCell>& cells) {
    engine::Preferences::setString(kKey, Format(cells));
    engine::Preferences::save();
}
