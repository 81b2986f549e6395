/*
 * Checks the daily counters, their storage and backup mirror, and the word amount estimates built
 * from plots and learning rows. Records are filled by their Add methods or by raw SQL, saved, and
 * read back through DataBaseScript. An estimate gives each word its band times 1000 plus a running
 * sum of grades inside that band, then averages the highest 500 scores and caps the result at
 * 10000. Fewer than 20 counted plots give 0, so the estimate tests plant 20 first.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/Data_EducationStats.h"
#include "app/core/Data_Plot.h"
#include "app/core/Data_Stats.h"
#include "engine/core/Log.h"

using store_test::StoreTest;

namespace {

class StatisticsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The education table is not part of the user template and must be created before a record
        // is saved. The empty content call creates the mapping table that the estimates look up.
        DataBaseScript::CreateEducationStats();
        writeContent("");
    }
    // `count` plot rows from `firstKey`, of the given status.
    void plots(int firstKey, int count, int status = 1) {
        for (int k = firstKey; k < firstKey + count; ++k)
            exec("INSERT INTO PlotDataRecord VALUES (?, ?, ?, 1, 0, 0, 0, 0, 0)",
                 {int64_t{k}, int64_t{k % 100}, int64_t{status}});
    }
    // Replacing lets a test change the same word again. A nonzero time marks the word as learned;
    // time 0 leaves it to the first estimate.
    void learned(int id, int correct = 0, int incorrect = 0, int64_t time = 100) {
        exec("INSERT OR REPLACE INTO LearningRecord VALUES (?, 0, ?, ?, 0, ?)",
             {int64_t{id}, int64_t{correct}, int64_t{incorrect}, time});
    }
    int estimate() {
        int n = 0;
        return DataBaseScript::SelectAllWordLevelRecord(n);
    }
};

TEST_F(StatisticsTest, CounterArithmetic) {
    Data_Stats s = Data_Stats::ForToday();
    EXPECT_EQ(s.date_id, 20260317);
    s.Add_seed_plot();
    EXPECT_EQ(s.seed_count, 1);
    EXPECT_EQ(s.session_num, 1);
    EXPECT_EQ(s.correct_num, 0);
    // Each watering or review covers ten words, and the two arguments are taken off to get the
    // correct ones: 10 - 2 - 1 = 7, then 10 - 0 - 0 = 10, together 17. Seeding counts as a session
    // but adds no correct words, and a blue plot adds no session.
    s.Add_water_plot(2, 1);
    s.Add_review_plot(0, 0);
    s.Add_blue_plot();
    EXPECT_EQ(s.Row(), (std::array<int32_t, 9>{20260317, 1, 1, 1, 1, 3, 17, 2, 1}));
    EXPECT_EQ(hooks->events, std::vector<std::string>{"seed"});
    Data_EducationStats e = Data_EducationStats::ForToday(4);
    // Only Data_Stats reports the seed event. Both records are updated for the same action, so a
    // report from this one too would count it twice.
    e.Add_seed_plot();
    e.Add_water_plot(2, 1);
    EXPECT_EQ(e.correct_num, 7);
    EXPECT_EQ(hooks->events.size(), 1u);
}

TEST_F(StatisticsTest, RowsSaveLoadAndMirrorOnce) {
    login();
    Data_Stats s = Data_Stats::ForToday();
    s.Add_seed_plot();
    s.Save();
    s.Add_seed_plot();
    s.Save();
    Data_EducationStats a = Data_EducationStats::ForToday(1), b = Data_EducationStats::ForToday(2);
    a.Add_seed_plot();
    // Saving the same day and orchard twice keeps one mirrored entry, while orchard 2 gets its
    // own.
    a.Save();
    a.Save();
    b.Save();
    EXPECT_EQ(GameManager::RT_Data_Backup.StatsDataRecord.size(), 9u);
    EXPECT_EQ(GameManager::RT_Data_Backup.StatsDataRecord[1], 2);
    EXPECT_EQ(GameManager::RT_Data_Backup.educationStats.size(), 2u);

    Data_Stats loaded;
    loaded.date_id = 20260317;
    DataBaseScript::SelectStatsDataRecord(loaded);
    EXPECT_EQ(loaded, s);
    Data_EducationStats missing;
    missing.date_id = 20260317;
    missing.orchard_id = 9;
    // When no row matches the date and orchard, the record is left as the caller filled it, so the
    // 5 must survive.
    missing.seed_count = 5;
    DataBaseScript::SelectEducationStats(missing);
    EXPECT_EQ(missing.seed_count, 5);
    Data_EducationStats one;
    one.date_id = 20260317;
    one.orchard_id = 1;
    DataBaseScript::SelectEducationStats(one);
    EXPECT_EQ(one, a);
}

TEST_F(StatisticsTest, SnapshotCountsTheLoadedPlots) {
    Data_EducationStats e;
    e.plot_green_count = 9;
    e.SnapShotPlotState();
    EXPECT_EQ(e.plot_green_count, 9);  // no orchard loaded
    // New records start with status 0, so three changed plots leave 97 brown ones.
    hooks->plots.resize(100);
    hooks->plots[0].status = 3;
    hooks->plots[1].status = 2;
    hooks->plots[2].status = 1;
    e.SnapShotPlotState();
    EXPECT_EQ(std::vector<int>({e.plot_brown_count, e.plot_green_count, e.plot_yellow_count, e.plot_blue_count}),
              std::vector<int>({97, 1, 1, 1}));
}

TEST_F(StatisticsTest, EstimateWorkedExamples) {
    plots(0, 19);
    learned(3000);
    int n = 0;
    // 19 plots are one short of the minimum. The estimate is 0, but the plot count is still handed
    // back through the reference.
    EXPECT_EQ(DataBaseScript::SelectAllWordLevelRecord(n), 0);
    EXPECT_EQ(n, 19);
    plots(1300, 30);  // slang and idiom plots do not count
    EXPECT_EQ(estimate(), 0);
    // The twentieth counted plot unlocks the estimate. Word 3000 has no answers and no evergreen
    // plot, so its grade is 0.5, and the fraction is cut off.
    plots(100, 1);
    EXPECT_EQ(estimate(), 3000);  // 3000.5

    exec("DELETE FROM LearningRecord");
    plots(990, 1, 3);  // evergreen plot 990 holds ids 9900..9909
    for (int id : {9900, 9901, 9902}) learned(id);
    EXPECT_EQ(estimate(), 9002);  // mean of 9001.333, 9002.666, 9003.999
}

TEST_F(StatisticsTest, EstimateMeansTheTopFiveHundredAndCaps) {
    plots(0, 20);
    struct Case {
        int count, band;
        bool evergreen;
        int expected;
    };
    // Plain words add 0.5 each: 300 of them average 150.5 x 0.5 = 75. Evergreen words add 4/3: of
    // 600, ranks 101 to 600 average 350.5 x 4/3 = 467 above 9000. Of 1000, ranks 501 to 1000 would
    // reach 10000.67, which is capped.
    const Case cases[] = {{300, 0, false, 75}, {600, 9, true, 9467}, {1000, 9, true, 10000}};
    for (const Case& c : cases) {
        exec("DELETE FROM LearningRecord");
        // Removes the evergreen plots of the previous case, whose keys start at 900. The 20 base
        // plots stay, or the estimate would fall to 0.
        exec("DELETE FROM PlotDataRecord WHERE db_id >= 900");
        for (int i = 0; i < c.count; ++i) {
            const int id = c.band * 1000 + i;
            learned(id);
            if (c.evergreen && i % 10 == 0) plots(id / 10, 1, 3);
        }
        EXPECT_EQ(estimate(), c.expected) << c.count;
    }
}

TEST_F(StatisticsTest, TestPreparationWordsMapOrAreSkipped) {
    plots(0, 20);
    writeContent("INSERT INTO MappingTable VALUES (10001, 2005, 0), (10002, -1, 4), (10003, -1, 12)");
    learned(2005, 0, 1);   // grade 0
    // Word 10001 maps to 2005, so both rows are one word and the better grade counts. Scored as
    // two words, the mean would fall to about 2667.
    learned(10001, 3, 1);  // grade 1, same word
    learned(10002);        // band 4
    learned(10004);        // no mapping
    learned(10003);        // band outside 0..9
    engine::Log::Capture cap;
    // Scores: 2000 + 0.9 (the greater grade), 4000 + 0.5.
    EXPECT_EQ(estimate(), 3000);
    EXPECT_TRUE(cap.contains("Error key:10004"));
    EXPECT_TRUE(cap.contains("Error key:10003"));
}

TEST_F(StatisticsTest, FirstEstimateSeedDayAndHistory) {
    writeContent("INSERT INTO MappingTable VALUES (10001, 1005, 0), (10002, -1, 3)");
    // Words with time 0 carry a grade of 0.9 in the first estimate: running sums 0.9, 1.8 and 2.7
    // average 1.8. There is no minimum number of plots here.
    for (int id : {0, 1, 2}) learned(id, 0, 0, 0);
    EXPECT_DOUBLE_EQ(DataBaseScript::GetEstimatedFirstWordAmount(), 1.8);
    learned(10001, 0, 0, 0);  // band 1
    learned(10002, 0, 0, 0);  // band 3
    EXPECT_NEAR(DataBaseScript::GetEstimatedFirstWordAmount(), (5.4 + 1000.9 + 3000.9) / 5, 1e-9);

    EXPECT_EQ(DataBaseScript::GetDateIdWhenSeedCountReaches20(), -1);
    // 5 + 10 seeds stop at 15. The third day brings the total to exactly 20, which is enough, and
    // its date is returned.
    exec("INSERT INTO StatsDataRecord VALUES (20260101, 5, 0, 0, 0, 1, 0, 0, 0), (20260102, 10, 0, 0, 0, 2, 0, 0, 0)");
    EXPECT_EQ(DataBaseScript::GetDateIdWhenSeedCountReaches20(), -1);
    exec("INSERT INTO StatsDataRecord VALUES (20260103, 5, 0, 0, 0, 3, 0, 0, 0)");
    EXPECT_EQ(DataBaseScript::GetDateIdWhenSeedCountReaches20(), 20260103);
    std::vector<std::pair<int, int>> sessions;
    DataBaseScript::SelectAllSession(sessions);
    EXPECT_EQ(sessions, (std::vector<std::pair<int, int>>{{20260101, 1}, {20260102, 2}, {20260103, 3}}));
    std::vector<std::pair<int, Data_Stats>> days;
    // With a limit the newest days come first, while the session list above runs from oldest to
    // newest.
    DataBaseScript::SelectStatsDataRecord(days, 2);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].first, 20260103);

    std::vector<std::pair<int, int>> amounts;
    DataBaseScript::SelectAllWordAmountRecord(amounts);
    EXPECT_TRUE(amounts.empty());
    auto row = [&](int day, int orchard, int amount) {
        Data_EducationStats e;
        e.date_id = day;
        e.orchard_id = orchard;
        e.word_amount = amount;
        e.Save();
    };
    // Zeros before the first real amount are dropped, but a later zero stays. A day with several
    // orchards keeps its greatest amount, and the list starts with the newest day.
    row(20260101, 0, 0);
    row(20260102, 0, 300);
    row(20260102, 3, 320);
    row(20260104, 1, 0);
    DataBaseScript::SelectAllWordAmountRecord(amounts);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int>>{{20260104, 0}, {20260102, 320}}));
}

TEST_F(StatisticsTest, WordAmountIsTheCurrentEstimate) {
    plots(0, 20);
    learned(3000);
    Data_EducationStats e = Data_EducationStats::ForToday(3);
    e.SetWordAmount();
    EXPECT_EQ(e.word_amount, 3000);
    learned(14000);
    learned(9005, 0, 0, 0);
    EXPECT_EQ(DataBaseScript::CalculateWordPSM(), 1);  // 0.5 + 0.5
}

}  // namespace
