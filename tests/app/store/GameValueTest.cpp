#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

using store_test::StoreTest;

namespace {

class GameValueTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::Reset();
    }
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
    EXPECT_EQ(engine::Preferences::getString("data"),
              "{\"Currency\":{\"seed\":50,\"fruit\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}");
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetGUID(), id);
}

TEST_F(GameValueTest, StoredCurrencyIsRepaired) {
    struct Case {
        const char* stored;
        int seed;
        std::vector<int32_t> fruit;
    };
    const Case cases[] = {
        {"{\"Currency\":{\"seed\":-3,\"fruit\":[1,2,3,4,5,6,7,8,9,10]}}", 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0}},
        {"{\"Currency\":{\"seed\":7,\"fruit\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}}", 7,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"{\"Currency\":{\"seed\":9,\"fruit\":[-1,0,0,0,0,0,0,0,0,0,0,0,0,0,4]}}", 9,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        engine::Preferences::setString("data", c.stored);
        DBManager::InitDB();
        EXPECT_EQ(DBManager::GetSeed(), c.seed) << c.stored;
        EXPECT_EQ(DBManager::GameValue()->Currency.fruit, c.fruit) << c.stored;
    }
}

TEST_F(GameValueTest, CorruptDataIsKeptAsideAndTheStartGoesOn) {
    for (const char* bad : {"{not json", "{\"Currency\":{\"seed\":\"many\"}}", "[1,2]"}) {
        engine::Preferences::setString("data", bad);
        engine::Log::Capture cap;
        DBManager::InitDB();
        EXPECT_TRUE(cap.contains("[DBManager] Stored game data is unreadable")) << bad;
        EXPECT_FALSE(cap.contains(bad));
        EXPECT_EQ(engine::Preferences::getString("data.corrupt"), bad);
        EXPECT_EQ(DBManager::GetSeed(), 50);
    }
}

TEST_F(GameValueTest, EncipheredValuesRoundTrip) {
    DBManager::encrypt = true;
    DBManager::InitDB();
    DBManager::IncreaseSeed(5);
    const std::string stored = engine::Preferences::getString("data");
    EXPECT_EQ(stored.find("Currency"), std::string::npos);
    DBManager::Reset();
    DBManager::InitDB();
    EXPECT_EQ(DBManager::GetSeed(), 55);
}

TEST_F(GameValueTest, SeedAndFruitOperations) {
    DBManager::InitDB();
    int events = 0;
    const int listener = DBManager::AddUpdatedDataListener([&] { ++events; });
    EXPECT_EQ(DBManager::IncreaseSeedWithoutSave(-60), 0);
    EXPECT_EQ(DBManager::GetSeed(), -10);
    EXPECT_EQ(events, 0);

    engine::Log::Capture cap;
    EXPECT_EQ(DBManager::GetFruit(15), 0);
    EXPECT_TRUE(cap.contains("[DBManager] Fruit data was requested with an invalid orchard id: 15."));
    EXPECT_EQ(DBManager::GetFruit(-1), 0);
    EXPECT_TRUE(cap.contains("invalid orchard id: -1."));
    // No orchard loaded: the change is refused instead of writing outside the counts.
    EXPECT_EQ(DBManager::IncreaseFruit(5), 0);
    EXPECT_EQ(DBManager::GameValue()->Currency.fruit, std::vector<int32_t>(15, 0));

    DBManager::SetFruit(3, -5);
    EXPECT_EQ(DBManager::GetFruit(3), 0);
    const int before = events;
    DBManager::SetFruit(20, 5);
    EXPECT_EQ(events, before);
    Data_Plot::orchard_id = 3;
    EXPECT_EQ(DBManager::IncreaseFruit(12), 12);
    EXPECT_EQ(DBManager::GetFruit(-1), 12);
    DBManager::RemoveUpdatedDataListener(listener);
}

TEST_F(GameValueTest, FruitBeforeInitIsWarned) {
    engine::Log::Capture cap;
    EXPECT_EQ(DBManager::GetFruit(0), 0);
    EXPECT_TRUE(cap.contains("[DBManager] Fruit data was requested before game data was initialized."));
}

}  // namespace
