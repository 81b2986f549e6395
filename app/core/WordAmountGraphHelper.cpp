/*
 * Turns stored daily word amounts into the few points a growth graph draws. GetGraphData joins the
 * recorded days with a back-fill, picks a range from the full weeks since that history began, and
 * steps back from today by week, month, quarter or year, reading the amount in force at each step.
 * The back-fill is worked out from the learner's sessions when first needed, saved as JSON in the
 * User table and read from there afterwards. Results are not cached here: they depend on the
 * database and the local date.
 */
#include "app/core/WordAmountGraphHelper.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/core/DataBaseScript.h"
#include "app/core/ExtensionMethods.h"
#include "app/core/StoreClock.h"
#include "engine/core/Log.h"

namespace {

using engine::DateTime;

int32_t id(const DateTime& d) { return ExtensionMethods::ToDateId(d); }
DateTime day(int32_t dateId) { return ExtensionMethods::FromDateId(dateId); }
// Drops the time of day first, so subtracting two results counts calendar days.
int64_t dayNumber(const DateTime& d) { return d.date().toEpochSeconds() / 86400; }

DateTime endOfMonth(int y, int m) { return DateTime{y, m, DateTime::daysInMonth(y, m), 0, 0, 0}; }
// Counts in months so that year borders need no special case: January 2024 less one month is 2024
// * 12 + 0 - 1 = 24287, giving year 2023, month 12. The day becomes 1, which exists in every
// month.
DateTime addMonths(const DateTime& d, int months) {
    int total = d.year * 12 + (d.month - 1) + months;
    return DateTime{total / 12, total % 12 + 1, 1, 0, 0, 0};
}
DateTime quarterEnd(int y, int q) { return endOfMonth(y, q * 3); }

}  // namespace

DateTime WordAmountGraphHelper::Today() { return StoreClock::localNow().date(); }

WordAmountGraphHelper::History WordAmountGraphHelper::Recorded() {
    std::vector<std::pair<int, int>> rows;
    DataBaseScript::SelectAllWordAmountRecord(rows);
    return History(rows.begin(), rows.end());
}

void WordAmountGraphHelper::SelectCurrentWordAmount(int& plotCount, int& current) {
    current = DataBaseScript::SelectAllWordLevelRecord(plotCount);
}

WordAmountGraphHelper::History WordAmountGraphHelper::GetConcatedWordAmountData() {
    const History backfill = LoadEstimatedData();
    History recorded = Recorded();
    // Leading days without an estimate say nothing; drop them unless all are 0.
    if (std::any_of(recorded.begin(), recorded.end(), [](const auto& e) { return e.second != 0; }))
        while (!recorded.empty() && recorded.begin()->second == 0) recorded.erase(recorded.begin());
    if (backfill.empty()) return recorded;
    History joined = recorded;
    // Recorded days win: estimates fill in only before the first recorded day left after the
    // trimming above. With no recorded days the whole back-fill is used.
    for (const auto& [date, amount] : backfill)
        if (recorded.empty() || date < recorded.begin()->first) joined.emplace(date, amount);
    return joined;
}

DateTime WordAmountGraphHelper::GetMondayOfWeek(const DateTime& d) {
    const int dow = d.dayOfWeek();  // 0 = Sunday
    // Weeks run from Monday to Sunday, so a Sunday belongs to the week that began six days before;
    // a Wednesday (3) goes back 2 days.
    return d.date().addDays(dow == 0 ? -6 : -(dow - 1));
}

DateTime WordAmountGraphHelper::GetSundayOfWeek(const DateTime& d) { return GetMondayOfWeek(d).addDays(6); }

DateTime WordAmountGraphHelper::GetPreviousQuarterEnd(const DateTime& d, int count) {
    // Borrows years until the quarter is back in 1 to 4. From February 2024 with count 5, q goes
    // from -4 to 0 to 4 and y falls to 2022, giving 31 December 2022.
    int q = (d.month - 1) / 3 + 1 - count;
    int y = d.year;
    while (q < 1) {
        q += 4;
        --y;
    }
    return quarterEnd(y, q);
}

int WordAmountGraphHelper::GetCompletedWeeks(const DateTime& start, const DateTime& today) {
    DateTime monday = GetMondayOfWeek(start);
    // A partial first week is not counted. From Wednesday 3 January 2024 counting starts on Monday
    // 8 January, so on 22 January 14 days make 2 weeks, and a day earlier 13 days make 1.
    if (start.date() > monday) monday = monday.addDays(7);
    const int64_t days = dayNumber(today) - dayNumber(monday);
    return days <= 0 ? 0 : static_cast<int>(days / 7);
}

WordAmountGraphRange WordAmountGraphHelper::GetRange(std::optional<int32_t> startDateId) {
    if (!startDateId) return WordAmountGraphRange::single;
    const int weeks = GetCompletedWeeks(day(*startDateId), Today());
    // Less than one full week, or a start in the future, shows only today. The limits below are
    // inclusive: 12 weeks still draws Sundays, 13 draws month ends.
    if (weeks == 0) return WordAmountGraphRange::single;
    if (weeks <= 6) return WordAmountGraphRange::week_6;
    if (weeks <= 12) return WordAmountGraphRange::week_12;
    if (weeks <= 52) return WordAmountGraphRange::month;
    if (weeks <= 156) return WordAmountGraphRange::season;
    return WordAmountGraphRange::year;
}

int32_t WordAmountGraphHelper::GetClosestWordAmountBeforeDate(const History& history, int32_t dateId) {
    // upper_bound finds the first day after dateId, so the entry before it is the latest on or
    // before that day. Without one the amount is 0.
    auto it = history.upper_bound(dateId);
    if (it == history.begin()) return 0;
    return std::prev(it)->second;
}

namespace {

// candidate(k) must return ever earlier dates as k grows, since reaching the earliest day is what
// ends the loop. Points come out newest first, and today's carries the live amount, not one from
// history.
template <class Candidate>
WordAmountGraphHelper::GraphData walkBack(const WordAmountGraphHelper::History& history, int32_t current,
                                          const DateTime& today, Candidate candidate) {
    WordAmountGraphHelper::GraphData points{{id(today), current}};
    if (history.empty()) return points;
    const int32_t earliest = history.begin()->first;
    for (int k = 1;; ++k) {
        const int32_t c = id(candidate(k));
        // The earliest day gets no point of its own; Finish carries its amount over to the oldest
        // non-zero point.
        if (c <= earliest) break;
        points.emplace_back(c, WordAmountGraphHelper::GetClosestWordAmountBeforeDate(history, c));
    }
    return points;
}

}  // namespace

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetWeekGraphData(const History& history, int32_t current) {
    const DateTime today = Today();
    // Going back 7 days before taking the Sunday keeps today from being drawn twice when today is
    // itself a Sunday.
    return walkBack(history, current, today, [&](int k) { return GetSundayOfWeek(today.addDays(-7 * k)); });
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetMonthGraphData(const History& history, int32_t current) {
    const DateTime today = Today();
    return walkBack(history, current, today, [&](int k) {
        const DateTime m = addMonths(today, -k);
        return endOfMonth(m.year, m.month);
    });
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetSeasonGraphData(const History& history, int32_t current) {
    const DateTime today = Today();
    return walkBack(history, current, today, [&](int k) { return GetPreviousQuarterEnd(today, k); });
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetYearGraphData(const History& history, int32_t current) {
    const DateTime today = Today();
    return walkBack(history, current, today, [&](int k) { return DateTime{today.year - k, 12, 31, 0, 0, 0}; });
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::Finish(GraphData points, const History& history) {
    if (points.empty() || history.empty()) return points;
    // The oldest point that shows something starts from the first recorded amount.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (it->second != 0) {
            it->second = history.begin()->second;
            break;
        }
    }
    // Points are newest first; drop the oldest run of zeros.
    auto firstNonZero = std::find_if(points.rbegin(), points.rend(), [](const auto& p) { return p.second != 0; });
    // base() points just after the found element in forward order, so only the zeros older than it
    // are erased. If all points are 0 they are kept.
    if (firstNonZero != points.rend()) points.erase(firstNonZero.base(), points.end());
    return points;
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetGraphData(WordAmountGraphRange& range) {
    // Set before the early return, so the caller gets a valid range even with an empty history.
    range = WordAmountGraphRange::single;
    const History history = GetConcatedWordAmountData();
    int plots = 0, current = 0;
    SelectCurrentWordAmount(plots, current);
    if (history.empty()) return {};
    range = GetRange(history.begin()->first);
    switch (range) {
        case WordAmountGraphRange::single: return {{id(Today()), current}};
        case WordAmountGraphRange::week_6:
        case WordAmountGraphRange::week_12: return Finish(GetWeekGraphData(history, current), history);
        case WordAmountGraphRange::month: return Finish(GetMonthGraphData(history, current), history);
        case WordAmountGraphRange::season: return Finish(GetSeasonGraphData(history, current), history);
        case WordAmountGraphRange::year: return Finish(GetYearGraphData(history, current), history);
    }
    return {};
}

WordAmountGraphHelper::GraphData WordAmountGraphHelper::GetGraphData() {
    WordAmountGraphRange ignored;
    return GetGraphData(ignored);
}

std::pair<int32_t, int32_t> WordAmountGraphHelper::GetEarliestAndCurrentWordAmount() {
    const GraphData data = GetGraphData();
    int plots = 0, current = 0;
    SelectCurrentWordAmount(plots, current);
    if (data.empty()) return {current, current};
    // Points are newest first, so back() is the oldest one drawn; with the single range that is
    // today's.
    return {data.back().second, current};
}

WordAmountGraphHelper::History WordAmountGraphHelper::LoadEstimatedData() {
    auto read = [] {
        std::string value;
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?",
                                           {std::string(key_EstimatedWordAmountDic)}, [&](SqlReader& r) {
                                               if (r.Read()) value = r.GetString(0);
                                           });
        return value;
    };
    std::string text = read();
    if (text.empty()) {
        CreateFakeData();
        text = read();
    }
    History result;
    if (text.empty()) return result;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::error(std::string("Failed to deserialize estimated word amount data: ") + e.what());
        return result;
    }
    if (j.is_null()) return result;
    if (!j.is_object()) {
        engine::Log::error("Failed to deserialize estimated word amount data: not an object");
        return result;
    }
    for (const auto& [key, v] : j.items()) {
        char* end = nullptr;
        const long date = std::strtol(key.c_str(), &end, 10);
        // The whole key must be a decimal number and the value a JSON integer. One bad entry drops
        // the entire back-fill, including entries already read.
        if (end == key.c_str() || *end != '\0' || !v.is_number_integer()) {
            engine::Log::error("Failed to deserialize estimated word amount data: bad entry " + key);
            return History{};
        }
        result[static_cast<int32_t>(date)] = v.get<int32_t>();
    }
    return result;
}

void WordAmountGraphHelper::CreateFakeData() {
    int count = 0;
    DataBaseScript::sqlLiteActionTrans("SELECT COUNT(*) FROM User WHERE key = ?",
                                       {std::string(key_EstimatedWordAmountDic)}, [&](SqlReader& r) {
                                           if (r.Read()) count = r.GetInt32(0);
                                       });
    if (count > 0) {
        engine::Log::info("Estimated word amount data already exists, skipping creation.");
        return;
    }
    const auto data = GetEstimatedData();
    // No data still gives the text {}, which is not empty: once saved, LoadEstimatedData parses it
    // to an empty history and does not ask for a new calculation.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [date, amount] : data) j[std::to_string(date)] = amount;
    DataBaseScript::SaveUserValue(key_EstimatedWordAmountDic, j.dump(), true);
    engine::Log::info("Estimated word amount data saved: " + std::to_string(data.size()) + " entries");
}

// Lists the start day, then each period end up to and including endId. By month, 10 January 2024
// to 15 March 2024 gives 10 January, 31 January and 29 February.
WordAmountGraphHelper::Walk WordAmountGraphHelper::Estimated(int32_t startId, int32_t endId,
                                                             WordAmountGraphRange range) {
    Walk out;
    if (startId > endId) return out;
    const DateTime start = day(startId);
    out.emplace_back(startId, GetEstimatedFirstWordAmount());
    auto put = [&](const DateTime& d) {
        const int32_t i = id(d);
        if (i < startId || i > endId) return;
        const int32_t v = CalculateEstimatedWordAmount(i);
        // A period may end on the start day itself; its value then replaces the first one, so the
        // day is not listed twice.
        if (i == startId)
            out.front().second = v;
        else
            out.emplace_back(i, v);
    };
    switch (range) {
        case WordAmountGraphRange::week_6:
        case WordAmountGraphRange::week_12:
            for (DateTime d = GetSundayOfWeek(start); id(d) <= endId; d = d.addDays(7)) put(d);
            break;
        case WordAmountGraphRange::month:
            for (DateTime m = addMonths(start, 0);; m = addMonths(m, 1)) {
                const DateTime e = endOfMonth(m.year, m.month);
                if (id(e) > endId) break;
                put(e);
            }
            break;
        case WordAmountGraphRange::season:
            for (int y = start.year, q = (start.month - 1) / 3 + 1;; ++q) {
                if (q > 4) {
                    q = 1;
                    ++y;
                }
                const DateTime e = quarterEnd(y, q);
                if (id(e) > endId) break;
                put(e);
            }
            break;
        case WordAmountGraphRange::year:
            for (int y = start.year; id(DateTime{y, 12, 31, 0, 0, 0}) <= endId; ++y) put(DateTime{y, 12, 31, 0, 0, 0});
            break;
        case WordAmountGraphRange::single: return {};
    }
    return out;
}

std::vector<std::pair<int32_t, int32_t>> WordAmountGraphHelper::GetEstimatedData() {
    const int32_t start = DataBaseScript::GetDateIdWhenSeedCountReaches20();
    if (start < 0) return {};
    std::vector<std::pair<int, int>> sessions;
    DataBaseScript::SelectAllSession(sessions);
    if (sessions.empty()) return {};
    const History recorded = Recorded();
    const int32_t end = recorded.empty() ? id(Today()) : recorded.begin()->first;
    if (!recorded.empty() && start >= end) return {};
    // Measured from start to today, not to end, so the spacing is what GetGraphData would pick
    // today for a history beginning at start.
    const WordAmountGraphRange range = GetRange(start);
    if (range == WordAmountGraphRange::single) return {};
    return Estimated(start, end, range);
}

// Shares out the growth from first to last by session counts. With first 100, last 500, 200
// counted up to the anchor and 50 up to dateId, x is 50 / 200 * 400 = 100 and the result 200.
int32_t WordAmountGraphHelper::CalculateEstimatedWordAmount(int32_t dateId) {
    const int32_t first = GetEstimatedFirstWordAmount();
    const History recorded = Recorded();
    int32_t anchor, last;
    if (!recorded.empty()) {
        anchor = recorded.begin()->first;
        last = recorded.begin()->second;
    } else {
        anchor = id(Today());
        int plots = 0;
        last = DataBaseScript::SelectAllWordLevelRecord(plots);
    }
    if (last <= 0) return 0;
    std::vector<std::pair<int, int>> sessions;
    DataBaseScript::SelectAllSession(sessions);
    int64_t total = 0, part = 0;
    for (const auto& [date, n] : sessions) {
        if (date <= anchor) total += n;
        if (date <= dateId) part += n;
    }
    if (total == 0) return first;
    const float x = static_cast<float>(part) / static_cast<float>(total) * static_cast<float>(last - first);
    // min holds days after the anchor, where part can exceed total, at last. max is outermost, so
    // first wins if last is smaller.
    return std::max(first, std::min(first + static_cast<int32_t>(x), last));
}

int32_t WordAmountGraphHelper::GetEstimatedFirstWordAmount() {
    return static_cast<int32_t>(DataBaseScript::GetEstimatedFirstWordAmount());
}
