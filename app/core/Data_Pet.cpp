/*
 * Works out a turtle's satiety, which drops by one each hour, and handles its feeding and daily
 * stamps. No timer runs: UpdateSatiety catches up from reduce_timestamp when it is called, so
 * satiety_text and work_end_time rely on the last update. That catch-up stays in memory until
 * Save, which writes the row and then mirrors it into the real-time backup data.
 */
#include "app/core/Data_Pet.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/StoreTransaction.h"
#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/Utilities.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/PetsService.h"

namespace {
// Compares local calendar days, not 24 hours: a stamp from 23:59 is no longer today one minute
// later.
bool isToday(int64_t unix) {
    const auto& clock = StoreClock::clock();
    return engine::localFromUnix(clock, unix).date() == StoreClock::localNow().date();
}
}  // namespace

// The last two digits of the row id are the turtle: 307 is Pet_Mom (7) in orchard 3. Satiety is
// capped at 24 here; a negative one is raised to 0 by UpdateSatiety.
Data_Pet::Data_Pet(int32_t dbId, int32_t satiety, int64_t reduce, int32_t playNum, int64_t play, std::string text,
                   int64_t contentTime)
    : db_id(dbId),
      pet_id(dbId % 100),
      satiety_val(std::min(satiety, full_max)),
      reduce_timestamp(reduce),
      play_num(playNum),
      play_timestamp(play),
      content(std::move(text)),
      content_timestamp(contentTime) {}

void Data_Pet::UpdateSatiety() {
    // With the mom turtle in the orchard hunger stands still, and work_end_time reports no end.
    if (PetsService::get().orchardHasMom()) return;
    const int64_t now = StoreClock::now();
    if (satiety_val > 0 && reduce_timestamp + kHour <= now) {
        // Whole hours at once: a pet away for years costs no loop.
        const int64_t hours = std::min<int64_t>((now - reduce_timestamp) / kHour, satiety_val);
        // Moves on by the hours taken, not to now, so a started hour still counts: satiety 5 after
        // 2.5 hours becomes 3, with half an hour already run.
        reduce_timestamp += hours * kHour;
        satiety_val -= static_cast<int32_t>(hours);
    }
    if (satiety_val < 0) satiety_val = 0;
}

bool Data_Pet::is_full() {
    UpdateSatiety();
    return satiety_val == full_max;
}

int32_t Data_Pet::satiety_val_real() {
    UpdateSatiety();
    return satiety_val;
}

std::string Data_Pet::satiety_text() const {
    return Utilities::FormatQuantity(satiety_val) + "/" + Utilities::FormatQuantity(full_max);
}

int64_t Data_Pet::work_end_time() const {
    if (PetsService::get().orchardHasMom()) return std::numeric_limits<int64_t>::max();
    // Satiety 3 lasts three hours, 10800 seconds, from the last drop.
    return reduce_timestamp + static_cast<int64_t>(satiety_val) * kHour;
}

bool Data_Pet::AddSatiety(int32_t val) {
    const int32_t satietyBefore = satiety_val;
    const int64_t dropBefore = reduce_timestamp;
    // Adds to the value as it stands, without first counting passed hours or capping at full_max;
    // the caller has to see to both.
    satiety_val += val;
    reduce_timestamp = StoreClock::now();
    {
        // The turtle's meal and the fruit it costs are one act.
        StoreTransaction act("feed turtle");
        Save();
        DBManager::IncreaseFruit(-val);
        if (!act.commit()) {
            // Nothing was stored: the turtle is as hungry as before.
            satiety_val = satietyBefore;
            reduce_timestamp = dropBefore;
            return false;
        }
    }
    // Runs after the commit, so a refused meal speeds nothing up.
    if (pet_id == Pet_Time) OrchardService::get().speedUpAllPlots();
    return true;
}

bool Data_Pet::CanWork() {
    // The mom turtle works even at satiety 0.
    if (pet_id == Pet_Mom) return true;
    UpdateSatiety();
    return satiety_val > 0;
}

bool Data_Pet::CanPlay() {
    UpdateSatiety();
    // Needs all 24, so outside the mom turtle's orchard the chance ends one hour after a filling
    // meal.
    return satiety_val >= full_max;
}

bool Data_Pet::IsPlay() const { return isToday(play_timestamp); }

void Data_Pet::UpdatePlayTimeStamp() {
    play_timestamp = StoreClock::now();
    Save();
}

bool Data_Pet::IsShowContent() const { return isToday(content_timestamp); }

void Data_Pet::UpdateContent(const std::string& newContent) {
    content = newContent;
    content_timestamp = StoreClock::now();
    Save();
}

SqlArgs Data_Pet::Row() const {
    return {int64_t{db_id}, int64_t{satiety_val}, reduce_timestamp, int64_t{play_num}, play_timestamp, content,
            content_timestamp};
}

void Data_Pet::Save() {
    DataBaseScript::SavePetDataRecord(*this);
    ToCache();
}

// The seven placeholders must match Row() in number and order. Each group ends in a comma so that
// groups can be joined.
std::string Data_Pet::GetSaveSQL(SqlArgs& args) {
    ToCache();
    for (auto& v : Row()) args.push_back(std::move(v));
    return "(?, ?, ?, ?, ?, ?, ?),";
}

void Data_Pet::ToCache() const {
    if (!GameManager::CanMirror()) return;
    GameManager::RT_Data_Backup.PutPetRow({std::to_string(db_id), std::to_string(satiety_val),
                                           std::to_string(reduce_timestamp), std::to_string(play_num),
                                           std::to_string(play_timestamp), content,
                                           std::to_string(content_timestamp)});
}

// `digit` tells whether the last character was a digit, so each comma must follow a number: "12,7"
// and empty text pass, while ",7", "1,,2" and "12," fail.
bool Data_Pet::IsValidContent(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == ',' && digit) {
            digit = false;
        } else {
            return false;
        }
    }
    return text.empty() || digit;
}
