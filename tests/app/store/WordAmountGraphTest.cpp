/*
 * Checks how the word amount graph picks its range, builds its points and fills in the time before
 * amounts were recorded. History joins a stored back-fill with the recorded daily amounts;
 * GetGraphData puts the live estimate for today in front and walks back through period ends to the
 * earliest day. The back-fill is computed once and kept in the User table under
 * EstimatedWordAmountDic. Tests about recorded amounts alone therefore store an empty one first,
 * so that none is computed.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/Data_EducationStats.h"
#include "app/core/WordAmountGraphHelper.h"
#include "engine/core/Log.h"

using store_test::StoreTest;
using H = WordAmountGraphHelper;
using R = WordAmountGraphRange;

namespace {

// Today is Tuesday 2026-03-17 in the fixture's clock.
class WordAmountGraphTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Has to come before the first `recorded` call, which saves into this table.
        DataBaseScript::CreateEducationStats();
        writeContent("");
    }
    void recorded(int day, int amount, int orchard = 0) {
        Data_EducationStats e;
        e.date_id = day;
        e.orchard_id = orchard;
        e.word_amount = amount;
        e.Save();
    }
    void sessions(int day, int seeds, int count) {
        // The third column value is the day's seeds and the last parameter its session count. A
        // second call for the same day overwrites the first.
        exec("INSERT OR REPLACE INTO StatsDataRecord VALUES (?, ?, 0, 0, 0, ?, 0, 0, 0)",
             {int64_t{day}, int64_t{seeds}, int64_t{count}});
    }
    // Enough plots and learned words for a current estimate of 3000.
    void currentEstimate3000() {
        // 20 plots are the least that give an estimate. The single word 3000 scores 3000.5, cut to
        // 3000.
        for (int k = 0; k < 20; ++k) exec("INSERT INTO PlotDataRecord VALUES (?, ?, 1, 1, 0, 0, 0, 0, 0)", {int64_t{k}, int64_t{k}});
        exec("INSERT INTO LearningRecord VALUES (3000, 0, 0, 0, 0, 5)");
    }
};

TEST_F(WordAmountGraphTest, RangeByCompletedWeeks) {
    struct Case {
        int start;
        R range;
    };
    // Only full weeks from Monday to Sunday count, and the current one began on 2026-03-16. A
    // start on Monday 03-09 gives one week, on Tuesday 03-10 none. The other pairs sit on the
    // limits: 12 and 13 weeks, 52 and 53, 156 and 157. A start today or in the future gives a
    // single point.
    const Case cases[] = {
        {20260309, R::week_6},  {20260310, R::single}, {20260317, R::single}, {20260401, R::single},
        {20251222, R::week_12}, {20251215, R::month},  {20250317, R::month},  {20250310, R::season},
        {20230320, R::season},  {20230313, R::year},
    };
    for (const Case& c : cases) EXPECT_EQ(H::GetRange(c.start), c.range) << c.start;
    EXPECT_EQ(H::GetRange(std::nullopt), R::single);
    // Quarter ends are counted backwards from today: one step gives the end of 2025, five steps
    // pass a whole year more and give the end of 2024.
    EXPECT_EQ(H::GetPreviousQuarterEnd(engine::DateTime{2026, 3, 17}, 1), (engine::DateTime{2025, 12, 31}));
    EXPECT_EQ(H::GetPreviousQuarterEnd(engine::DateTime{2026, 3, 17}, 5), (engine::DateTime{2024, 12, 31}));
    EXPECT_EQ(H::GetSundayOfWeek(engine::DateTime{2026, 3, 15}), (engine::DateTime{2026, 3, 15}));
    // A Sunday closes its week, so its Monday is six days earlier, not the next day.
    EXPECT_EQ(H::GetMondayOfWeek(engine::DateTime{2026, 3, 15}), (engine::DateTime{2026, 3, 9}));
}

TEST_F(WordAmountGraphTest, NoHistoryNoPointsAndEarliestIsCurrent) {
    exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', '{}')");
    // Starts with another value to show that the call sets the range itself, even when it returns
    // no points.
    WordAmountGraphRange range = R::year;
    EXPECT_TRUE(H::GetGraphData(range).empty());
    EXPECT_EQ(range, R::single);
    currentEstimate3000();
    EXPECT_EQ(H::GetEarliestAndCurrentWordAmount(), std::make_pair(3000, 3000));
}

TEST_F(WordAmountGraphTest, SingleRangeIsOnePointToday) {
    exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', '{}')");
    currentEstimate3000();
    // Yesterday was this week's Monday, so no week is complete yet. The one point carries today's
    // live estimate of 3000, not the recorded 2500.
    recorded(20260316, 2500);
    WordAmountGraphRange range;
    EXPECT_EQ(H::GetGraphData(range), (H::GraphData{{20260317, 3000}}));
    EXPECT_EQ(range, R::single);
}

TEST_F(WordAmountGraphTest, WeeklyPointsWalkBackToTheEarliestDay) {
    exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', '{}')");
    currentEstimate3000();
    recorded(20260201, 0);  // a leading 0 is not history
    recorded(20260208, 1000);  // a Sunday: the weekly point on it is not added
    // Two orchards on one day: the greater amount, 1500, stands for the day.
    recorded(20260220, 1500, 2);
    recorded(20260220, 1400, 3);
    recorded(20260305, 2000);
    WordAmountGraphRange range;
    // Each Sunday takes the latest amount recorded on or before it, so 03-01 still shows the 1500
    // of 02-20 while 03-08 already shows the 2000 of 03-05.
    const auto points = H::GetGraphData(range);
    EXPECT_EQ(range, R::week_6);
    // Sundays after 2026-02-08: 03-15, 03-08, 03-01, 02-22, 02-15; the oldest shows the first amount.
    EXPECT_EQ(points, (H::GraphData{{20260317, 3000}, {20260315, 2000}, {20260308, 2000}, {20260301, 1500},
                                    {20260222, 1500}, {20260215, 1000}}));
    EXPECT_EQ(H::GetEarliestAndCurrentWordAmount(), std::make_pair(1000, 3000));
}

TEST_F(WordAmountGraphTest, BackFillIsComputedOnceAndJoinedBeforeTheRecords) {
    // Seeds reach 20 on 2026-01-05 (a Monday); estimates are recorded from 2026-02-10.
    exec("INSERT INTO LearningRecord VALUES (0, 0, 0, 0, 0, 0), (1, 0, 0, 0, 0, 0), (2, 0, 0, 0, 0, 0)");
    sessions(20260102, 10, 2);
    sessions(20260105, 10, 2);
    sessions(20260120, 0, 4);
    // The first recorded amount is the anchor that the back-fill grows towards. It comes from the
    // records, so it is in the history but not in the stored text.
    recorded(20260210, 1001);
    engine::Log::Capture cap;
    // The seed day itself always gets the first estimate, although 4 of the 8 sessions are already
    // done by then. The Sundays after it follow the share of sessions: 4 of 8 gives 501, 8 of 8
    // gives 1001.
    const H::History history = H::GetConcatedWordAmountData();
    EXPECT_TRUE(cap.contains("Estimated word amount data saved:"));
    // First estimate 1 (1.8 truncated); 8 sessions up to the anchor, so a
    // Sunday after 4 of them gets 1 + 4/8 x (1001 - 1).
    const H::History expected = {{20260105, 1}, {20260111, 501}, {20260118, 501}, {20260125, 1001},
                                 {20260201, 1001}, {20260208, 1001}, {20260210, 1001}};
    EXPECT_EQ(history, expected);
    EXPECT_EQ(userValue("EstimatedWordAmountDic"),
              R"({"20260105":1,"20260111":501,"20260118":501,"20260125":1001,"20260201":1001,"20260208":1001})");
    // Stored, so never recomputed, even when the sessions change.
    sessions(20260106, 0, 100);
    // Drops the first run's messages, so the check below sees only what the second call logs.
    cap.clear();
    EXPECT_EQ(H::GetConcatedWordAmountData(), expected);
    EXPECT_FALSE(cap.contains("saved"));
}

TEST_F(WordAmountGraphTest, EstimatedValuesStayBetweenFirstAndAnchor) {
    exec("INSERT INTO LearningRecord VALUES (5000, 0, 0, 0, 0, 0)");  // first estimate 5000
    recorded(20260210, 3000);  // anchor below the first estimate
    sessions(20260105, 25, 3);
    // All 3 sessions are done, so the plain formula would give the anchor, 3000. The result is
    // held at the first estimate because amounts must not fall below it.
    EXPECT_EQ(H::CalculateEstimatedWordAmount(20260105), 5000);
    exec("DELETE FROM StatsDataRecord");
    // The only sessions come after the anchor day, so the total to divide by is 0 and the first
    // estimate is used.
    sessions(20260301, 25, 3);  // no session up to the anchor
    EXPECT_EQ(H::CalculateEstimatedWordAmount(20260305), 5000);
}

TEST_F(WordAmountGraphTest, BrokenOrEmptyBackFillIsIgnored) {
    recorded(20260216, 900);
    // The second and third texts are valid JSON but not objects with days as keys. They are
    // ignored like the broken one, and the recorded amount is still returned.
    for (const char* stored : {"{bad", "null", "[1,2]", ""}) {
        exec("DELETE FROM User");
        exec("INSERT INTO User VALUES ('EstimatedWordAmountDic', ?)", {std::string(stored)});
        // A new capture for each round keeps one text's messages out of the next check.
        engine::Log::Capture cap;
        EXPECT_EQ(H::GetConcatedWordAmountData(), (H::History{{20260216, 900}})) << stored;
        if (std::string(stored) == "{bad") {
            EXPECT_TRUE(cap.contains("Failed to deserialize estimated word amount data: "));
        }
        if (std::string(stored).empty()) {
            EXPECT_TRUE(cap.contains("already exists, skipping creation."));
        }
    }
}

}  // namespace
