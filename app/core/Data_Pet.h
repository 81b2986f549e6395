#pragma once
#include <cstdint>
#include <string>

#include "app/core/SqliteConnection.h"

// One turtle owned in one orchard, one row of PetDataRecord: its satiety and
// hourly hunger, and the daily stamps of its word game.
class Data_Pet {
public:
    static constexpr int32_t full_max = 24;
    static constexpr int64_t kHour = 3600;
    enum Id {
        Pet_Idiom = 0, Pet_Spelling = 1, Pet_Part = 2, Pet_RPS = 3, Pet_Slang = 4, Pet_Land = 5,
        Pet_Fertilizer = 6, Pet_Mom = 7, Pet_Time = 8, Pet_God = 9, Pet_Graduate = 10, Pet_Sentence = 11
    };

    int32_t db_id = 0;
    int32_t pet_id = 0;
    int32_t satiety_val = 0;
    int64_t reduce_timestamp = 0;
    int32_t play_num = 0;
    int64_t play_timestamp = 0;
    std::string content;
    int64_t content_timestamp = 0;

    Data_Pet() = default;
    Data_Pet(int32_t db_id, int32_t satiety_val, int64_t reduce_timestamp, int32_t play_num, int64_t play_timestamp,
             std::string content, int64_t content_timestamp);

    static bool CheckIsPassive(int32_t petid) { return petid >= 5 && petid <= 10; }

    void UpdateSatiety();
    bool is_full();
    int32_t satiety_val_real();
    float satiety_percent() const { return static_cast<float>(satiety_val) / full_max; }
    std::string satiety_text() const;
    int32_t satiety_remain() const { return full_max - satiety_val; }
    int64_t work_end_time() const;

    // Feeding: satiety up, the hour restarts now, fruit taken from the
    // current orchard; the time turtle also speeds the orchard's fruit up.
    // False, with the record as it was, when the store refused the meal.
    bool AddSatiety(int32_t val);
    bool CanWork();
    bool CanPlay();
    bool IsPlay() const;
    void UpdatePlayTimeStamp();
    bool IsShowContent() const;
    void UpdateContent(const std::string& newContent);

    void Save();
    // Mirrors, then appends the row's values to `args` and returns the group
    // "(?, ?, ?, ?, ?, ?, ?)," for a batch behind
    // "INSERT OR REPLACE INTO PetDataRecord values ".
    std::string GetSaveSQL(SqlArgs& args);
    void ToCache() const;
    SqlArgs Row() const;

    // Word ids joined by commas: the only form the content ever has.
    static bool IsValidContent(const std::string& text);
};
