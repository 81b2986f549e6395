/*
 * Checks the numbers behind the rewards without opening a page. The flight and check-in tests
 * compare returned values alone, while the grant tests work on a real store and read it again as a
 * new run would. A grant has to add its fruit and clear its waiting date together, in the database
 * as well as in the GameManager statics. With no orchard loaded it has to refuse and leave the
 * date alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "../store/StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/core/Data_Stats.h"
#include "app/orchard/CheckinRules.h"
#include "app/orchard/FlightRules.h"
#include "app/orchard/RewardGrant.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace {

TEST(Flights, LengthsAndIconShares) {
    EXPECT_FLOAT_EQ(FlightRules::RewardFlightLength(1500), 1.75f);
    EXPECT_FLOAT_EQ(FlightRules::SeedFlightLength(800), 1.5f);
    EXPECT_FLOAT_EQ(FlightRules::HarvestFlightLength(750), 0.5f + 0.6f + 0.5f);
    // Five icons share a reward equally and the remainder is dropped: 500 / 5 = 100 and 12 / 5 =
    // 2.
    EXPECT_EQ(FlightRules::RewardPortion(500), 100);
    EXPECT_EQ(FlightRules::RewardPortion(12), 2);  // shows 10; the counter's redraw shows the 12 stored
    struct Case {
        int amount;
        std::array<int, 5> shares;
    };
    // Here the last icon carries the remainder: 12 gives four shares of 2 and a last one of 12 - 8
    // = 4. For 3 the even share is 0, so the last icon carries everything.
    const Case cases[] = {{12, {2, 2, 2, 2, 4}}, {10, {2, 2, 2, 2, 2}}, {3, {0, 0, 0, 0, 3}}, {0, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const auto s = FlightRules::HarvestPortions(c.amount);
        EXPECT_EQ(s, c.shares) << c.amount;
        EXPECT_EQ(std::accumulate(s.begin(), s.end(), 0), c.amount) << c.amount;
    }
}

TEST(Checkin, SlotsOfTheSevenDayCycle) {
    using M = CheckinRules::Marker;
    struct Case {
        const char* name;
        bool today;
        int streak;
        int ready, firstDay, ticked;
        M marker;
        bool treasure;
    };
    // The slot is (streak - 1) % 7 and the first day shown is the streak minus that slot. Streak
    // 14 gives slot 13 % 7 = 6 and first day 14 - 6 = 8; streak 8 gives slot 0 and first day 8.
    const Case cases[] = {
        {"day 6 studied", true, 6, 5, 1, 5, M::Today, false},
        {"day 7: treasure with the light", true, 7, 6, 1, 6, M::TodayLight, true},
        {"day 8 starts a new cycle", true, 8, 0, 8, 0, M::Today, false},
        {"day 14 is day 7 again", true, 14, 6, 8, 6, M::TodayLight, true},
        {"yesterday's reward before studying today", false, 3, 2, 1, 2, M::Yesterday, false},
        {"a streak read as 0 counts as 1", true, 0, 0, 1, 0, M::Today, false},
    };
    for (const Case& c : cases) {
        const auto s = CheckinRules::Compute(c.today, c.streak);
        EXPECT_EQ(s.readyIndex, c.ready) << c.name;
        EXPECT_EQ(s.dayNumbers[0], c.firstDay) << c.name;
        EXPECT_EQ(s.dayNumbers[6], c.firstDay + 6) << c.name;
        EXPECT_EQ(std::count(s.ticked.begin(), s.ticked.end(), true), c.ticked) << c.name;
        EXPECT_EQ(s.marker, c.marker) << c.name;
        EXPECT_EQ(s.treasure, c.treasure) << c.name;
    }
}

TEST(Checkin, SummaryAndTreasure) {
    Data_Stats a, b;
    a.seed_count = 2;
    a.water_count = 1;
    a.review_count = 3;
    b.seed_count = 1;
    b.water_count = 4;
    const std::vector<std::pair<int, Data_Stats>> rows = {{20260317, a}, {20260316, b}};
    // The pair matches ten times the seed counts, (2 + 1) * 10 = 30, and ten times the water and
    // review counts together, (1 + 4 + 3) * 10 = 80.
    EXPECT_EQ(CheckinRules::Summary(rows), (std::pair<int64_t, int64_t>{30, 80}));
    EXPECT_EQ(CheckinRules::Summary({}), (std::pair<int64_t, int64_t>{0, 0}));
    // The order changes from call to call, so only the contents are compared. Sorting before the
    // comparison relies on kTreasure being in ascending order.
    for (int round = 0; round < 5; ++round) {
        auto t = CheckinRules::ShuffledTreasure();
        EXPECT_EQ(std::accumulate(t.begin(), t.end(), 0), 2250);
        std::sort(t.begin(), t.end());
        EXPECT_EQ(t, CheckinRules::kTreasure);
    }
}

class RewardGrantTest : public store_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::Reset();
        DBManager::InitDB();
        // Grants go to the orchard loaded here, and storedFruit() reads the same one.
        Data_Plot::orchard_id = 2;
    }
    void TearDown() override {
        DBManager::Reset();
        Data_Plot::orchard_id = -1;
        // These statics outlive the test, so a date left in them would look like a waiting reward
        // to the next one.
        GameManager::loginRewardDate.clear();
        GameManager::reclaimRewardDate.clear();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // What the next run reads back.
    int storedFruit() {
        // Dropping the state in memory and loading it again makes the number come from the
        // database. It also leaves DBManager ready for the next case.
        DBManager::Reset();
        DBManager::InitDB();
        return DBManager::GetFruit(2);
    }
};

TEST_F(RewardGrantTest, StoredTheMomentItIsGranted) {
    struct Case {
        const char* name;
        bool (*grant)();
        const char* key;
        int fruit;
    };
    const Case cases[] = {
        {"check-in day", &RewardGrant::CheckinDay, "loginRewardDate", 10},
        {"treasure box", [] { return RewardGrant::CheckinTreasure(350); }, "loginRewardDate", 350},
        {"first sowing", &RewardGrant::FirstSowing, "reclaimRewardDate", 500},
    };
    for (const Case& c : cases) {
        // Starting from 5 shows that a grant adds to the stored fruit instead of replacing it: the
        // treasure case ends at 355.
        DBManager::SetFruit(2, 5);
        DBManager::Save();
        // The date is put in the table and in the statics, so the checks below can see both being
        // cleared.
        exec("INSERT OR REPLACE INTO User (key, value) VALUES (?, '2026/03/17')", {std::string(c.key)});
        GameManager::loginRewardDate = GameManager::reclaimRewardDate = "2026/03/17";
        EXPECT_TRUE(c.grant()) << c.name;
        // Read back as a restart would, with no flight having landed.
        EXPECT_EQ(storedFruit(), 5 + c.fruit) << c.name;
        EXPECT_EQ(userValue(c.key), "") << c.name;
        const std::string& date =
            std::string(c.key) == "loginRewardDate" ? GameManager::loginRewardDate : GameManager::reclaimRewardDate;
        EXPECT_EQ(date, "") << c.name;
    }
}

TEST_F(RewardGrantTest, NoOrchardKeepsTheRewardWaiting) {
    Data_Plot::orchard_id = -1;
    GameManager::reclaimRewardDate = "2026/03/17";
    // The capture has to exist before the call, or the message would be missed.
    engine::Log::Capture cap;
    EXPECT_FALSE(RewardGrant::FirstSowing());
    EXPECT_TRUE(cap.contains("stays waiting"));
    EXPECT_EQ(GameManager::reclaimRewardDate, "2026/03/17");
}

}  // namespace
