/*
 * Checks the daily reward of the turtles' games at its lowest level, without any window. Each test
 * saves a turtle, calls ActivityReward::Grant and reads fruit and stamp back from the database, so
 * a change made only in memory would not pass. Offered decides from the turtle's play_timestamp
 * and the manual clock, while Grant pays into whichever orchard Data_Plot::orchard_id names at
 * that moment. That id is shared static state, so it has to be set before a grant and cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "app/pets/ActivityReward.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "tests/app/store/StoreFixture.h"

namespace {

class ActivityRewardTest : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
        // A fixed seed makes the shuffles repeat from run to run, so the test that waits for every
        // order cannot fail by chance.
        engine::Random::seed(7);
    }
    void TearDown() override {
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // Saves the turtle at once, because Grant's effect is looked up later by db_id. The play stamp
    // starts at 0, so its first reward is open.
    Data_Pet pet(int orchard, int petId) {
        Data_Pet p(orchard * 100 + petId, 24, now(), 0, 0, "", 0);
        p.Save();
        return p;
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    int64_t storedStamp(int orchard, int dbId) {
        std::vector<Data_Pet> rows;
        DataBaseScript::SelectPetDataRecord(orchard, rows);
        for (const Data_Pet& r : rows)
            if (r.db_id == dbId) return r.play_timestamp;
        return -1;
    }
};

TEST_F(ActivityRewardTest, PaysOncePerTurtleAndLocalDay) {
    Data_Pet rps = pet(2, Data_Pet::Pet_RPS);
    Data_Pet idiom = pet(2, Data_Pet::Pet_Idiom);
    DBManager::SetFruit(2, 10);
    ASSERT_TRUE(ActivityReward::Offered(rps));
    // The balance runs 10 + 50 = 60, then 25 from the other turtle makes 85, and 100 on the next
    // day makes 185.
    ASSERT_TRUE(ActivityReward::Grant(rps, 50));
    // The fruit and the stamp are stored together.
    EXPECT_EQ(DBManager::GetFruit(2), 60);
    EXPECT_EQ(storedStamp(2, rps.db_id), now());

    // A second win of the same turtle that day pays nothing.
    EXPECT_FALSE(ActivityReward::Offered(rps));
    EXPECT_FALSE(ActivityReward::Grant(rps, 100));
    EXPECT_EQ(DBManager::GetFruit(2), 60);

    // Another turtle that day still pays.
    EXPECT_TRUE(ActivityReward::Grant(idiom, 25));
    EXPECT_EQ(DBManager::GetFruit(2), 85);

    // The day is the learner's local one (eight hours ahead of UTC here):
    // one second before local midnight still today, just after it a new day.
    const int64_t offset = 8 * 3600;
    // Shifts to local time, counts whole days, steps to the next one and shifts back. For now =
    // 1000000: 1028800 / 86400 gives 11, and 12 * 86400 - 28800 = 1008000.
    const int64_t localMidnight = ((now() + offset) / 86400 + 1) * 86400 - offset;
    clock->setUnixSeconds(static_cast<double>(localMidnight - 1));
    EXPECT_FALSE(ActivityReward::Offered(rps));
    clock->setUnixSeconds(static_cast<double>(localMidnight + 1));
    EXPECT_TRUE(ActivityReward::Offered(rps));
    EXPECT_TRUE(ActivityReward::Grant(rps, 100));
    EXPECT_EQ(DBManager::GetFruit(2), 185);
}

TEST_F(ActivityRewardTest, TheFruitGoesToTheCurrentOrchard) {
    DBManager::SetFruit(2, 0);
    DBManager::SetFruit(5, 0);
    Data_Pet rps = pet(2, Data_Pet::Pet_RPS);
    // The turtle's own number belongs to orchard 2, so this separates the orchard being visited
    // from the one the turtle comes from.
    Data_Plot::orchard_id = 5;
    ASSERT_TRUE(ActivityReward::Grant(rps, 25));
    EXPECT_EQ(DBManager::GetFruit(5), 25);
    EXPECT_EQ(DBManager::GetFruit(2), 0);
}

TEST_F(ActivityRewardTest, RefusedGrantsStoreNothing) {
    DBManager::SetFruit(2, 40);
    Data_Pet rps = pet(2, Data_Pet::Pet_RPS);
    struct Case {
        const char* what;
        int amount;
        int orchard;
    };
    for (const Case& c : {Case{"no box holds it", 1000, 2}, Case{"negative", -25, 2}, Case{"no orchard", 50, -1}}) {
        // The orchard is changed only around the grant. All cases share one turtle and one
        // balance, so anything a refused grant stored would also upset the cases after it.
        Data_Plot::orchard_id = c.orchard;
        EXPECT_FALSE(ActivityReward::Grant(rps, c.amount)) << c.what;
        Data_Plot::orchard_id = 2;
        EXPECT_EQ(DBManager::GetFruit(2), 40) << c.what;
        EXPECT_EQ(storedStamp(2, rps.db_id), 0) << c.what;
        EXPECT_EQ(rps.play_timestamp, 0) << c.what;
    }
}

// The disk refuses the pet's row: neither the fruit nor the stamp is kept,
// and the reward stays offered for another try.
TEST_F(ActivityRewardTest, AStoreThatRefusesThePickKeepsTheRewardOffered) {
    DBManager::SetFruit(2, 40);
    Data_Pet rps = pet(2, Data_Pet::Pet_RPS);
    // The trigger must come after the turtle is saved, or that first insert would be refused too.
    // It makes the write of the stamp fail, and the fruit has to be undone along with it.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON PetDataRecord BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(ActivityReward::Grant(rps, 50));
    EXPECT_EQ(DBManager::GetFruit(2), 40);
    // The stamp in memory must be back at 0 as well, since Offered reads this record.
    EXPECT_EQ(rps.play_timestamp, 0);
    EXPECT_EQ(storedStamp(2, rps.db_id), 0);
    EXPECT_TRUE(ActivityReward::Offered(rps));
}

TEST_F(ActivityRewardTest, EveryOrderOfTheThreeAmountsOccurs) {
    std::set<std::array<int, 3>> seen;
    for (int i = 0; i < 400; ++i) {
        auto nums = ActivityReward::Shuffled();
        auto sorted = nums;
        std::sort(sorted.begin(), sorted.end());
        // Comparing a sorted copy works because kAmounts is itself in ascending order.
        ASSERT_EQ(sorted, ActivityReward::kAmounts);  // each amount under exactly one box
        seen.insert(nums);
    }
    // Three different amounts have 3 * 2 * 1 = 6 orders, and 400 draws leave ample room for each
    // to turn up.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
