#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

enum class WordAmountGraphRange { single = 0, week_6 = 1, week_12 = 2, month = 3, season = 4, year = 5 };

// The vocabulary curve: the recorded daily estimates joined with a one-off
// back-fill for the days before estimates were recorded, and the points the
// graph draws for the range the learner's history spans.
class WordAmountGraphHelper {
public:
    static constexpr const char* key_EstimatedWordAmountDic = "EstimatedWordAmountDic";

    // Day id -> amount, ascending.
    using History = std::map<int32_t, int32_t>;
    // Day id -> amount in drawing order: today first, then older points.
    using GraphData = std::vector<std::pair<int32_t, int32_t>>;

    static void SelectCurrentWordAmount(int& plotCount, int& current);
    static GraphData GetGraphData(WordAmountGraphRange& range);
    static GraphData GetGraphData();
    static std::pair<int32_t, int32_t> GetEarliestAndCurrentWordAmount();
    static History GetConcatedWordAmountData();

    static WordAmountGraphRange GetRange(std::optional<int32_t> startDateId);
    static int GetCompletedWeeks(const engine::DateTime& start, const engine::DateTime& today);
    static engine::DateTime GetMondayOfWeek(const engine::DateTime& d);
    static engine::DateTime GetSundayOfWeek(const engine::DateTime& d);
    // The end of the quarter `count` quarters before the quarter of `d`.
    static engine::DateTime GetPreviousQuarterEnd(const engine::DateTime& d, int count);
    static int32_t GetClosestWordAmountBeforeDate(const History& history, int32_t dateId);

    static GraphData GetWeekGraphData(const History& history, int32_t current);
    static GraphData GetMonthGraphData(const History& history, int32_t current);
    static GraphData GetSeasonGraphData(const History& history, int32_t current);
    static GraphData GetYearGraphData(const History& history, int32_t current);

    // The back-fill: stored once under "EstimatedWordAmountDic".
    static History LoadEstimatedData();
    static void CreateFakeData();
    static std::vector<std::pair<int32_t, int32_t>> GetEstimatedData();
    static int32_t CalculateEstimatedWordAmount(int32_t dateId);
    static int32_t GetEstimatedFirstWordAmount();

private:
    // The recorded history ascending, as the statistics table holds it.
    static History Recorded();
    static engine::DateTime Today();
    static GraphData Finish(GraphData points, const History& history);
    using Walk = std::vector<std::pair<int32_t, int32_t>>;
    static Walk Estimated(int32_t start, int32_t end, WordAmountGraphRange range);
};
