/*
 * Checks the game record that DBManager holds in memory and stores as JSON text under the key
 * "data" in the GameValue table. InitDB loads it, repairs or replaces what it finds, and moves an
 * older copy out of the preference store; the seed and fruit calls then change it. DBManager, the
 * preferences and the current orchard id are shared static state, so the fixture clears them
 * before or after a test.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

#include <limits>

using store_test::StoreTest;

namespace {

class GameValueTest : public StoreTest {
protected:
    std::string storedRow(const std::string& key) {
        std::string v = "<none>";
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM GameValue WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
    // The base fixture comes first because the schema runs on its database. Tests put rows into
    // GameValue before the first InitDB, so the schema can't wait for that call.
    void SetUp() override {
        StoreTest::SetUp();
        exec(DatabaseSchema::GameValue);
        engine::Preferences::deleteAll();
        DBManager::Reset();
    }
    // Some tests turn encrypt on or pick an orchard, and both would leak into the next test. An id
    // of -1 means that no orchard is loaded.
    void TearDown() override {
        DBManager::Reset();
        DBManager::encrypt = false;
        Data_Plot::orchard_id = -1;
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
};

TEST_F(GameValueTest, FirstStartStoresIdAndNewRecord) {
    DBManager::InitDB();
    const std::string id = DBManager::GetGUID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(storedRow("data"), "{\"Currency\":{\"seed\":50,\"fruit\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}");
    EXPECT_FALSE(engine::Preferences::hasKey("data"));
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetGUID(), id);
}

TEST_F(GameValueTest, StoredCurrencyIsRepaired) {
    struct Case {
        const char* stored;
        int seed;
        std::vector<int32_t> fruit;
    };
    // Negative numbers become 0 and large ones stop at kMax. The fruit list is brought to 15
    // entries: 10 stored ones gain five zeros, 20 lose the last five.
    const Case cases[] = {
        {"{\"Currency\":{\"seed\":-3,\"fruit\":[1,2,3,4,5,6,7,8,9,10]}}", 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0}},
        {"{\"Currency\":{\"seed\":7,\"fruit\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}}", 7,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"{\"Currency\":{\"seed\":9,\"fruit\":[-1,0,0,0,0,0,0,0,0,0,0,0,0,0,4]}}", 9,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {"{\"Currency\":{\"seed\":2147483647,\"fruit\":[2147483647,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}",
         Data_Currency::kMax, {Data_Currency::kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        exec("INSERT OR REPLACE INTO GameValue VALUES ('data', ?)", {std::string(c.stored)});
        DBManager::InitDB();
        EXPECT_EQ(DBManager::GetSeed(), c.seed) << c.stored;
        EXPECT_EQ(DBManager::GameValue()->Currency.fruit, c.fruit) << c.stored;
    }
}

TEST_F(GameValueTest, CorruptDataIsKeptAsideAndTheStartGoesOn) {
    // The three texts fail in different ways: no JSON at all, a string where a number belongs, and
    // an array in place of an object. The log reports the failure without the stored text, while
    // data.corrupt keeps it unchanged.
    for (const char* bad : {"{not json", "{\"Currency\":{\"seed\":\"many\"}}", "[1,2]"}) {
        exec("INSERT OR REPLACE INTO GameValue VALUES ('data', ?)", {std::string(bad)});
        engine::Log::Capture cap;
        DBManager::InitDB();
        EXPECT_TRUE(cap.contains("[DBManager] Stored game data is unreadable")) << bad;
        EXPECT_FALSE(cap.contains(bad));
        EXPECT_EQ(storedRow("data.corrupt"), bad);
        EXPECT_EQ(DBManager::GetSeed(), 50);
    }
}

// An older data folder kept the values in the preference store: the first
// start moves them into the user database once and takes them out there;
// the install id and everything else stay in the preference store.
TEST_F(GameValueTest, ValuesOfAnOlderPreferenceStoreMoveIntoTheDatabaseOnce) {
    engine::Preferences::setString("SECRET_GUID", "0123456789abcdef0123456789abcdef");
    engine::Preferences::setString("UserLoginData", "{}");
    engine::Preferences::setString("data", "{\"Currency\":{\"seed\":12,\"fruit\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,340]}}");
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetSeed(), 12);
    EXPECT_EQ(DBManager::GetFruit(14), 340);
    EXPECT_EQ(storedRow("data"), "{\"Currency\":{\"seed\":12,\"fruit\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,340]}}");
    EXPECT_FALSE(engine::Preferences::hasKey("data"));
    EXPECT_EQ(DBManager::GetGUID(), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(engine::Preferences::hasKey("UserLoginData"));

    // A value left behind in the preference store later (an older copy of
    // the app ran once more) never overrides the database.
    engine::Preferences::setString("data", "{\"Currency\":{\"seed\":1,\"fruit\":[]}}");
    // Reset drops the record in memory, so InitDB has to read the stores again as a new start
    // does.
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetSeed(), 12);
    EXPECT_FALSE(engine::Preferences::hasKey("data"));

    // An unreadable older value is kept for recovery in the database.
    exec("DELETE FROM GameValue");
    // With the table empty the preference value counts again. It can't be read, so it goes to
    // data.corrupt and a new record with 50 seeds begins.
    engine::Preferences::setString("data", "{broken");
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetSeed(), 50);
    EXPECT_EQ(storedRow("data.corrupt"), "{broken");
    EXPECT_FALSE(engine::Preferences::hasKey("data"));
}

// Sums stop at the cap and at zero instead of wrapping: 2,147,483,600 plus
// a reward of 500 once stored a negative count.
TEST_F(GameValueTest, FruitAndSeedArithmeticSaturates) {
    DBManager::InitDB();
    Data_Plot::orchard_id = 0;
    DBManager::SetFruit(0, 2147483600);
    EXPECT_EQ(DBManager::GetFruit(0), Data_Currency::kMax);
    EXPECT_EQ(DBManager::IncreaseFruit(500), Data_Currency::kMax);
    EXPECT_EQ(DBManager::IncreaseFruit(std::numeric_limits<int32_t>::min()), 0);
    EXPECT_EQ(DBManager::IncreaseSeed(std::numeric_limits<int32_t>::max()), Data_Currency::kMax);
    EXPECT_EQ(DBManager::IncreaseSeed(std::numeric_limits<int32_t>::max()), Data_Currency::kMax);
}

TEST_F(GameValueTest, EncipheredValuesRoundTrip) {
    // Set before InitDB, so that the new record is already written enciphered. The 50 seeds of a
    // new record plus 5 must come back as 55.
    DBManager::encrypt = true;
    DBManager::InitDB();
    DBManager::IncreaseSeed(5);
    const std::string stored = storedRow("data");
    EXPECT_EQ(stored.find("Currency"), std::string::npos);
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetSeed(), 55);
}

TEST_F(GameValueTest, SeedAndFruitOperations) {
    DBManager::InitDB();
    int events = 0;
    const int listener = DBManager::AddUpdatedDataListener([&] { ++events; });
    // 50 - 60 would be -10 and stops at 0. This variant tells no listener.
    EXPECT_EQ(DBManager::IncreaseSeedWithoutSave(-60), 0);
    EXPECT_EQ(DBManager::GetSeed(), 0);
    EXPECT_EQ(events, 0);

    engine::Log::Capture cap;
    // Valid ids run from 0 to 14. -1 asks for the current orchard, which is itself -1 here because
    // none is loaded, so it is refused as well.
    EXPECT_EQ(DBManager::GetFruit(15), 0);
    EXPECT_TRUE(cap.contains("[DBManager] Fruit data was requested with an invalid orchard id: 15."));
    EXPECT_EQ(DBManager::GetFruit(-1), 0);
    EXPECT_TRUE(cap.contains("invalid orchard id: -1."));
    // No orchard loaded: the change is refused instead of writing outside the counts.
    EXPECT_EQ(DBManager::IncreaseFruit(5), 0);
    EXPECT_EQ(DBManager::GameValue()->Currency.fruit, std::vector<int32_t>(15, 0));

    DBManager::SetFruit(3, -5);
    EXPECT_EQ(DBManager::GetFruit(3), 0);
    // Taken after the valid SetFruit, which may have raised an event itself; the refused id 20
    // must add none.
    const int before = events;
    DBManager::SetFruit(20, 5);
    EXPECT_EQ(events, before);
    Data_Plot::orchard_id = 3;
    EXPECT_EQ(DBManager::IncreaseFruit(12), 12);
    EXPECT_EQ(DBManager::GetFruit(-1), 12);
    // The listener holds a reference to the local events, so it must go before the test returns; a
    // later event would otherwise write to a dead variable.
    DBManager::RemoveUpdatedDataListener(listener);
}

TEST_F(GameValueTest, FruitBeforeInitIsWarned) {
    engine::Log::Capture cap;
    EXPECT_EQ(DBManager::GetFruit(0), 0);
    EXPECT_TRUE(cap.contains("[DBManager] Fruit data was requested before game data was initialized."));
}

}  // namespace
