// The backup record's JSON form, written and read by hand so that member
// order and types are exactly those the cloud keeps.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/core/Data_Backup.h"
#include "app/core/Data_Pet.h"

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

constexpr const char* kEducationFields[16] = {
    "date_id",       "orchard_id",        "seed_count",       "water_count",      "review_count",    "blue_count",
    "session_num",   "correct_num",       "incorrect_num",    "unsure_num",       "plot_yellow_count",
    "plot_green_count", "plot_brown_count", "plot_blue_count", "fruit_count",      "word_amount"};

int32_t* educationField(Data_EducationStats& e, int i) {
    int32_t* fields[16] = {&e.date_id,          &e.orchard_id,       &e.seed_count,      &e.water_count,
                           &e.review_count,     &e.blue_count,       &e.session_num,     &e.correct_num,
                           &e.incorrect_num,    &e.unsure_num,       &e.plot_yellow_count, &e.plot_green_count,
                           &e.plot_brown_count, &e.plot_blue_count,  &e.fruit_count,     &e.word_amount};
    return fields[i];
}

bool isInt(const json& v, int64_t lo, int64_t hi) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(hi);
    return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

bool decimalText(const std::string& s) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

template <class T>
bool readIntList(const json& j, const char* name, std::vector<T>& out, std::string& error) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    for (const auto& v : *it) {
        if (!isInt(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            error = std::string(name) + " holds a value that is not a whole number of its width";
            return false;
        }
        out.push_back(v.get<T>());
    }
    return true;
}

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
        Data_EducationStats copy = e;
        for (int i = 0; i < 16; ++i) o[kEducationFields[i]] = *educationField(copy, i);
        stats.push_back(std::move(o));
    }
    j["educationStats"] = std::move(stats);
    j["gameData"] = gameData;
    j["DB_VERSION"] = DB_VERSION;
    return j.dump();
}

std::optional<Data_Backup> Data_Backup::FromJson(const std::string& text, std::string& error) {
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
    if (const auto it = j.find("DB_VERSION"); it != j.end() && !it->is_null()) {
        if (!isInt(*it, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
            error = "DB_VERSION is not a whole number";
            return std::nullopt;
        }
        b.DB_VERSION = it->get<int32_t>();
    }
    return b;
}

bool Data_Backup::Validate(std::string& error) const {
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
    for (size_t i = 0; i < PetDataRecord.size(); ++i) {
        const size_t column = i % kPetWidth;
        const std::string& v = PetDataRecord[i];
        if (column == 5 ? !Data_Pet::IsValidContent(v) : !decimalText(v)) {
            error = "PetDataRecord row " + std::to_string(i / kPetWidth) + " column " + std::to_string(column) +
                    " is not of its type";
            return false;
        }
    }
    return true;
}
