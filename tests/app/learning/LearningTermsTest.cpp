/*
 * Loads the learning term table from the assets directory and looks up a fixed list of keys in
 * zh-TW, zh, ja and ko, reporting each key and language that comes back empty. It checks presence
 * alone, so a wrong or untranslated text still passes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/locale/Localization.h"

namespace {

// Every text a course session shows, in all four interface languages.
TEST(LearningTerms, EveryShownTextInFourLanguages) {
    // When the variable is unset, the path is relative to the working directory, so the run must
    // start beside the assets folder.
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    ASSERT_TRUE(engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/learning.json"));
    for (const char* term :
         {"ObjectInScene/卡關", "ObjectInScene/今日已領取", "ObjectInScene/顆", "ObjectInScene/已長春",
          "ObjectInScene/次澆水", "ObjectInScene/澆水完成", "ObjectInScene/回溫完成", "ObjectInScene/播種成功",
          "ObjectInScene/新單字", "ObjectInScene/新片語", "Misc/Info_SeedFirst", "Misc/Info_WaterFirst",
          "Learning/SaveFailed", "Learning/MoreInfo", "Learning/LessInfo", "Learning/NotSure", "Learning/Next",
          "Learning/NoListening", "Learning/StartLastWater", "Learning/Start", "Learning/ShowEnglish",
          "Learning/ShowMeaning", "Learning/ResultEvergreen", "Learning/ResultScore", "Learning/ResultReward",
          "Learning/ResultNextWater", "Learning/ResultWaterLeft", "Learning/EndSeed", "Learning/EndWater",
          "Learning/EndLook"}) {
        for (const char* code : {"zh-TW", "zh", "ja", "ko"})
            EXPECT_FALSE(engine::Localization::get(term, code).empty()) << term << " " << code;
    }
}

}  // namespace
