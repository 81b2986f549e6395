/*
 * Plays study sessions and checks what CourseEnd makes of them. A test builds a plot, opens a
 * session for it, plays it with chosen wrong and unsure word positions and passes both to
 * CourseEnd. SaveLearningRecord has to come first: it stores the learning rows, the plot, the
 * statistics and the day mark. ProcessResultText then gives the values of the result page, and End
 * closes the session and sends the notices. Expectations are held against database rows, the
 * static values in GameManager and the calls recorded in learn and core.
 */
#include "LearningFixture.h"

#include <array>

#include "app/core/Data_EducationStats.h"
#include "app/core/Data_Stats.h"
#include "app/settings/SettingsFacade.h"
#include "engine/core/Log.h"

namespace learning_test {
namespace {

using store_test::kStart;
// kStart is 17:00 local time, so 17 hours earlier is the first second of the same day. The review
// test uses it as the border between yesterday and today.
constexpr int64_t kMidnight = kStart - 17 * 3600;

// Watering a dry plot of level 2 with 0..n mistakes: the learning rows, the
// plot's level, deadline and fruit, and the day's statistics.
TEST_F(LearningTest, WateringMovesThePlotByItsMistakes) {
    struct Case {
        // Word positions 0 to 9 in the session's list. No position stands in both sets of a case,
        // so the sum of the two sizes is the number of mistakes.
        std::set<int> wrong, unsure;
        int level;
        // Seconds from kStart to the new deadline. The full wait is 169200 for level 3 and 82800
        // for level 2, so four mistakes give 82800 * 6/10 = 49680 and ten give 82800 / 20 = 4140.
        int64_t wait;
    };
    const Case cases[] = {
        {{}, {}, 3, 169200},
        {{1}, {2}, 3, 135360},                   // two mistakes: 8/10 of the wait
        {{0, 1, 2}, {3}, 2, 49680},              // four: the level stays, wait capped
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 2, 4140},  // ten: 1/20
    };
    // correct, incorrect, unsure per word position, summed over the sessions.
    std::array<std::array<int64_t, 3>, 10> counters{};
    // All rounds share one database: word counters and statistics add up, while the row of plot 5
    // is replaced and shows the latest round.
    for (const auto& c : cases) {
        SCOPED_TRACE("mistakes " + std::to_string(c.wrong.size() + c.unsure.size()));
        Data_Plot p = plot(5, Data_Plot::Yellow, 2, kStart - 100);
        auto s = CourseSession::ForPlot(Constants::LearnType_Water, p.level, p.content_start_id, p.content_end_id);
        ASSERT_EQ(s.questionAnswerList().size(), 10u);
        play(s, c.wrong, c.unsure);
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        ASSERT_TRUE(end.SaveLearningRecord());  // counted once
        end.End();
        EXPECT_EQ(plotRow(5), (std::vector<int64_t>{Data_Plot::Green, c.level, kStart + c.wait, 1}));
        for (int i = 0; i < 10; ++i) {
            const auto row = learningRow(s.questionAnswerList()[static_cast<size_t>(i)].id);
            ASSERT_EQ(row.size(), 5u);
            auto& expect = counters[static_cast<size_t>(i)];
            // A word gets one mark per session, however often it was asked, and wrong is tested
            // before unsure. Position 1 is right in the first round and wrong in the next three,
            // so its counters end at {1, 3, 0}.
            ++expect[c.wrong.contains(i) ? 1 : c.unsure.contains(i) ? 2 : 0];
            EXPECT_EQ(row, (std::vector<int64_t>{0, expect[0], expect[1], expect[2], kStart})) << "word " << i;
        }
    }
    Data_Stats stats = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(stats);
    EXPECT_EQ(stats.water_count, 4);
    EXPECT_EQ(stats.session_num, 4);
    // The terms follow the four rounds in order. Wrong, unsure and right words add up to 14 + 2 +
    // 24 = 40, ten for each session, so the repeated save added nothing.
    EXPECT_EQ(stats.incorrect_num, 0 + 1 + 3 + 10);
    EXPECT_EQ(stats.unsure_num, 0 + 1 + 1 + 0);
    EXPECT_EQ(stats.correct_num, 10 + 8 + 6 + 0);
    Data_EducationStats edu = Data_EducationStats::ForToday(0);
    DataBaseScript::SelectEducationStats(edu);
    EXPECT_EQ(edu.water_count, 4);
    EXPECT_EQ(edu.correct_num, 24);
    EXPECT_EQ(learn->changes.back(), std::make_tuple(5, int{Data_Plot::Yellow}, int{Data_Plot::Green}));
}

TEST_F(LearningTest, SowingSetsLearnTimeOnlyAndQueuesTheFirstSowingRewards) {
    // An existing row tells an update from an insert: its counters must survive and only the time
    // moves, from 100 to kStart.
    exec("INSERT INTO LearningRecord VALUES (3, 1, 2, 0, 0, 100)");  // word 3 learned before
    learn->plotData = false;
    Data_Plot p = plot(0, Data_Plot::Brown, 0);
    auto s = CourseSession::ForPlot(Constants::LearnType_Seed, 0, p.content_start_id, p.content_end_id);
    // Three mistakes lower the score to 70 and the wait to 43200 * 7/10 = 30240 seconds, but a
    // sowing leaves them out of the word counters and the day's answer totals.
    play(s, {0, 4}, {5});
    CourseEnd end(s, p);
    ASSERT_TRUE(end.SaveLearningRecord());
    EXPECT_EQ(learningRow(3), (std::vector<int64_t>{1, 2, 0, 0, kStart}));
    EXPECT_EQ(learningRow(0), (std::vector<int64_t>{0, 0, 0, 0, kStart}));
    // Nine events for ten words, because word 3 already had a row.
    EXPECT_EQ(std::count(core->events.begin(), core->events.end(), "learn"), 9);
    // The day's first session marks today and leaves a check-in to claim.
    EXPECT_EQ(GameManager::loginDays, "01010101");
    EXPECT_EQ(userValue("loginDays"), "01010101");
    EXPECT_EQ(userValue("loginRewardDate"), "2026/03/17");
    EXPECT_EQ(userValue("checkinActivity"), "2026-03-17T17:00:00+08:00");
    EXPECT_EQ(learn->doses, 1);

    const auto r = end.ProcessResultText();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.nextLevel, 1);
    EXPECT_EQ(r.score, 70);
    // Evergreen is level 7, so a plot that reaches level 1 has 7 - 1 = 6 waterings ahead.
    EXPECT_EQ(r.wateringsLeft, 6);

    end.End();
    end.End();  // a double tap ends once
    EXPECT_EQ(learn->closes, 1);
    EXPECT_EQ(learn->queued, (std::vector<std::string>{"reclaim", "check"}));
    EXPECT_EQ(userValue("reclaimRewardDate"), "2026/03/17");
    EXPECT_TRUE(learn->plotData);
    // Two rewards are queued, so the post-session gate must not run as well.
    EXPECT_EQ(learn->gates, 0);
    EXPECT_EQ(plotRow(0), (std::vector<int64_t>{Data_Plot::Green, 1, kStart + 43200 * 7 / 10, 1}));
    Data_Stats stats = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(stats);
    EXPECT_EQ(stats.seed_count, 1);
    EXPECT_EQ(stats.correct_num + stats.incorrect_num + stats.unsure_num, 0);
}

TEST_F(LearningTest, TheSecondSessionOfADayLeavesTheDayMarkAlone) {
    for (int round = 0; round < 2; ++round) {
        Data_Plot p = plot(round, Data_Plot::Brown, 0);
        auto s = CourseSession::ForPlot(Constants::LearnType_Seed, 0, p.content_start_id, p.content_end_id);
        play(s);
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        // Clearing the date after the save stands for a claimed check-in. It must still be empty
        // at the end, which shows that the second session of the day does not offer the check-in
        // again.
        if (round == 0) GameManager::loginRewardDate.clear();  // claimed in between
        end.End();
    }
    EXPECT_EQ(learn->doses, 1);
    EXPECT_EQ(GameManager::loginDays, "01010101");
    EXPECT_TRUE(GameManager::loginRewardDate.empty());
    // Nothing queued the second time: the post-session gate runs.
    EXPECT_EQ(learn->gates, 2);
}

TEST_F(LearningTest, OnlyTheOrchardsFirstEvergreenQueuesItsIntroductionUntilItWasRead) {
    struct Case {
        // otherBlue makes another plot evergreen beforehand, read marks the introduction as seen,
        // and intro is whether it should be queued.
        bool otherBlue, read, intro;
    };
    int plotId = 5;
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.otherBlue ? "second evergreen" : "first evergreen") + (c.read ? ", read" : ""));
        const bool otherBlue = c.otherBlue;
        GameManager::hasShowEverGreenIntro = c.read;
        learn->queued.clear();
        // Plot 9 has level 7 in every case and differs only in its status, so it is the status
        // that decides whether the orchard already has an evergreen.
        core->plots.assign(1, plot(9, otherBlue ? Data_Plot::Blue : Data_Plot::Green, 7));
        const int id = ++plotId;
        Data_Plot p = plot(id, Data_Plot::Yellow, 6, kStart - 10);
        auto s = CourseSession::ForPlot(Constants::LearnType_Water, id, p.content_start_id, p.content_end_id);
        play(s, {}, {2});  // one mistake still turns it evergreen
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        EXPECT_TRUE(end.ProcessResultText().evergreen);
        end.End();
        // An evergreen plot has no wait to add: its timestamp is the time of the session itself.
        EXPECT_EQ(plotRow(id), (std::vector<int64_t>{Data_Plot::Blue, 7, kStart, 1}));
        EXPECT_EQ(learn->changes.back(), std::make_tuple(id, int{Data_Plot::Yellow}, int{Data_Plot::Blue}));
        const bool intro =
            std::find(learn->queued.begin(), learn->queued.end(), "evergreenintro") != learn->queued.end();
        EXPECT_EQ(intro, c.intro);
    }
    // The flag is static and outlives the test, so it is put back for the tests that follow.
    GameManager::hasShowEverGreenIntro = false;
    Data_Stats stats = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(stats);
    EXPECT_EQ(stats.blue_count, 3);
}

TEST_F(LearningTest, LastWateringWithTwoMistakesIsStuck) {
    Data_Plot p = plot(7, Data_Plot::Yellow, 6, kStart - 10);
    auto s = CourseSession::ForPlot(Constants::LearnType_Water, 6, p.content_start_id, p.content_end_id);
    // One mistake more than the evergreen test above allows. The plot keeps level 6 and turns
    // green for 172800 seconds, 48 hours, before the next try.
    play(s, {1}, {2});
    CourseEnd end(s, p);
    ASSERT_TRUE(end.SaveLearningRecord());
    const auto r = end.ProcessResultText();
    EXPECT_FALSE(r.success);
    EXPECT_FALSE(r.evergreen);
    EXPECT_EQ(r.score, 80);
    EXPECT_EQ(r.wait, 172800);
    // With position 0, rfind can match only at the start, so this checks the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(end.ResultTexts()[0].rfind("80%(", 0), 0u);
    end.End();
    EXPECT_EQ(plotRow(7), (std::vector<int64_t>{Data_Plot::Green, 6, kStart + 172800, 1}));
}

TEST_F(LearningTest, ReviewCountsOncePerDay) {
    struct Case {
        int64_t lastReview;
        bool today;
    };
    // The two times are one second apart: kMidnight - 1 still belongs to yesterday, kMidnight
    // already to today.
    for (const auto& c : {Case{kMidnight - 1, false}, Case{kMidnight, true}}) {
        SCOPED_TRACE(c.today ? "already reviewed" : "first review");
        learn->changes.clear();
        learn->shows.clear();
        Data_Plot p = plot(8, Data_Plot::Blue, 7, c.lastReview);
        auto s = CourseSession::ForPlot(Constants::LearnType_Review, 7, p.content_start_id, p.content_end_id);
        EXPECT_EQ(s.level(), 7);
        play(s, {3});
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        EXPECT_EQ(end.ProcessResultText().isTodayReview, c.today);
        end.End();
        // For an evergreen plot this field holds the last review. A repeat on the same day keeps
        // the old value and sends no change notice.
        EXPECT_EQ(p.next_water_timestamp, c.today ? c.lastReview : kStart);
        EXPECT_EQ(learn->changes.size(), c.today ? 0u : 1u);
        EXPECT_EQ(learn->shows, c.today ? std::vector<float>{0.65f} : std::vector<float>{});
    }
    Data_Stats stats = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(stats);
    // The statistics count both sessions; what happens once a day is the new timestamp and the
    // change notice. No plot became evergreen here, so blue_count stays 0.
    EXPECT_EQ(stats.review_count, 2);
    EXPECT_EQ(stats.blue_count, 0);
}

TEST_F(LearningTest, UnsavedLearningRowsLeaveThePlotAndTheDayAsTheyWere) {
    exec("DROP TABLE LearningRecord");
    engine::Log::Capture cap;
    Data_Plot p = plot(5, Data_Plot::Yellow, 2, kStart - 100);
    auto s = CourseSession::ForPlot(Constants::LearnType_Water, 2, p.content_start_id, p.content_end_id);
    play(s);
    CourseEnd end(s, p);
    EXPECT_FALSE(end.SaveLearningRecord());
    EXPECT_TRUE(cap.contains("were not saved"));
    EXPECT_TRUE(end.ProcessResultText().saveFailed);
    EXPECT_EQ(GameManager::loginDays, "0101010");
    // End still closes the session after a failed save, but leaves the plot and the tables alone.
    end.End();
    EXPECT_EQ(learn->closes, 1);
    EXPECT_EQ(p.status, Data_Plot::Yellow);
    EXPECT_EQ(p.level, 2);
    EXPECT_TRUE(plotRow(5).empty());
    EXPECT_EQ(count("StatsDataRecord"), 0);
}

// An act that fails after the day's study mark (its statistics cannot be
// written) leaves the check-in values in memory as the store keeps them: the
// day unmarked and no repair dose earned, so the next session cannot earn a
// second one for the same day.
TEST_F(LearningTest, AFailedActEarnsNoRepairDose) {
    engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
    // Memory and the User table both start at 2, so a dose that is taken back in only one of the
    // two places shows up below.
    GameManager::checkinReclaimDoseCount = 2;
    GameManager::checkinReclaimDoseCountLoaded = true;
    exec("INSERT INTO User VALUES ('checkinReclaimDoseCount', '2')");
    exec("DROP TABLE StatsDataRecord");
    Data_Plot p = plot(5, Data_Plot::Yellow, 2, kStart - 100);
    auto s = CourseSession::ForPlot(Constants::LearnType_Water, 2, p.content_start_id, p.content_end_id);
    play(s);
    CourseEnd end(s, p);
    EXPECT_FALSE(end.SaveLearningRecord());
    EXPECT_EQ(GameManager::loginDays, "0101010");
    EXPECT_EQ(userValue("checkinReclaimDoseCount"), "2");
    EXPECT_EQ(GameManager::checkinReclaimDoseCount, 2);
    // These values are static too and would otherwise carry over into later tests.
    GameManager::checkinReclaimDoseCount = 0;
    GameManager::checkinReclaimDoseCountLoaded = false;
}

// The last answer stores the whole session: a quit (or a kill) on the word
// list or the result page, before End, loses none of it.
TEST_F(LearningTest, AQuitOnTheResultPageKeepsTheWholeSession) {
    {
        Data_Plot p = plot(5, Data_Plot::Yellow, 2, kStart - 100);
        auto s = CourseSession::ForPlot(Constants::LearnType_Water, p.level, p.content_start_id, p.content_end_id);
        play(s, {1}, {});
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        const auto r = end.ProcessResultText();
        EXPECT_FALSE(r.saveFailed);
        EXPECT_EQ(r.nextLevel, 3);
        // No End: the window is gone with the app.
    }
    // One mistake takes a tenth off the wait of level 3: 169200 * 9/10 = 152280 seconds.
    const int64_t wait = 169200 * 9 / 10;
    EXPECT_EQ(plotRow(5), (std::vector<int64_t>{Data_Plot::Green, 3, kStart + wait, 1}));
    Data_Stats stats = Data_Stats::ForToday();
    DataBaseScript::SelectStatsDataRecord(stats);
    EXPECT_EQ(stats.water_count, 1);
    EXPECT_EQ(stats.incorrect_num, 1);
    Data_EducationStats edu = Data_EducationStats::ForToday(0);
    DataBaseScript::SelectEducationStats(edu);
    EXPECT_EQ(edu.water_count, 1);
    EXPECT_EQ(userValue("loginDays"), "01010101");
    // The change notice is the part that belongs to End, which never ran.
    EXPECT_TRUE(learn->changes.empty());
}

TEST_F(LearningTest, TheFiftiethSownPlotSendsTheHalfOrchardEvent) {
    // Plots 0 to 47 count as sown already. Sowing 48, 49 and 50 brings the total to 49, 50 and 51,
    // so the run passes the mark and must send the event exactly once.
    for (int id = 0; id < 48; ++id) exec("INSERT INTO PlotDataRecord VALUES (?, ?, 1, 1, 0, 0, 0, 0, 0)",
                                         {int64_t{id}, int64_t{id}});
    for (int id : {48, 49, 50}) {
        Data_Plot p = plot(id, Data_Plot::Brown, 0);
        auto s = CourseSession::ForPlot(Constants::LearnType_Seed, 0, p.content_start_id, p.content_end_id);
        play(s);
        CourseEnd end(s, p);
        ASSERT_TRUE(end.SaveLearningRecord());
        end.End();
    }
    EXPECT_EQ(learn->counters, std::vector<std::string>{"orchard_seed_50_0"});
}

}  // namespace
}  // namespace learning_test
