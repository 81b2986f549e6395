#pragma once
// A learner at full size, as a backup record the app writes: every one of the
// 15,000 words learnt, all 15 orchards of 100 plots sown, a year of daily and
// per-orchard statistics, twelve turtles and a user table. Tests that carry a
// learner anywhere (cloud, store, restore) use it, so a fault only a big
// learner shows is met in the suite. Deterministic: the same record each time.
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace fulllearner {

using Json = nlohmann::ordered_json;

constexpr int kWords = 15000;
constexpr int kOrchards = 15;
constexpr int kPlotsPerOrchard = 100;
constexpr int kDays = 365;
constexpr int kTurtles = 12;
constexpr int64_t kNow = 1'800'000'000;

// yyyymmdd of the day `back` days before kNow.
inline int64_t dateId(int back) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds{seconds{kNow}}) - days{back};
    const year_month_day ymd{day};
    return int64_t{static_cast<int>(ymd.year())} * 10000 + static_cast<unsigned>(ymd.month()) * 100 +
           static_cast<unsigned>(ymd.day());
}

inline Json record() {
    Json r;
    Json plots = Json::array();
    for (int orchard = 0; orchard < kOrchards; ++orchard) {
        for (int plot = 0; plot < kPlotsPerOrchard; ++plot) {
            const int64_t i = orchard * kPlotsPerOrchard + plot;
            for (int64_t v : {i, int64_t{plot}, int64_t{1 + plot % 3}, int64_t{1 + plot % 7}, kNow + 3600 * (i % 48),
                              kNow + 1800 * (i % 24), int64_t{plot % 2}, int64_t{plot % 5 == 0}, kNow - 60 * i})
                plots.push_back(v);
        }
    }
    r["PlotDataRecord"] = std::move(plots);
    // The twelve kinds, all in the first orchard (row key orchard x 100 + kind), from hungry to nearly full.
    Json pets = Json::array();
    for (int t = 0; t < kTurtles; ++t) {
        for (const std::string& v :
             {std::to_string(t), std::to_string(t * 2), std::to_string(kNow - 7200 * t), std::to_string(t % 4),
              std::to_string(kNow - 3600 * t), std::to_string(t) + "," + std::to_string(t * 3 + 1) + "," + std::to_string(40 + t), std::to_string(kNow - t)})
            pets.push_back(v);
    }
    r["PetDataRecord"] = std::move(pets);
    Json learning = Json::array();
    for (int64_t id = 0; id < kWords; ++id)
        for (int64_t v : {id, id % 11 == 0 ? int64_t{1} : int64_t{0}, id % 9, id % 4, id % 3, kNow - 86400 * (id % kDays) - id})
            learning.push_back(v);
    r["LearningRecord"] = std::move(learning);
    Json stats = Json::array();
    for (int d = 0; d < kDays; ++d)
        for (int64_t v : {dateId(d), int64_t{d % 30}, int64_t{d % 50}, int64_t{d % 40}, int64_t{d % 6}, int64_t{1 + d % 4},
                          int64_t{d % 90}, int64_t{d % 20}, int64_t{d % 10}})
            stats.push_back(v);
    r["StatsDataRecord"] = std::move(stats);
    Json user = Json::array();
    for (const auto& [k, v] : {std::pair<std::string, std::string>{"loginDays", "365"}, {"lang", "zh-TW"},
                               {"first_day", std::to_string(dateId(kDays - 1))}, {"accent", "us"},
                               {"nickname", "學習者 がくしゅう 학습자"}})
        user.push_back(k), user.push_back(v);
    for (int k = 0; k < 40; ++k) user.push_back("setting_" + std::to_string(k)), user.push_back(std::to_string(k * 7));
    r["User"] = std::move(user);
    static constexpr const char* kEducation[16] = {
        "date_id",          "orchard_id",       "seed_count",      "water_count", "review_count", "blue_count",
        "session_num",      "correct_num",      "incorrect_num",   "unsure_num",  "plot_yellow_count",
        "plot_green_count", "plot_brown_count", "plot_blue_count", "fruit_count", "word_amount"};
    Json education = Json::array();
    for (int d = 0; d < kDays; ++d) {
        Json e;
        for (int f = 0; f < 16; ++f) e[kEducation[f]] = f == 0 ? dateId(d) : f == 1 ? d % kOrchards : (d * 7 + f) % 97;
        education.push_back(std::move(e));
    }
    r["educationStats"] = std::move(education);
    Json currency;
    currency["seed"] = 4321;
    currency["fruit"] = Json::array();
    for (int f = 0; f < 15; ++f) currency["fruit"].push_back(100 + f * 13);
    Json game;
    game["Currency"] = std::move(currency);
    r["gameData"] = game.dump();
    r["DB_VERSION"] = 1;
    return r;
}

}  // namespace fulllearner
