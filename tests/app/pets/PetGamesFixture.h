/*
 * Gives each test a freshly filled content store and a few helpers to write and read back learning
 * and turtle rows. SetUp runs the base fixture first, then fills the content and terms and selects
 * orchard 0; TearDown clears that shared state before the base fixture goes down. Words, wrong
 * answers and meanings are all derived from the id, so a test can work out the text it expects
 * from the id alone.
 */
#pragma once
// The turtles' word games on a small content store: orchard 0's words 0-199
// with example sentences (one marked word each), sentence blanks and parts of
// speech n., v. and adj. in turn; fifty idioms (14000-14049); meanings of all
// of them in the four languages; the games' terms; a manual clock.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/storage/Preferences.h"
#include "tests/app/store/StoreFixture.h"

namespace pets_games_test {

inline std::string assetsDir() {
    // Without the variable the path is relative, so the tests then depend on the working
    // directory.
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return a ? a : "assets";
}

inline const char* posOf(int id) {
    // Neighbouring ids differ in part of speech: 42 is "n.", 43 "v.", 44 "adj.".
    return id % 3 == 0 ? "n." : id % 3 == 1 ? "v." : "adj.";
}

class PetGamesTest : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        std::string sql;
        for (int id = 0; id < 200; ++id) {
            const std::string i = std::to_string(id);
            sql += "INSERT INTO EnglishContentNew VALUES (" + i + ", 'w" + i + "', '', '', '', '" + posOf(id) +
                   "', 'I like <w" + i + "> a lot', '');";
            // Each wrong answer carries its own word id and a letter for its offset: word 42 gets
            // 43 with x42, 44 with y42, 45 with z42 and 46 with v42.
            sql += "INSERT INTO SentenceBlank VALUES (" + i + ", " + std::to_string(id + 1) + ", 'x" + i + "', " +
                   std::to_string(id + 2) + ", 'y" + i + "', " + std::to_string(id + 3) + ", 'z" + i + "', " +
                   std::to_string(id + 4) + ", 'v" + i + "');";
        }
        for (int id = 14000; id < 14050; ++id)
            sql += "INSERT INTO EnglishContentNew VALUES (" + std::to_string(id) + ", 'idiom " + std::to_string(id) +
                   "', '', '', '', 'phr.', 'They <idiom " + std::to_string(id) + "> often', '');";
        writeContent(sql);
        // The same text in all four languages keeps the expected meaning independent of the
        // current one.
        for (int id : ids()) {
            const std::string m = "m" + std::to_string(id);
            engine::Localization::addTerm(1, "englishcontent_translate_select/" + std::to_string(id),
                                          {{"zh-TW", m}, {"zh", m}, {"ja", m}, {"ko", m}});
        }
        ASSERT_TRUE(engine::Localization::loadFile(assetsDir() + "/terms/pets_games.json"));
        for (const char* f : {"/terms/object_in_scene.json", "/terms/pets_sheet.json"})
            ASSERT_TRUE(engine::Localization::loadFile(assetsDir() + f));
        engine::Localization::setCurrentLanguage("zh-TW");
        Data_Plot::orchard_id = 0;
        // A fixed seed makes the random picks repeat from run to run.
        engine::Random::seed(26);
    }
    void TearDown() override {
        Data_Plot::orchard_id = -1;
        engine::Localization::clear();
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // Must cover the same id ranges as the inserts in SetUp, or some words have no meaning.
    static std::vector<int> ids() {
        std::vector<int> v;
        for (int i = 0; i < 200; ++i) v.push_back(i);
        for (int i = 14000; i < 14050; ++i) v.push_back(i);
        return v;
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    // Replaces any earlier row of the same word.
    void learning(int id, int toggled, int64_t learnTime) {
        exec("INSERT OR REPLACE INTO LearningRecord VALUES (?, ?, 1, 0, 0, ?)",
             {int64_t{id}, int64_t{toggled}, learnTime});
    }
    int64_t learnTime(int id) {
        // Stays -1 when the word has no row, which sets that apart from a stored time of 0.
        int64_t t = -1;
        DataBaseScript::sqlLiteActionTrans("SELECT learn_time FROM LearningRecord WHERE id = ?", {int64_t{id}},
                                           [&](SqlReader& r) {
                                               if (r.Read()) t = r.GetInt64(0);
                                           });
        return t;
    }
    // A stored turtle of orchard 0, as loading the orchard reads it back.
    Data_Pet pet(int petId, const std::string& content = "", int64_t contentTime = 0) {
        exec("INSERT OR REPLACE INTO PetDataRecord VALUES (?, 24, ?, 0, 0, ?, ?)",
             {int64_t{petId}, now(), content, contentTime});
        return stored(petId);
    }
    Data_Pet stored(int petId) {
        std::vector<Data_Pet> rows;
        DataBaseScript::SelectPetDataRecord(0, rows);
        for (const auto& p : rows)
            if (p.pet_id == petId) return p;
        // Fails the test without stopping it; the caller goes on with a default turtle.
        ADD_FAILURE() << "no row of turtle " << petId;
        return {};
    }
};

}  // namespace pets_games_test
