/*
 * Exercises the queries that read, repair, count, save and delete plot rows in a SQLite user
 * database. The tests seed raw rows through the helpers, call DataBaseScript, and check the
 * returned flags, the `plots` array or the counts. A plot's key is its orchard times 100 plus its
 * place, and ten word ids belong to each key, so plot 303 is judged by words 3030 to 3039. The
 * static orchard id must be set before a load, because the records derive their keys from it.
 */
#include <gtest/gtest.h>

#include <array>

#include "StoreFixture.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/Data_Plot.h"
#include "engine/core/Log.h"

using store_test::StoreTest;

namespace {

class PlotQueryTest : public StoreTest {
protected:
    std::array<Data_Plot, 100> plots;
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }

    // The orchard id goes first, since SetData computes db_id from it: orchard 3, plot 42 gives
    // 342. Resetting all 100 records gives plots without a stored row a known empty state.
    DataBaseScript::PlotLoadResult load(int orchard) {
        Data_Plot::orchard_id = orchard;
        for (int i = 0; i < 100; ++i) plots[static_cast<size_t>(i)].SetData(i, 0, 0, 0, 0, 0, 0, 0);
        return DataBaseScript::SelectPlotDataRecord(orchard, plots);
    }
    void storePlot(int dbId, int status, int level, int64_t water, int64_t fruit = 0) {
        exec("INSERT INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)",
             {int64_t{dbId}, int64_t{dbId % 100}, int64_t{status}, int64_t{level}, water, fruit});
    }
    void learned(int id, int64_t time) {
        exec("INSERT INTO LearningRecord VALUES (?, 0, 1, 0, 0, ?)", {int64_t{id}, time});
    }
    void TearDown() override {
        // The orchard id is static and would outlive the fixture, so it is put back before the
        // next test runs.
        Data_Plot::orchard_id = -1;
        StoreTest::TearDown();
    }
};

TEST_F(PlotQueryTest, EmptyOrchardKeepsResetRecords) {
    const auto r = load(3);
    EXPECT_FALSE(r.hasPlotData);
    EXPECT_FALSE(r.hasAdjustData);
    EXPECT_EQ(plots[42].status, 0);
    EXPECT_EQ(plots[42].db_id, 342);
}

TEST_F(PlotQueryTest, LoadRepairsDamagedRows) {
    const int64_t n = now();
    // The manual clock does not advance during the test, so the loader's current time equals n and
    // repaired deadlines can be compared exactly.
    const int64_t t = n - 500000, u = n - 400000;
    storePlot(301, 1, 9, n + 1000);  // level past the top: evergreen
    storePlot(302, 3, 8, n - 10);    // clamped only
    storePlot(303, 2, 3, 0);         // dry without deadline: from its words
    storePlot(304, 3, 7, 0);         // evergreen whose words were only starred
    storePlot(305, 2, 1, 0);         // dry without learning rows
    storePlot(306, 2, 6, 0);         // rebuilt deadline in the future
    // Three words at t outvote two at u, and level 3 adds 169200 seconds. The resulting deadline
    // is already past, so it is kept as it is.
    for (int id : {3030, 3031, 3032}) learned(id, t);
    for (int id : {3033, 3034}) learned(id, u);
    for (int id : {3040, 3041}) learned(id, 0);
    learned(3042, u);
    learned(3060, n - 100);
    // Ties: the first time met in word order wins.
    storePlot(307, 2, 2, 0);
    // Both times occur twice. u is met first, at word 3070, so it wins although t is earlier, and
    // level 2 adds 82800 seconds.
    for (int id : {3070, 3071}) learned(id, u);
    for (int id : {3072, 3073}) learned(id, t);

    const auto r = load(3);
    EXPECT_TRUE(r.hasPlotData);
    EXPECT_TRUE(r.hasAdjustData);
    EXPECT_EQ(plots[1].status, 3);
    EXPECT_EQ(plots[1].level, 7);
    EXPECT_EQ(plots[1].next_fruit_timestamp, n - 86400);
    EXPECT_EQ(plots[1].next_water_timestamp, n);  // its words have no rows
    EXPECT_EQ(plots[2].level, 7);
    EXPECT_EQ(plots[2].next_water_timestamp, n - 10);
    EXPECT_EQ(plots[3].next_water_timestamp, t + 169200);
    EXPECT_EQ(plots[4].next_water_timestamp, n);  // most common time 0 is before 2020
    EXPECT_EQ(plots[5].next_water_timestamp, n);
    EXPECT_EQ(plots[6].next_water_timestamp, n);  // n - 100 + 1206000 is in the future
    EXPECT_EQ(plots[7].next_water_timestamp, u + 82800);
}

TEST_F(PlotQueryTest, ClampedEvergreenWithDeadlineNeedsNoRepair) {
    // The level drops from 8 to 7 in memory, but a clamp alone does not set hasAdjustData as long
    // as the stored deadline is usable.
    storePlot(302, 3, 8, now() - 10);
    const auto r = load(3);
    EXPECT_TRUE(r.hasPlotData);
    EXPECT_FALSE(r.hasAdjustData);
}

TEST_F(PlotQueryTest, RowOutsideTheOrchardGridIsSkipped) {
    // Key 350 belongs to orchard 3, but plot_id 150 would index past the 100 records. The row is
    // dropped without ending the load, so row 351 still arrives.
    exec("INSERT INTO PlotDataRecord VALUES (350, 150, 1, 1, 5, 0, 0, 0, 0)");
    storePlot(351, 1, 2, now() + 50);
    engine::Log::Capture cap;
    load(3);
    EXPECT_TRUE(cap.contains("plot_id 150 skipped"));
    EXPECT_EQ(plots[51].status, 1);
}

TEST_F(PlotQueryTest, CountsAndMap) {
    const int64_t n = now();
    storePlot(0, 3, 7, n);
    storePlot(1, 1, 1, n);  // overdue at this very second: dry on the map
    storePlot(2, 1, 1, n + 10);
    storePlot(1299, 2, 1, n);
    storePlot(1300, 1, 1, n + 10);
    storePlot(1400, 0, 0, 0);
    std::map<int, std::array<int, 3>> map;
    DataBaseScript::SelectPlotDataForMap(map);
    // The third slot counts dry plots: plot 1 lands there by its deadline, plot 1299 by its stored
    // status.
    EXPECT_EQ(map[0], (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(map[12], (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(map[14], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(map.count(5), 0u);
    // Of the six rows, SelectPlotNum leaves out keys 1300 and 1400, while GetPlotNum counts them
    // all.
    EXPECT_EQ(DataBaseScript::SelectPlotNum(), 4);
    EXPECT_EQ(DataBaseScript::GetPlotNum(), 6);
    EXPECT_EQ(DataBaseScript::SelectPlotNumByOrchard(13), 1);
    int blue, green, yellow;
    // These counts go by stored status, so overdue plot 1 is still green here. With plot 2 that
    // makes 2, as the green row at 1300 is left out.
    DataBaseScript::GetPlotCountsByStatus(blue, green, yellow);
    EXPECT_EQ(std::make_tuple(blue, green, yellow), std::make_tuple(1, 2, 1));
}

TEST_F(PlotQueryTest, BatchSaveIsOneStatementAndDeletesStayInTheirOrchard) {
    load(4);
    for (auto& p : plots) p.status = 1;
    EXPECT_EQ(DataBaseScript::SavePlotDataRecords(plots), 100);
    EXPECT_EQ(DataBaseScript::SelectPlotNumByOrchard(4), 100);
    // Key 501 lies in orchard 5 and must survive the deletion of keys 400 to 499.
    storePlot(501, 1, 1, 5);
    DataBaseScript::DeletePlotDataByOrchard(4);
    EXPECT_EQ(DataBaseScript::GetPlotNum(), 1);

    std::vector<Data_EnglishContent> words;
    for (int i = 0; i < 15000; ++i) {
        words.emplace_back(i, "w");
        // Times cycle through 0, 1 and 2, and 0 means not learned, so 15000 rows give 10000
        // learned ids.
        words.back().learn_time = i % 3;
    }
    EXPECT_EQ(DataBaseScript::SaveLearningRecords(words), 15000);
    std::set<int> learnedIds;
    DataBaseScript::SelectLearnedEnglishContentIds(learnedIds);
    EXPECT_EQ(learnedIds.size(), 10000u);
    // Orchard 0 owns ids 0 to 999. 334 of them have time 0, so 666 learned ids go. The same set is
    // passed again, so the smaller size also shows that the select empties it first.
    DataBaseScript::DeleteLearningRecordsByOrchard(0);
    DataBaseScript::SelectLearnedEnglishContentIds(learnedIds);
    EXPECT_EQ(learnedIds.size(), 10000u - 666u);
}

}  // namespace
