/*
 * Decides whether yesterday's missed check-in can be repaired, keeps the doses that pay for it and
 * carries the repair out. The state lives in GameManager's static fields: a change is made there
 * first and then written to the user table. The stored day string is padded to today before it is
 * indexed, so yesterday is at n - 2. The start-up offer only sets up and queues a page;
 * ReclaimCheckin makes the repair and tests the rule again.
 */
#include "app/settings/CheckinReclaimController.h"

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/StoreClock.h"
#include "app/core/StoreTransaction.h"
#include "app/settings/WindowProfileScript.h"
#include "app/ui/HubService.h"
#include "engine/assets/Sprites.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

constexpr const char* kTag = "CheckinReclaim";

void saveDoses() {
    DataBaseScript::SaveUserValue("checkinReclaimDoseCount", std::to_string(GameManager::checkinReclaimDoseCount), true);
}

}  // namespace

int CheckinReclaimController::Dose() { return GameManager::checkinReclaimDoseCount; }

bool CheckinReclaimController::CanReclaim(const std::string& days, int n, int doses) {
    if (doses < DOSES_PER_RECLAIM) return false;
    // Below three days n - 3 would be negative, and an n beyond the string would read past its
    // end.
    if (n < 3 || static_cast<size_t>(n) > days.size()) return false;
    // With n = 5, "11101" can be repaired (index 3 is missed, index 2 is not), but "11001" cannot,
    // as the gap is two days long.
    return days[static_cast<size_t>(n) - 2] != '1' && days[static_cast<size_t>(n) - 3] == '1';
}

bool CheckinReclaimController::CanReclaim() {
    const int n = GameManager::PadLoginDays();
    return CanReclaim(GameManager::loginDays, n, Dose());
}

void CheckinReclaimController::AddDose() {
    // The count may pass seven. A repair sets it to zero, so doses beyond the charge are spent
    // with the rest.
    ++GameManager::checkinReclaimDoseCount;
    saveDoses();
}

int CheckinReclaimController::DosesFromHistory(const std::string& days, int n) {
    int count = 0;
    // Starts at yesterday and walks back: "1101" with n = 4 gives 2. An index beyond the string
    // counts as not checked in.
    for (int i = n - 2; i >= 0 && count < DOSES_PER_RECLAIM; --i)
        if (static_cast<size_t>(i) < days.size() && days[static_cast<size_t>(i)] == '1') ++count;
    return count;
}

void CheckinReclaimController::InitializeDosesFromHistory() {
    // A count already loaded is kept; without this the history would replace it.
    if (GameManager::checkinReclaimDoseCountLoaded) return;
    const int n = GameManager::PadLoginDays();
    GameManager::checkinReclaimDoseCount = DosesFromHistory(GameManager::loginDays, n);
    GameManager::checkinReclaimDoseCountLoaded = true;
    saveDoses();
}

bool CheckinReclaimController::ReclaimCheckin() {
    const int n = GameManager::PadLoginDays();
    if (!CanReclaim(GameManager::loginDays, n, Dose())) return false;
    // Copies for the way back: if the commit fails, the fields in memory must be put back by hand.
    const std::string daysBefore = GameManager::loginDays;
    const int dosesBefore = GameManager::checkinReclaimDoseCount;
    // The mended day, its streak report and the spent doses stand or fall together.
    StoreTransaction act("check-in repair");
    GameManager::loginDays[static_cast<size_t>(n) - 2] = '1';
    DataBaseScript::SaveUserValue("loginDays", GameManager::loginDays, true);
    GameManager::checkinReclaimDoseCount = 0;
    saveDoses();
    if (!act.commit()) {
        GameManager::loginDays = daysBefore;
        GameManager::checkinReclaimDoseCount = dosesBefore;
        engine::Log::tagged(engine::LogLevel::Error, kTag, "the repair could not be stored; yesterday stays missed");
        return false;
    }
    // Reached only once the repair is stored, with the mended day already in loginDays.
    GameManager::CheckLoginDays();
    return true;
}

bool CheckinReclaimController::ShowPopupIfReclaimChance(const std::function<void(const std::string& key)>& queue) {
    const int today = StoreClock::todayId();
    if (!CanReclaim() || today == GameManager::lastShowReclaimCheckinDate) return false;
    using engine::Localization;
    std::string picture = kPicture;
    if (!engine::Engine::currentOrNull() || !engine::Sprites::get().exists(picture)) {
        // The offer still goes into the queue, so the popups around it show too.
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::string("the repair offer's picture ") + kPicture + " cannot be loaded; shown without it");
        picture.clear();
    }
    HubService::get().setImagePage(Localization::get("Info/Title_ReclaimRain"), Localization::get("Info/Content_ReclaimRain"),
                                   Localization::get("Info/Btn_GoToCheckin"), picture, [] {
                                       // Raised before the window opens, so the request is already
                                       // there when the profile appears.
                                       WindowProfileScript::scrollToCheckin() = true;
                                       HubService::get().openWindow("profile");
                                   });
    if (queue) queue("image");
    // The day is marked when the offer is queued, not when it is answered, so a second call today
    // returns false.
    GameManager::lastShowReclaimCheckinDate = today;
    DataBaseScript::SaveUserValue("lastShowReclaimCheckinDate", std::to_string(today), true);
    return true;
}
