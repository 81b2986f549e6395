/*
 * Checks how the settings in GameManager are filled from the User table and written back. A test
 * puts text into that table or values into GameManager's static members, runs InitializeVariables
 * or SetLanguage, and compares the members and the saved rows. Static members outlive a load, so
 * loops empty the table between cases. Expected day counts rest on the fixture's clock, which
 * stands at 17 March 2026.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"

using store_test::StoreTest;

namespace {

class GameSettingsTest : public StoreTest {
protected:
    // A plain INSERT that replaces nothing, so loops clear the table before storing the same key
    // again.
    void store(const std::string& key, const std::string& value) {
        DataBaseScript::sqlLiteActionTransNonQuery("INSERT INTO User VALUES (?, ?)", {key, value});
    }
};

TEST_F(GameSettingsTest, EmptyTableGivesResetValuesAndSavesTheDates) {
    GameManager::playLoc = true;  // class value; the reset clears it
    DataBaseScript::InitializeVariables();
    EXPECT_FLOAT_EQ(GameManager::volume_music, 0.5f);
    EXPECT_FALSE(GameManager::playLoc);
    EXPECT_TRUE(GameManager::playEn);
    EXPECT_EQ(GameManager::dataSurvey_0, -1);
    EXPECT_EQ(GameManager::orchardSceneBG, "000000000000000");
    EXPECT_EQ(GameManager::timeNotification, (engine::DateTime{2026, 3, 17, 18, 0, 0}));
    // Without a row the start date becomes the first day of the current month. It is saved at
    // once, so that a later load finds the same start.
    EXPECT_EQ(GameManager::startDate, "2026/03/01");
    EXPECT_EQ(GameManager::loginReminderDate, 20260317);
    EXPECT_EQ(userValue("startDate"), "2026/03/01");
    EXPECT_EQ(userValue("loginReminderDate"), "20260317");
    // One digit stands for one day from startDate to today, both ends counted: 1 to 17 March gives
    // 17 zeros.
    EXPECT_EQ(GameManager::loginDays, std::string(17, '0'));
    EXPECT_EQ(hooks->profileLooks, std::vector<bool>{false});
}

TEST_F(GameSettingsTest, StoredValuesLoadByTheirRules) {
    using G = GameManager;
    struct Case {
        const char* key;
        const char* stored;
        std::function<bool()> check;
    };
    // Volumes stay between 0 and 1, and text that is no number gives 0: 1.7 loads as 1, "loud" as
    // 0. Other numbers stop at their own limits: startOrchardID 15 becomes 14, language 7 becomes
    // 3. Switches are on for the digit 1, spaces allowed, while "true" reads as off.
    // checkinReclaimDoseCount keeps -5 unclamped. A bare 07:30 takes today's date, and loginDays
    // gets zeros on the right up to 17 days.
    const Case cases[] = {
        {"volumeMusic", "1.7", [] { return G::volume_music == 1.0f; }},
        {"volumeAmbient", "loud", [] { return G::volume_ambient == 0.0f; }},
        {"volumeVoice", "0.25", [] { return G::volume_voice == 0.25f; }},
        {"volumeSoundEffect", "-3", [] { return G::volume_soundEffect == 0.0f; }},
        {"startOrchardID", "15", [] { return G::startOrchardID == 14; }},
        {"rateShowCount", "-2", [] { return G::rateShowCount == 0; }},
        {"newsVersion", "229", [] { return G::newsVersion == 229; }},
        {"newsVersion", "abc", [] { return G::newsVersion == 0; }},
        {"dataSurvey_0", "101", [] { return G::dataSurvey_0 == 100; }},
        {"dataSurvey_1", "x", [] { return G::dataSurvey_1 == 0; }},
        {"lastShowReclaimCheckinDate", "99999999", [] { return G::lastShowReclaimCheckinDate == 22221212; }},
        {"language", "3", [] { return G::language == 3; }},
        {"language", "7", [] { return G::language == 3; }},
        {"pronounce", "2", [] { return G::pronounce == 1; }},
        {"openMusic", "true", [] { return !G::openMusic; }},
        {"openMusic", " 1 ", [] { return G::openMusic; }},
        {"playLoop", "1", [] { return G::playLoop; }},
        {"openNotification", "0", [] { return !G::openNotification; }},
        {"languageCode", " ko ", [] { return G::languageCode == "ko"; }},
        {"orchardSceneBG", "12", [] { return G::orchardSceneBG == "12"; }},
        {"checkinReclaimDoseCount", "-5", [] { return G::checkinReclaimDoseCount == -5 && G::checkinReclaimDoseCountLoaded; }},
        {"checkinReclaimDoseCount", "many", [] { return G::checkinReclaimDoseCount == 0 && G::checkinReclaimDoseCountLoaded; }},
        {"timeNotification", "07:30", [] { return G::timeNotification == engine::DateTime{2026, 3, 17, 7, 30, 0}; }},
        {"timeNotification", "3/2/2026 9:15:00 PM",
         [] { return G::timeNotification == engine::DateTime{2026, 3, 2, 21, 15, 0}; }},
        {"timeNotification", "soon", [] { return G::timeNotification == engine::DateTime{}; }},
        {"OpenMusic", "0", [] { return G::openMusic; }},  // keys are case-sensitive
        {"loginDays", "0101", [] { return G::loginDays == "0101" + std::string(13, '0'); }},
    };
    for (const Case& c : cases) {
        // The last case left its row and the load saved dates of its own; without this the next
        // case would read them too.
        DataBaseScript::sqlLiteActionTransNonQuery("DELETE FROM User");
        store(c.key, c.stored);
        DataBaseScript::InitializeVariables();
        EXPECT_TRUE(c.check()) << c.key << " = \"" << c.stored << "\"";
    }
}

// A start date after today (the clock was set forward once) counted 0 days
// and no study day could be marked until it came: it moves back to the first
// of this month and is saved. A date of today or before stays.
TEST_F(GameSettingsTest, AStartDateAfterTodayMovesBackToTheFirstOfTheMonth) {
    // days counts from loaded to 17 March, both included: 2025/12/01 gives 31 + 31 + 28 + 17 =
    // 107.
    struct Case {
        const char* stored;
        const char* loaded;
        size_t days;
    };
    const Case cases[] = {
        {"2027/01/01", "2026/03/01", 17},
        {"2026/03/18", "2026/03/01", 17},
        {"2026/03/17", "2026/03/17", 1},
        {"2025/12/01", "2025/12/01", 107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataBaseScript::sqlLiteActionTransNonQuery("DELETE FROM User");
        store("startDate", c.stored);
        // The mark at the end belongs to days counted from the old start. Once the start moves it
        // no longer fits, so all zeros are expected.
        store("loginDays", "0000000000000000000001");
        engine::Log::Capture cap;
        DataBaseScript::InitializeVariables();
        EXPECT_EQ(GameManager::startDate, c.loaded);
        EXPECT_EQ(userValue("startDate"), c.loaded);
        if (std::string(c.stored) != c.loaded) {
            EXPECT_EQ(GameManager::loginDays, std::string(c.days, '0'));
        }
        EXPECT_EQ(cap.contains("lies after today"), std::string(c.stored) != c.loaded);
    }
    // The day is marked again today.
    EXPECT_GE(GameManager::PadLoginDays(), 1);
}

TEST_F(GameSettingsTest, DoseCountIsUnloadedWithoutItsRow) {
    // Set beforehand, so the test fails if the load merely leaves the flag alone. A row with
    // unreadable text still counts as loaded, as the "many" case shows; a missing row does not.
    GameManager::checkinReclaimDoseCountLoaded = true;
    DataBaseScript::InitializeVariables();
    EXPECT_FALSE(GameManager::checkinReclaimDoseCountLoaded);
}

// Without rows the load keeps what these three members hold in memory. With startDate at 20
// February, loginDays covers 9 days of February and 17 of March, which makes 26 digits.
TEST_F(GameSettingsTest, WarmReloadKeepsUnresetValuesWithoutRows) {
    GameManager::startOrchardID = 7;
    GameManager::newsVersion = 229;
    GameManager::startDate = "2026/02/20";
    DataBaseScript::InitializeVariables();
    EXPECT_EQ(GameManager::startOrchardID, 7);
    EXPECT_EQ(GameManager::newsVersion, 229);
    EXPECT_EQ(GameManager::startDate, "2026/02/20");
    EXPECT_EQ(GameManager::loginDays.size(), 26u);
}

TEST_F(GameSettingsTest, LanguageIsSettledByCodeIntroOrSystem) {
    using engine::SystemLanguage;
    // A code that is already set wins, whatever number language holds, and nothing is saved.
    // Otherwise, once the intro was seen, the number picks the code (0 zh-TW, 1 zh, 2 ja, 3 ko)
    // and the code alone is saved. Otherwise the system language picks both and both are saved;
    // English, which has no number, falls back to zh-TW.
    struct Case {
        std::string code;
        bool introSeen;
        int language;
        SystemLanguage system;
        std::string expectCode;
        int expectLanguage;
        std::string savedCode, savedLanguage;
    };
    const Case cases[] = {
        {"ko", false, 0, SystemLanguage::Japanese, "ko", 0, "<none>", "<none>"},
        {"", true, 1, SystemLanguage::Korean, "zh", 1, "zh", "<none>"},
        {"", true, 3, SystemLanguage::Japanese, "ko", 3, "ko", "<none>"},
        {"", true, 2, SystemLanguage::Korean, "ja", 2, "ja", "<none>"},
        {"", true, 0, SystemLanguage::Korean, "zh-TW", 0, "zh-TW", "<none>"},
        {"", false, 0, SystemLanguage::Japanese, "ja", 2, "ja", "2"},
        {"", false, 0, SystemLanguage::Korean, "ko", 3, "ko", "3"},
        {"", false, 0, SystemLanguage::ChineseSimplified, "zh", 1, "zh", "1"},
        {"", false, 2, SystemLanguage::ChineseTraditional, "zh-TW", 0, "zh-TW", "0"},
        {"", false, 2, SystemLanguage::English, "zh-TW", 0, "zh-TW", "0"},
    };
    for (const Case& c : cases) {
        DataBaseScript::sqlLiteActionTransNonQuery("DELETE FROM User");
        // Starts from a language other than the expected one, so the check on currentLanguage
        // passes only if SetLanguage really switches it.
        engine::Localization::setCurrentLanguage(c.expectCode == "ko" ? "ja" : "ko");
        GameManager::languageCode = c.code;
        GameManager::hasShowStartIntro = c.introSeen;
        GameManager::language = c.language;
        engine::SystemInfo::overrideLanguage(c.system);
        DataBaseScript::SetLanguage();
        EXPECT_EQ(GameManager::languageCode, c.expectCode);
        EXPECT_EQ(GameManager::language, c.expectLanguage);
        EXPECT_EQ(engine::Localization::currentLanguage(), c.expectCode);
        EXPECT_EQ(userValue("languageCode"), c.savedCode);
        EXPECT_EQ(userValue("language"), c.savedLanguage);
    }
    // The override and hasShowStartIntro are static state, put back here for the tests that
    // follow.
    engine::SystemInfo::clearOverride();
    GameManager::hasShowStartIntro = false;
}

// The switches are saved as the digits that InitializeVariables understands; a saved "true" would
// load as off.
TEST_F(GameSettingsTest, SoundSwitchesAreSavedAsDigits) {
    GameManager::SetSoundEffectOrMusic(false, true);
    GameManager::SetSoundEffectOrMusic(false, false);
    GameManager::SetAmbientSound(true);
    EXPECT_FALSE(GameManager::openSoundEffect);
    EXPECT_FALSE(GameManager::openMusic);
    EXPECT_EQ(userValue("openSoundEffect"), "0");
    EXPECT_EQ(userValue("openMusic"), "0");
    EXPECT_EQ(userValue("openAmbient"), "1");
}

}  // namespace
