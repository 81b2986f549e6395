// The settings page in the real quillamo program, by script, on prepared
// data folders and a quillamo-cloud on loopback: every switch and slider is
// stored at once and holds after a restart, the language switch relocalises
// the open screens, the UK accent without its pack asks for the download,
// a backup made from the page restores on another device, and the account
// panel logs out and deletes the account.
#include <sqlite3.h>

#include <fstream>

#include "engine/locale/Localization.h"
#include "tests/app/cloud/CloudProgramFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Localization;
// Both devices of the account test log in with this address, and the server's copy and account are
// looked up by it.
constexpr const char* kEmail = "settings@example.com";

// From the start of a returning learner's run to the open settings page, by
// the home bar's button.
const std::string kOpenSettings =
    "waitfor **/LoadingStart inactive 120\n"
    "waitfor **/Canvas_Top/BlockGO inactive 60\n"
    "wait 2\n"
    "tap **/Settings_Button\n"
    "waitfor **/settings/TopGO active 10\n"
    "wait 1\n";

// Each test prepares a data folder, plays a script through the program on it, and reads the
// folder's files once the run is over. What a script expects on screen is looked up in this
// process from the same packaged texts, so the two sides meet only in files and displayed text.
class SettingsEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override {
        startCloud("quillamo-settings");
        // A fatal assertion inside startCloud returns only from that function, so the set-up has
        // to stop here by itself.
        if (HasFatalFailure()) return;
        // Loaded for t(), which puts the expected texts into the scripts before the program
        // starts.
        Localization::loadPackaged();
    }
    // A returning learner in Traditional Chinese; `learner` in its store when given.
    fs::path learnerDevice(const std::string& name, const std::optional<Data_Backup>& learner = std::nullopt) {
        // The device is made first and its language is set afterwards, so these values win over
        // whatever device() has stored.
        const fs::path dir = device(name, learner);
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open((dir / "quillamo_user.db").c_str(), &h), SQLITE_OK);
        // The old rows for the three keys go first, so the insert can't meet a key that is already
        // there. The language is kept twice, as a code and as an index, and the two must agree:
        // zh-TW is 0, as ko is 3 further down.
        sqlite3_exec(h,
                     "DELETE FROM User WHERE key IN ('languageCode', 'language', 'hasShowTurtleIntro');"
                     "INSERT INTO User VALUES ('languageCode', 'zh-TW'), ('language', '0'), ('hasShowTurtleIntro', '1');",
                     nullptr, nullptr, nullptr);
        // The connection is closed before the program opens the same file.
        sqlite3_close(h);
        return dir;
    }
    static std::string stored(const fs::path& data, const std::string& key) {
        std::string out = "<none>";
        sqlite3* db = nullptr;
        // Read-only, so the check neither creates a missing file nor changes what the next run
        // will find.
        if (sqlite3_open_v2((data / "quillamo_user.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM User WHERE key = ?", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone after finalize, so it is copied into
            // the string here.
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        // SQLite hands out a connection even when opening fails, and it has to be closed in that
        // case too.
        sqlite3_close(db);
        return out;
    }
    // A run in the learner's own stored language (no --lang).
    void runStored(const fs::path& data, const std::string& name, const std::string& script) {
        run(data, name, script, {}, {}, {});
    }
    // The language is named with each lookup, so the result doesn't depend on the current language
    // of this process.
    static std::string t(const char* term, const char* code = "zh-TW") { return Localization::get(term, code); }
};

TEST_F(SettingsEndToEnd, EverySwitchAndSliderIsStoredAtOnceAndHoldsAfterARestart) {
    const fs::path data = learnerDevice("device");
    const std::string page = "**/settings/ContainerGO/";
    // The steps build on each other. Music is dragged down to zero and must switch itself off,
    // while ambient is switched off by its toggle. The time is set before the push switch goes
    // off, because that hides the time picker. The language comes last, so that the Korean texts
    // can be checked here and on the home screen after closing.
    runStored(data, "change",
              kOpenSettings +
                  "expect " + page + "**/Toggle_Music on\n"
                  "drag " + page + "**/Slider_Music -200 0\n"
                  "expect " + page + "**/Slider_Music inactive\n"
                  "expect " + page + "**/Toggle_Music off\n"
                  "tap " + page + "**/Toggle_Ambient\n"
                  "expect " + page + "**/Slider_Ambient inactive\n"
                  "drag " + page + "**/Slider_SoundEffect 40 0\n"
                  "drag " + page + "**/Slider_Voice -40 0\n"
                  "tap " + page + "**/Toggle_Phonetic_KK\n"
                  "tap " + page + "**/Toggle_SentenceSpeed_Changed\n"
                  "tap " + page + "**/Button_TimeNext\n"
                  "tap " + page + "**/Button_TimeNext\n"
                  "expect " + page + "**/Text_Time text=19:00\n"
                  "tap " + page + "**/Toggle_RealtimeNotification\n"
                  "wait 1\n"
                  "tap " + page + "**/Toggle_PushNotification\n"
                  "expect " + page + "**/TimePickerGO inactive\n"
                  // UK without its pack: the download dialog, and a cancel keeps US.
                  "tap " + page + "**/Toggle_UK\n"
                  "waitfor **/downloadsound/**/CancelButton active 5\n"
                  "wait 1\n"
                  "tap **/downloadsound/**/CancelButton\n"
                  "wait 1\n"
                  "expect " + page + "**/Toggle_USA on\n"
                  "expect " + page + "**/Toggle_UK off\n"
                  // The language: this page and the home bar under it, at once.
                  "tap " + page + "**/Toggle_Language_3\n"
                  "wait 0.5\n"
                  "expect **/settings/TopGO/Title text=" + t("UI/Window_settings", "ko") + "\n"
                  "expect " + page + "Sound/Music/Name text=" + t("Setting/Music", "ko") + "\n"
                  "expect " + page + "**/Button_School inactive\n"
                  // The home screen under it was relocalised too.
                  "tap **/settings/TopGO/Close_Button\n"
                  "wait 1.5\n"
                  "expect **/Settings_Button/** has=" + t("UI/Home_Settings", "ko") + "\n"
                  "expect **/Map_Button/** has=" + t("UI/Home_Map", "ko") + "\n");
    // Stored at once: the run's store, read after it.
    EXPECT_EQ(stored(data, "openMusic"), "0");
    // The drag to the left end stored a volume of zero along with the switch being off.
    EXPECT_EQ(stored(data, "volumeMusic"), "0");
    EXPECT_EQ(stored(data, "openAmbient"), "0");
    const float effects = std::stof(stored(data, "volumeSoundEffect"));
    const float voice = std::stof(stored(data, "volumeVoice"));
    EXPECT_GT(effects, 0.55f);
    EXPECT_LT(voice, 0.45f);
    EXPECT_EQ(stored(data, "phonetic"), "1");
    EXPECT_EQ(stored(data, "sentenceSpeed"), "1");
    EXPECT_EQ(stored(data, "timeNotification"), "19:00");
    EXPECT_EQ(stored(data, "openRealtimeNotification"), "1");
    // Off, while the time above is still stored; the second run switches it on again and expects
    // 19:00 to be back.
    EXPECT_EQ(stored(data, "openNotification"), "0");
    EXPECT_NE(stored(data, "pronounce"), "1") << "a cancelled download stores no UK accent";
    EXPECT_EQ(stored(data, "languageCode"), "ko");
    // The index must follow the code: Toggle_Language_3 stores 3 together with ko.
    EXPECT_EQ(stored(data, "language"), "3");

    char effectsText[16], voiceText[16];
    // The sliders of the second run are compared with what the first one stored, written with
    // three decimals for the script's value= check.
    std::snprintf(effectsText, sizeof effectsText, "%.3f", effects);
    std::snprintf(voiceText, sizeof voiceText, "%.3f", voice);
    // A new run on the same folder, so whatever it shows comes from the store. The Korean home bar
    // is checked before the settings page opens, which shows that the language is applied at the
    // start and not by the page. The push switch and the language are then turned back.
    runStored(data, "restart",
              "waitfor **/LoadingStart inactive 120\n"
              "waitfor **/Canvas_Top/BlockGO inactive 60\n"
              "expect **/Settings_Button/** has=" + t("UI/Home_Settings", "ko") + "\n" + kOpenSettings +
                  "expect **/settings/TopGO/Title text=" + t("UI/Window_settings", "ko") + "\n"
                  "expect " + page + "**/Toggle_Language_3 on\n"
                  "expect " + page + "**/Toggle_Music off\n"
                  "expect " + page + "**/Slider_Music inactive\n"
                  "expect " + page + "**/Toggle_Ambient off\n"
                  "expect " + page + "**/Toggle_SoundEffect on\n"
                  "expect " + page + "**/Slider_SoundEffect value=" + effectsText + "\n"
                  "expect " + page + "**/Slider_Voice value=" + voiceText + "\n"
                  "expect " + page + "**/Toggle_USA on\n"
                  "expect " + page + "**/Toggle_Phonetic_KK on\n"
                  "expect " + page + "**/Toggle_SentenceSpeed_Changed on\n"
                  "expect " + page + "**/Toggle_RealtimeNotification on\n"
                  "expect " + page + "**/Toggle_PushNotification off\n"
                  "tap " + page + "**/Toggle_PushNotification\n"
                  "expect " + page + "**/Text_Time text=19:00\n"
                  // Back to Traditional Chinese, which also holds.
                  "tap " + page + "**/Toggle_Language_0\n"
                  "wait 0.5\n"
                  "expect **/settings/TopGO/Title text=" + t("UI/Window_settings") + "\n"
                  "expect " + page + "**/Button_School active\n");
    // These three show that the way back is stored too, not just the first change.
    EXPECT_EQ(stored(data, "openNotification"), "1");
    EXPECT_EQ(stored(data, "languageCode"), "zh-TW");
    EXPECT_EQ(stored(data, "language"), "0");
}

TEST_F(SettingsEndToEnd, ABackupMadeFromTheSettingsPageRestoresTheWholeLearnerElsewhere) {
    std::string error;
    // On bad input the result is empty and error holds the reason, which the assertion prints.
    const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(learner) << error;
    const fs::path a = learnerDevice("A", learner);
    // The long wait is for the upload itself. The code it yields is not read from the screen but
    // from the device's preferences below.
    runStored(a, "backup",
              kOpenSettings +
                  "tap **/settings/**/Button_Upload\n"
                  "waitfor **/backup_upload/**/Upload_Button active 10\n"
                  "wait 1\n"
                  "tap **/backup_upload/**/Upload_Button\n"
                  "waitfor **/backup_upload/**/Success active 600\n"
                  "wait 1\n"
                  "tap **/backup_upload/**/Close_Button\n"
                  "wait 1\n");
    std::string code;
    {
        std::ifstream in(a / "preferences.json");
        // With exceptions turned off, a broken file gives a value that is not an object, so the
        // next assertion reports it.
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(prefs.is_object() && prefs.contains("Others_DATA"));
        // Others_DATA is a string that holds JSON itself, hence the second parse. A missing
        // password becomes an empty string, which the length check then catches.
        code = nlohmann::json::parse(prefs["Others_DATA"].get<std::string>()).value("backup_password", "");
    }
    // The restore script types exactly ten characters, so the length has to be right before it
    // runs.
    ASSERT_EQ(code.size(), 10u);
    const fs::path codeFile = folder.dir / "code.txt";
    // The temporary stream closes at the end of the statement, so the code is on disk before the
    // second program reads it.
    std::ofstream(codeFile) << code << "\n";

    const fs::path b = learnerDevice("B");
    // Makes sure the two stores differ before the restore; otherwise the equality at the end would
    // prove nothing.
    ASSERT_NE(cloud_program_test::tableRows(b / "quillamo_user.db"), cloud_program_test::tableRows(a / "quillamo_user.db"));
    // The code is typed from the file, and the reload button appears once the restore is through.
    // The last wait gives the program time to start again on the new data before the run ends.
    runStored(b, "restore",
              kOpenSettings +
                  "tap **/settings/**/Button_Download\n"
                  "waitfor **/backup_download/**/Code_InputField active 10\n"
                  "wait 1\n"
                  "tap **/backup_download/**/Code_InputField\n"
                  "typefrom " + codeFile.string() + " 10\n"
                  "tap **/backup_download/**/Restore_Button\n"
                  "waitfor **/backup_download/**/Reload_Button active 600\n"
                  "wait 1\n"
                  "tap **/backup_download/**/Reload_Button\n"
                  "wait 5\n");
    const auto ra = cloud_program_test::tableRows(a / "quillamo_user.db");
    const auto rb = cloud_program_test::tableRows(b / "quillamo_user.db");
    // The User table is not among these, as it holds settings that belong to the device.
    for (const char* table : {"LearningRecord", "PlotDataRecord", "PetDataRecord", "StatsDataRecord", "EducationStatsDataRecord"}) {
        ASSERT_TRUE(ra.count(table) && rb.count(table)) << table;
        // The sizes are compared first for a short message; the contents go through EXPECT_TRUE,
        // so that a difference doesn't print whole tables.
        EXPECT_EQ(rb.at(table).size(), ra.at(table).size()) << table;
        EXPECT_TRUE(ra.at(table) == rb.at(table)) << table << " differs";
    }
    // Two tables that had lost the same rows would still be equal, so the count is held against
    // the record as well.
    EXPECT_EQ(rb.at("LearningRecord").size(), size_t{fulllearner::kWords});
}

TEST_F(SettingsEndToEnd, TheAccountPanelLogsOutAndDeletesTheAccountAfterItsConfirmation) {
    std::string error;
    const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(learner) << error;
    const fs::path a = learnerDevice("A", learner);
    const std::string panel = "**/account/Body/";
    // The logout is first declined, which must close the question and leave the account in place,
    // and then confirmed. After that the settings page has to offer the login again in place of
    // the status.
    loginByEmail(a, "logout", kEmail,
                 "wait 0.1\n"
                 "waitfor **/Canvas_Top/Loading inactive 600\n"
                 "wait 10\n"
                 "tap **/Settings_Button\n"
                 "waitfor **/settings/TopGO active 10\n"
                 "wait 1\n"
                 "expect **/settings/**/Login_Status_GO active\n"
                 "expect **/settings/**/Login_Status_Email text=" + std::string(kEmail) + "\n"
                 "tap **/settings/**/Button_Account\n"
                 "wait 1\n"
                 "expect " + panel + "GO_Email/Email_Text text=" + kEmail + "\n"
                 "expect " + panel + "GO_Email/Status_Icon_0 active\n"
                 "tap " + panel + "GO_Email/Button_Logout\n"
                 "expect " + panel + "**/GO_SureToLogout active\n"
                 "tap " + panel + "**/Button_Logout_No\n"
                 "expect " + panel + "**/GO_SureToLogout inactive\n"
                 "tap " + panel + "GO_Email/Button_Logout\n"
                 "tap " + panel + "**/Button_Logout_Yes\n"
                 "expect " + panel + "GO_FeedBack/Text_FeedBack text=" + t("Setting/Logout") + "\n"
                 "expect " + panel + "GO_Email inactive\n"
                 "tap **/account/**/Back_Button\n"
                 "wait 1\n"
                 "expect **/settings/**/Login_Select_GO active\n"
                 "expect **/settings/**/Login_Status_GO inactive\n");
    // Read from the device's own store, so the logout is checked beyond what the panel shows.
    EXPECT_EQ(loginStatus(a), 0);
    // It also shows that the first device's login had uploaded its learner, which the second
    // device needs for its download.
    ASSERT_FALSE(storedCopy(kEmail).empty()) << "a logout leaves the account on the server";

    // Another device logs in to the account, takes its copy and deletes it.
    const fs::path b = learnerDevice("B");
    // The account already has a copy, so this login asks twice before the copy replaces the local
    // data, and then reloads. Only after the reload does the script open the account panel, where
    // the deletion has a confirmation of its own.
    loginByEmail(b, "delete", kEmail,
                 "waitfor **/SureToDownloadPage/Yes_Button active 600\n"
                 "wait 1\n"
                 "tap **/SureToDownloadPage/Yes_Button\n"
                 "waitfor **/DoubleCheckPage/Yes_Button active 10\n"
                 "wait 1\n"
                 "tap **/DoubleCheckPage/Yes_Button\n"
                 "waitfor **/ReloadPage/Reload_Button active 600\n"
                 "wait 1\n"
                 "tap **/ReloadPage/Reload_Button\n"
                 "wait 5\n"
                 "tap **/Settings_Button\n"
                 "waitfor **/settings/TopGO active 10\n"
                 "wait 1\n"
                 "tap **/settings/**/Button_Account\n"
                 "wait 1\n"
                 "tap " + panel + "GO_Delete/Button_Delete\n"
                 "waitfor **/suretoaction/**/Yes_Button active 5\n"
                 "wait 1\n"
                 "tap **/suretoaction/**/Yes_Button\n"
                 "waitfor " + panel + "GO_FeedBack active 60\n"
                 "expect " + panel + "GO_FeedBack/Text_FeedBack text=" + t("Setting/DeleteAcount") + "\n"
                 "tap **/account/**/Back_Button\n"
                 "wait 1\n"
                 "expect **/settings/**/Login_Select_GO active\n");
    EXPECT_EQ(loginStatus(b), 0);
    cloud::CloudStore store;
    // The server's store is opened straight from its folder, so the result doesn't rest on the
    // feedback text of the panel.
    ASSERT_TRUE(store.open(folder.dir / "cloud"));
    EXPECT_FALSE(store.account(kEmail).has_value()) << "the server no longer holds the account";
}

}  // namespace
