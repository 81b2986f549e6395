/*
 * Loads the orchard's term file once, then looks up each key of a fixed table under four language
 * codes, expecting text with its numbered placeholders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/locale/Localization.h"

namespace {

// Every text the orchard's screens show, in all four interface languages,
// and placeholders kept in each translation.
TEST(OrchardTerms, EveryShownTextInFourLanguages) {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    // A failed load ends the test here, since the lookups below depend on it.
    ASSERT_TRUE(engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/orchard.json"));
    const struct {
        const char* term;
        // Counted from {0}: 2 means both {0} and {1} must occur, 0 skips that check.
        int placeholders;
    } terms[] = {
        {"CheckIn/CheckIn_Content", 2}, {"CheckIn/ContinueDays", 1}, {"CheckIn/Day", 1}, {"CheckIn/Done", 0},
        {"CheckIn/GetFruit", 0}, {"CheckIn/GoTreasure", 0}, {"CheckIn/Hint", 0}, {"CheckIn/SelectBox", 0},
        {"CheckIn/Title", 0}, {"CheckIn/Treasure_Reward", 1}, {"Misc/BulletScreen_GodTurtle", 1},
        {"Misc/Info_Fruit", 0}, {"Misc/Info_Seed", 0}, {"Misc/Title_Fruit", 0}, {"Misc/Ttile_Seed", 0},
        {"ObjectInScene/地塊", 0}, {"ObjectInScene/恭喜地塊變長春了", 0}, {"ObjectInScene/恭喜完成澆水", 0},
        {"ObjectInScene/澆水", 0}, {"Orchard/Sheet_List", 0}, {"Orchard/Sheet_Review", 0},
        {"Orchard/Sheet_Sow", 0}, {"Orchard/Sheet_Water", 0}, {"Reclaim/Close", 0}, {"Reclaim/Get", 0},
        {"Reclaim/Info", 0}, {"Reclaim/Title", 0},
    };
    for (const auto& t : terms) {
        for (const char* code : {"zh-TW", "zh", "ja", "ko"}) {
            const std::string text = engine::Localization::get(t.term, code);
            // A failed expectation doesn't stop the loops, so one run reports each gap by term and
            // language.
            EXPECT_FALSE(text.empty()) << t.term << " " << code;
            // Placeholders may stand in any order, as word order differs between languages.
            for (int i = 0; i < t.placeholders; ++i)
                EXPECT_NE(text.find("{" + std::to_string(i) + "}"), std::string::npos) << t.term << " " << code;
        }
    }
}

}  // namespace
