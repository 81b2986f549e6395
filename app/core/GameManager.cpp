/*
 * Keeps the learner's login history, decides when data may be uploaded, stores the sound switches
 * and handles the back button. The history is a string with one character per day from startDate
 * on, '1' for a day with a login; the streak methods first pad it up to today. A stored hold flag
 * blocks uploads, and it is checked both by CanMirror and when a full copy is prepared.
 */
#include "app/core/GameManager.h"

#include "app/core/DBManager.h"
#include "engine/storage/Preferences.h"

#include <cstdio>

#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/ui/HubService.h"
#include "app/core/DataBaseScript.h"
#include "app/core/StoreClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

// Whole days, so subtracting two of them counts calendar days whatever the time of day.
int64_t dayNumber(const engine::DateTime& d) { return d.date().toEpochSeconds() / 86400; }

// Index of today's character, or -1 when the start date is after today or
// cannot be read; the string is then left alone (the clock may be set back
// only for a while, and moving the start date would shift the history).
int64_t todayIndex() {
    const auto start = GameManager::ParseDayText(GameManager::startDate);
    if (!start) {
        engine::Log::tagged(engine::LogLevel::Warning, "GameManager",
                            "start date \"" + GameManager::startDate + "\" is not a day; day string left as is");
        return -1;
    }
    const int64_t index = dayNumber(StoreClock::localNow()) - dayNumber(*start);
    if (index < 0) {
        engine::Log::tagged(engine::LogLevel::Warning, "GameManager",
                            "start date " + GameManager::startDate + " is after today; day string left as is");
        return -1;
    }
    return index;
}

}  // namespace

std::optional<engine::DateTime> GameManager::ParseDayText(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: "2024/03/05" converts three items, "2024/03/05x" four
    // and is refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    engine::DateTime dt{y, m, d, 0, 0, 0};
    if (!dt.valid()) return std::nullopt;
    return dt;
}

std::string GameManager::FormatDayText(const engine::DateTime& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

void GameManager::awake() {
    me = this;
    sceneBG = -1;
    sceneBGM = -1;
}

void GameManager::onDestroy() {
    // Another instance may have taken over `me` by now, and its pointer must stay.
    if (me.get() == this) me = nullptr;
}

void GameManager::update() {
    if (!engine::Engine::current().service<engine::Input>().backPressed()) return;
    if (OrchardService::get().isLoadingStart() || HubService::get().hasHalfWindowOpen()) return;
    HubService::get().openSureToQuit(3);
}

bool GameManager::CanMirror() {
    return !OrchardService::get().isLoadingStart() && User_Data_Login && User_Data_Login->isLoggedIn() && !UploadsHeld();
}

namespace {
constexpr const char* kUploadHoldKey = "UploadHeldUntilChoice";
}

// The flag is kept in the preferences, so a hold outlasts a restart; a missing key means no hold.
bool GameManager::UploadsHeld() { return engine::Preferences::getInt(kUploadHoldKey, 0) == 1; }

// Also drops the copies already prepared, so nothing collected before the hold is left in them.
void GameManager::HoldUploads() {
    RealTime_Cache_Data.clear();
    RT_Data_Backup.ClearData();
    engine::Preferences::setInt(kUploadHoldKey, 1);
    engine::Preferences::save();
}

void GameManager::ReleaseUploadHold(bool keepLocal) {
    // The key must go first: PrepareFullCopy returns at once while uploads are held.
    engine::Preferences::deleteKey(kUploadHoldKey);
    engine::Preferences::save();
    // The learner chose this device's data: it becomes the account's copy.
    if (keepLocal) PrepareFullCopy();
}

void GameManager::PrepareFullCopy() {
    if (!User_Data_Login || !User_Data_Login->isLoggedIn() || UploadsHeld()) return;
    RealTime_Data.SetData(0, User_Data_Login->email, User_Data_Login->secret_guid, DBManager::GetBackupData(false));
    RealTime_Cache_Data = RealTime_Data.ToJson();
}

void GameManager::SetSoundEffectOrMusic(bool on, bool isSoundEffect) {
    if (isSoundEffect) {
        openSoundEffect = on;
        DataBaseScript::SaveUserValue("openSoundEffect", on ? "1" : "0", true);
    } else {
        openMusic = on;
        DataBaseScript::SaveUserValue("openMusic", on ? "1" : "0", true);
    }
}

void GameManager::SetAmbientSound(bool on) {
    openAmbient = on;
    DataBaseScript::SaveUserValue("openAmbient", on ? "1" : "0", true);
}

// Returns the number of days from the start date to today, both included, or 0 if that is unknown.
// With a start on 1 March and today 5 March, the index is 4, n is 5 and "11" becomes "11000".
int GameManager::PadLoginDays() {
    const int64_t index = todayIndex();
    if (index < 0) return 0;
    const size_t n = static_cast<size_t>(index) + 1;
    // The string only grows. After the clock is set back it can be longer than n, so callers take
    // today from n - 1 and not from the end.
    if (loginDays.size() < n) loginDays.append(n - loginDays.size(), '0');
    return static_cast<int>(n);
}

// Only shows today's mark; it does not set it.
void GameManager::CheckLoginDays() {
    const int n = PadLoginDays();
    HubService::get().setProfileImage(n > 0 && loginDays[static_cast<size_t>(n) - 1] == '1');
    SettingsService::get().refreshStreakBadge();
}

void GameManager::GetLoginDays(bool& isLogin, int& count) {
    const int n = PadLoginDays();
    isLogin = false;
    count = 0;
    if (n <= 0) return;
    isLogin = loginDays[static_cast<size_t>(n) - 1] == '1';
    count = isLogin ? 1 : 0;
    // Counts back from yesterday even without a login today, so "0110" gives isLogin false and
    // count 2: a streak is not lost before the day is over.
    for (int i = n - 2; i >= 0 && loginDays[static_cast<size_t>(i)] == '1'; --i) ++count;
}

int GameManager::GetConsecutiveNonLoginDays() {
    const int n = PadLoginDays();
    if (n <= 0) return 0;
    if (loginDays[static_cast<size_t>(n) - 1] == '1') return 0;
    // Today counts as the first missed day: "1000" gives 3.
    int days = 1;
    for (int i = n - 2; i >= 0 && loginDays[static_cast<size_t>(i)] == '0'; --i) ++days;
    return days;
}

// Needs no padding, since added '0' characters would not change the sum.
int GameManager::GetTotalLoginDays() {
    int total = 0;
    for (char c : loginDays)
        if (c == '1') ++total;
    return total;
}
