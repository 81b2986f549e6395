// The backup record's JSON form, written and read by hand so that member
// order and types are exactly those the cloud keeps.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/core/Data_Backup.h"
#include "app/core/Data_GameValue.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// Names pair by position with the pointers in educationField, so both lists must change together:
// swap two names here and each count is saved under the other's key. The order is also the member
// order in the JSON text.
constexpr const char* kEducationFields[16] = {
    "date_id",       "orchard_id",        "seed_count",       "water_count",      "review_count",    "blue_count",
    "session_num",   "correct_num",       "incorrect_num",    "unsure_num",       "plot_yellow_count",
    "plot_green_count", "plot_brown_count", "plot_blue_count", "fruit_count",      "word_amount"};

// One lookup serves both directions: ToJson reads through the pointer, FromJson writes through it.
// `i` must lie in 0 to 15, and the pointer is good only while `e` lives.
int32_t* educationField(Data_EducationStats& e, int i) {
    int32_t* fields[16] = {&e.date_id,          &e.orchard_id,       &e.seed_count,      &e.water_count,
                           &e.review_count,     &e.blue_count,       &e.session_num,     &e.correct_num,
                           &e.incorrect_num,    &e.unsure_num,       &e.plot_yellow_count, &e.plot_green_count,
                           &e.plot_brown_count, &e.plot_blue_count,  &e.fruit_count,     &e.word_amount};
    return fields[i];
}

// The parser stores non-negative integers as unsigned, so those are compared unsigned:
// 9223372036854775808 fails here instead of wrapping to a negative. That branch leaves out `lo`,
// which works while `lo` is not above zero; `hi` must not be negative. Numbers written with a
// fraction or exponent, such as 1.0, are refused.
bool isInt(const json& v, int64_t lo, int64_t hi) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(hi);
    return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

// Accepts a whole signed 64-bit decimal and nothing around it: "-5" passes, while "+5", " 5", "5a"
// and the empty text fail, as does a number too large for the type. Validate depends on this
// before it calls std::stoll.
bool decimalText(const std::string& s) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Appends the named list to `out`. A missing or null member counts as an empty list and succeeds.
// On failure `out` may already hold the values before the bad one; FromJson then drops the whole
// record.
template <class T>
bool readIntList(const json& j, const char* name, std::vector<T>& out, std::string& error) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    for (const auto& v : *it) {
        // The limits follow the element type: 3000000000 is accepted in the 64-bit plot and
        // learning lists but refused in the 32-bit stats list.
        if (!isInt(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            error = std::string(name) + " holds a value that is not a whole number of its width";
            return false;
        }
        out.push_back(v.get<T>());
    }
    return true;
}

// Follows the same rules as readIntList for missing, null and bad members. A bare number is not
// turned into text: 5 is refused, "5" is kept, and what the text says is left to Validate.
bool readTextList(const json& j, const char* name, std::vector<std::string>& out, std::string& error) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    for (const auto& v : *it) {
        if (!v.is_string()) {
            error = std::string(name) + " holds a value that is not text";
            return false;
        }
        out.push_back(v.get<std::string>());
    }
    return true;
}

}  // namespace

// An ordered_json keeps members as they were inserted, so the order of these assignments is the
// order in the text; plain json would sort them by name. All texts must be valid UTF-8, or dump
// throws.
std::string Data_Backup::ToJson() const {
    ordered_json j;
    j["PlotDataRecord"] = PlotDataRecord;
    j["PetDataRecord"] = PetDataRecord;
    j["LearningRecord"] = LearningRecord;
    j["StatsDataRecord"] = StatsDataRecord;
    j["User"] = User;
    ordered_json stats = ordered_json::array();
    for (const auto& e : educationStats) {
        ordered_json o;
        // educationField hands out a writable pointer, so it cannot take the const element.
        Data_EducationStats copy = e;
        for (int i = 0; i < 16; ++i) o[kEducationFields[i]] = *educationField(copy, i);
        stats.push_back(std::move(o));
    }
    j["educationStats"] = std::move(stats);
    j["gameData"] = gameData;
    j["DB_VERSION"] = DB_VERSION;
    return j.dump();
}

// Checks shape and types only; row widths and ranges are the work of Validate, which is not called
// here. Unknown members are ignored. Lists are filled in a local record, so a failure halfway
// never hands out a partial one.
std::optional<Data_Backup> Data_Backup::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value, which the next line tests.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Data_Backup b;
    if (!readIntList(j, "PlotDataRecord", b.PlotDataRecord, error) ||
        !readTextList(j, "PetDataRecord", b.PetDataRecord, error) ||
        !readIntList(j, "LearningRecord", b.LearningRecord, error) ||
        !readIntList(j, "StatsDataRecord", b.StatsDataRecord, error) || !readTextList(j, "User", b.User, error))
        return std::nullopt;
    if (const auto it = j.find("educationStats"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "educationStats is not a list";
            return std::nullopt;
        }
        for (const auto& o : *it) {
            if (!o.is_object()) {
                error = "educationStats holds a value that is not a record";
                return std::nullopt;
            }
            Data_EducationStats e;
            for (int i = 0; i < 16; ++i) {
                const auto f = o.find(kEducationFields[i]);
                // A missing field keeps its zero, but a null one goes on to isInt and is refused,
                // unlike the outer members, where null counts as missing.
                if (f == o.end()) continue;
                if (!isInt(*f, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
                    error = std::string("educationStats.") + kEducationFields[i] + " is not a whole number";
                    return std::nullopt;
                }
                *educationField(e, i) = f->get<int32_t>();
            }
            b.educationStats.push_back(e);
        }
    }
    if (const auto it = j.find("gameData"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "gameData is not text";
            return std::nullopt;
        }
        b.gameData = it->get<std::string>();
    }
    // When the member is absent or null, DB_VERSION keeps its default of 1.
    if (const auto it = j.find("DB_VERSION"); it != j.end() && !it->is_null()) {
        if (!isInt(*it, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
            error = "DB_VERSION is not a whole number";
            return std::nullopt;
        }
        b.DB_VERSION = it->get<int32_t>();
    }
    return b;
}

// Stops at the first failure and describes it in `error`. The order matters: row widths come first
// because the later loops read fixed columns through a pointer to each row, and pet texts are
// proven decimal before they are converted.
bool Data_Backup::Validate(std::string& error) const {
    // An empty list passes, since 0 is a multiple of any width. Twenty plot values fail: 20 % 9
    // leaves 2.
    auto whole = [&](size_t size, size_t width, const char* name) {
        if (size % width == 0) return true;
        error = std::string(name) + " holds " + std::to_string(size) + " values, not whole rows of " +
                std::to_string(width);
        return false;
    };
    if (!whole(PlotDataRecord.size(), kPlotWidth, "PlotDataRecord") ||
        !whole(PetDataRecord.size(), kPetWidth, "PetDataRecord") ||
        !whole(LearningRecord.size(), kLearningWidth, "LearningRecord") ||
        !whole(StatsDataRecord.size(), kStatsWidth, "StatsDataRecord") || !whole(User.size(), kUserWidth, "User"))
        return false;
    // It takes both lists empty to be refused; one of them alone may be empty.
    if (PlotDataRecord.empty() && LearningRecord.empty()) {
        // Restored, it would wipe every plot and learning row on the device.
        error = "the backup holds no plot and no learning row";
        return false;
    }
    // Every value within what the records define; the first one outside names the row.
    auto within = [&](const char* table, size_t row, const char* column, int64_t v, int64_t lo, int64_t hi) {
        if (v >= lo && v <= hi) return true;
        error = std::string(table) + " row " + std::to_string(row) + " " + column + " is out of range";
        return false;
    };
    // The currency ceiling doubles as the limit for answer counts, daily counts, satiety and play
    // counts.
    constexpr int64_t kCount = Data_Currency::kMax;
    // About 1.1 trillion. A present-day time given in milliseconds, near 1.7 trillion, is above it
    // and so is refused.
    constexpr int64_t kTime = int64_t{1} << 40;  // far past any real moment, in seconds
    for (size_t r = 0; r * kPlotWidth < PlotDataRecord.size(); ++r) {
        const int64_t* v = &PlotDataRecord[r * kPlotWidth];
        // db_id is tested first, so the remainder is taken of a non-negative number. Equal limits
        // make the plot_id test an equality: db_id 1234 must carry plot_id 34. A plot status added
        // outside Brown to Blue would be refused here until the range is widened.
        if (!within("PlotDataRecord", r, "db_id", v[0], 0, 1499) ||
            !within("PlotDataRecord", r, "plot_id", v[1], v[0] % 100, v[0] % 100) ||
            !within("PlotDataRecord", r, "status", v[2], Data_Plot::Brown, Data_Plot::Blue) ||
            !within("PlotDataRecord", r, "level", v[3], 0, Data_Plot::kTopLevel) ||
            !within("PlotDataRecord", r, "next_water_timestamp", v[4], 0, kTime) ||
            !within("PlotDataRecord", r, "next_fruit_timestamp", v[5], 0, kTime) ||
            !within("PlotDataRecord", r, "has_fruit", v[6], 0, 1) ||
            !within("PlotDataRecord", r, "speed_up", v[7], 0, 1) ||
            !within("PlotDataRecord", r, "fruit_show_timestamp", v[8], 0, kTime))
            return false;
    }
    for (size_t r = 0; r * kLearningWidth < LearningRecord.size(); ++r) {
        const int64_t* v = &LearningRecord[r * kLearningWidth];
        // The id range matches Data_EnglishContent::orchard_id, which divides by 1000: 14999 gives
        // orchard 14, the highest one accepted for educationStats below.
        if (!within("LearningRecord", r, "id", v[0], 0, 14999) || !within("LearningRecord", r, "is_toggled", v[1], 0, 1) ||
            !within("LearningRecord", r, "correct_answer", v[2], 0, kCount) ||
            !within("LearningRecord", r, "incorrect_answer", v[3], 0, kCount) ||
            !within("LearningRecord", r, "unsure_answer", v[4], 0, kCount) ||
            !within("LearningRecord", r, "learn_time", v[5], 0, kTime))
            return false;
    }
    for (size_t r = 0; r * kStatsWidth < StatsDataRecord.size(); ++r) {
        const int32_t* v = &StatsDataRecord[r * kStatsWidth];
        if (!within("StatsDataRecord", r, "date_id", v[0], 0, 99991231)) return false;
        // The columns after the key share one range and one label, so the message tells the row
        // but not which count failed.
        for (size_t k = 1; k < kStatsWidth; ++k)
            if (!within("StatsDataRecord", r, "count", v[k], 0, kCount)) return false;
    }
    for (size_t r = 0; r < educationStats.size(); ++r) {
        // Row gives the named fields positions, so everything from index 2 on can be checked in
        // one loop.
        const auto row = educationStats[r].Row();
        if (!within("educationStats", r, "date_id", row[0], 0, 99991231) ||
            !within("educationStats", r, "orchard_id", row[1], 0, 14))
            return false;
        for (size_t k = 2; k < row.size(); ++k)
            if (!within("educationStats", r, "count", row[k], 0, kCount)) return false;
    }
    // An empty gameData passes; any other text must parse, and its values are then held to the
    // same ceiling as the counts.
    if (!gameData.empty()) {
        const auto values = Data_GameValue::FromJson(gameData);
        if (!values) {
            error = "gameData is not a game-value record";
            return false;
        }
        if (!within("gameData", 0, "seed", values->Currency.seed, 0, kCount)) return false;
        if (values->Currency.fruit.size() > 15) {
            error = "gameData holds more than 15 fruit counts";
            return false;
        }
        // The row number in the message is the position in the fruit list here.
        for (size_t k = 0; k < values->Currency.fruit.size(); ++k)
            if (!within("gameData", k, "fruit", values->Currency.fruit[k], 0, kCount)) return false;
    }
    // Position gives row and column: value 12 is row 1, column 5. That column is checked by
    // Data_Pet; the other six must be decimal text.
    for (size_t i = 0; i < PetDataRecord.size(); ++i) {
        const size_t column = i % kPetWidth;
        const std::string& v = PetDataRecord[i];
        if (column == 5 ? !Data_Pet::IsValidContent(v) : !decimalText(v)) {
            error = "PetDataRecord row " + std::to_string(i / kPetWidth) + " column " + std::to_string(column) +
                    " is not of its type";
            return false;
        }
    }
    // A second pass, because std::stoll throws on text that is not a number; the loop above has
    // already ruled that out for columns 0, 1 and 3.
    for (size_t r = 0; r * kPetWidth < PetDataRecord.size(); ++r) {
        const std::string* v = &PetDataRecord[r * kPetWidth];
        const int64_t id = std::stoll(v[0]);
        // A satiety above the full mark reads back as full; only its sign and size are checked.
        if (!within("PetDataRecord", r, "db_id", id, 0, 1499) ||
            !within("PetDataRecord", r, "satiety_val", std::stoll(v[1]), 0, kCount) ||
            !within("PetDataRecord", r, "play_num", std::stoll(v[3]), 0, kCount))
            return false;
    }
    return true;
}
