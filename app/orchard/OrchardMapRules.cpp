/*
 * Works out the orchard map's texts and bar sizes from an orchard's number alone, with no stored
 * state. Numbers 0 to 9 are the level orchards of 1,000 words each, 10 to 12 the exam ones, 13
 * slang and 14 idioms; this numbering is also the row order of the sample table. A number outside
 * the range gives an empty text or list in the functions that test it, not an error.
 */
#include "app/orchard/OrchardMapRules.h"

#include <algorithm>

#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "engine/locale/Localization.h"

namespace {

// Rows go by orchard number, not by the map's list order. The short last row is padded with "" on
// purpose: slots left out would be null pointers, and sampleWords reads the first character of
// each slot.
const char* const kSampleWords[OrchardMapRules::kOrchards][12] = {
    {"come", "guess", "age", "new", "arm", "pretty", "ask", "teach", "bed", "until", "begin", "write"},
    {"crowd", "purpose", "balance", "reject", "false", "reply", "forest", "sample", "nervous", "solve", "opinion", "roof"},
    {"bitter", "rank", "captain", "scream", "concert", "mature", "generous", "glory", "sensitive", "appetite", "practical",
     "panic"},
    {"kneel", "robe", "moisture", "remedy", "omit", "tomb", "vacant", "shrink", "neglect", "interact", "postpone", "loyal"},
    {"abstract", "erupt", "cherish", "fatal", "conquer", "reluctant", "harmony", "modest", "despair", "adequate", "disguise",
     "dignity"},
    {"mimic", "speculate", "detain", "dissolve", "rehearse", "reside", "deceive", "retrieve", "deprive", "bribe",
     "manipulate", "prejudice"},
    {"avert", "friction", "ornament", "vitality", "ambiguous", "morale", "conquest", "ordeal", "cynical", "grumble",
     "dissent", "tedious"},
    {"contour", "predicament", "culinary", "commemorate", "pervasive", "smother", "turbulent", "intrinsic", "transcribe",
     "mundane", "discrete", "dismal"},
    {"eradicate", "surreal", "ramification", "disseminate", "judiciary", "propensity", "traction", "permeate", "anomaly",
     "confiscate", "relegate", "erratic"},
    {"behemoth", "pedagogy", "ephemeral", "primordial", "microcosm", "camaraderie", "calamity", "hapless", "euphoria",
     "pang", "estranged", "languish"},
    {"audit", "itinerary", "subsidiary", "inventory", "merger", "allocate", "seminar", "corporate", "personnel", "proposal",
     "sector", "revenue"},
    {"sparse", "wane", "fluctuate", "frail", "ridicule", "vibrant", "precedent", "robust", "solemn", "elevate",
     "prestigious", "verdict"},
    {"analogous", "curtail", "mitigate", "innate", "maternal", "contingent", "depletion", "incongruity", "cohesion",
     "afflict", "denote", "deviation"},
    {"ballsy", "birdbrain", "diss", "doomer", "FOMO", "friendzone", "fugly", "homegirl", "sourpuss", "turnt", "wazoo",
     "yeet"},
    {"turn down", "head off", "waste away", "go belly up", "speak of the devil", "beat a dead horse", "head in the clouds",
     "", "", "", "", ""},
};

// Must match the idioms' row in the table above and the 14 tested in wordRange.
constexpr int kIdioms = 14;

std::string line(const std::string& word) { return word + " \n"; }

}  // namespace

std::string OrchardMapRules::stageTerm(int orchard) {
    // The limits are inclusive: 0 and 1 share the first tag, 2 to 6 the second, 7 to 9 the third.
    // From 10 up there is no school stage, so the tag is empty.
    if (orchard < 0) return {};
    if (orchard <= 1) return "ObjectInScene/國中小";
    if (orchard <= 6) return "ObjectInScene/高中";
    if (orchard <= 9) return "ObjectInScene/進階";
    return {};
}

std::string OrchardMapRules::levelTag(int orchard) {
    static const char* const kLevels[10] = {"A1", "A2", "B1", "B2", "B2", "C1", "C1", "C2", "C2", "C2"};
    // The bound 10 is the length of kLevels; change both together.
    return orchard >= 0 && orchard < 10 ? kLevels[orchard] : "";
}

std::string OrchardMapRules::wordRange(int orchard) {
    using engine::Localization;
    if (!valid(orchard)) return {};
    if (orchard >= 10) {
        // The count's own words ("1,000 個片語"), not the kinds' names the turtles' games show.
        const char* kind = orchard == 13   ? "OrchardMap/Count_Slang"
                           : orchard == 14 ? "OrchardMap/Count_Idioms"
                                           : "OrchardMap/Count_Frequent";
        return Utilities::FormatQuantity(1000) + Localization::get(kind);
    }
    // Orchard 2 starts at 2 * 1000 + 1 = 2001 and ends at 2001 + 999 = 3000, so neighbouring
    // ranges neither overlap nor leave a gap.
    const int64_t first = int64_t{orchard} * 1000 + 1;
    return Utilities::FormatQuantity(first) + "-" + Utilities::FormatQuantity(first + 999) +
           Localization::get("ObjectInScene/單");
}

std::string OrchardMapRules::title(int orchard) {
    return ObjectInSceenInfo::GetOrchardText(orchard, false, false);
}

std::vector<std::string> OrchardMapRules::sampleWords(int orchard) {
    std::vector<std::string> out;
    if (!valid(orchard)) return out;
    for (const char* w : kSampleWords[orchard])
        if (*w) out.emplace_back(w);
    return out;
}

OrchardMapRules::Columns OrchardMapRules::sampleColumns(int orchard) {
    Columns c;
    const auto words = sampleWords(orchard);
    for (size_t i = 0; i < words.size(); ++i) {
        // The index counts from 0: for orchard 0, "come" (0) goes left, "guess" (1) right and
        // "age" (2) left, which makes six lines in each column. The seven idioms all go right and
        // the left column stays empty.
        if (orchard == kIdioms || i % 2 == 1) c.right += line(words[i]);
        else c.left += line(words[i]);
    }
    return c;
}

std::array<float, 3> OrchardMapRules::barScales(const std::array<int, 3>& counts) {
    // Each bar also covers the counts before it. Counts of {20, 30, 10} add up to 20, 50 and 60,
    // which gives scales of 0.2, 0.5 and 0.6; {60, 50, 0} adds up to 60, 110 and 110, and the last
    // two are held at 1.
    const float b = static_cast<float>(counts[0]);
    const float g = b + static_cast<float>(counts[1]);
    const float y = g + static_cast<float>(counts[2]);
    // A damaged table with more rows than plots still draws within the entry.
    auto scale = [](float n) { return std::clamp(n / kPlotsPerOrchard, 0.0f, 1.0f); };
    return {scale(b), scale(g), scale(y)};
}
