#pragma once
#include <optional>
#include <string>

#include "app/core/Data_Backup.h"
#include "app/core/Data_Login.h"
#include "app/core/Data_RealTime.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"

// The app's global state: every stored setting, the one-shot flags, the day
// string and the real-time upload buffers. Plain statics, main thread only.
// Its one component instance lives in the main scene and watches the back key.
class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> me;

    void awake() override;
    void onDestroy() override;
    // The back key asks whether to quit, unless the start-up loading runs or
    // a half window is open.
    void update() override;

    // Sound
    static inline bool challengeMusic = true;
    static inline bool courseMusic = true;
    static inline bool openMusic = true;
    static inline float volume_music = 0.5f;
    static inline bool openAmbient = true;
    static inline float volume_ambient = 0.5f;
    static inline float volume_soundEffect = 0.5f;
    static inline float volume_voice = 0.5f;
    static inline bool openSoundEffect = true;

    // Language and voice. language: 0 zh-TW, 1 zh, 2 ja, 3 ko.
    static inline int language = 0;
    static inline std::string languageCode;
    static inline int pronounce = 0;
    static inline int phonetic = 0;
    static inline int sentenceSpeed = 0;

    // Dates and check-in
    static inline std::string startDate;
    static inline std::string loginRewardDate;
    static inline std::string reclaimRewardDate;
    static inline int checkinReclaimDoseCount = 0;
    static inline bool checkinReclaimDoseCountLoaded = false;
    static inline int lastShowReclaimCheckinDate = 0;
    static inline std::string loginDays;
    static inline std::string orchardSceneBG = "000000000000000";
    static inline std::string orchardSceneBGM = "000000000000000";
    static inline int startOrchardID = 0;
    static inline int loginReminderDate = 0;

    // Auto-play switches
    static inline bool playEn = true;
    static inline bool playLoc = false;
    static inline bool playEnSentence = false;
    static inline bool playLocSentence = false;
    static inline bool playEnSlow = false;
    static inline bool playLocFirst = false;
    static inline bool playEnTwice = false;
    static inline bool playAllTwice = false;
    static inline bool playIntervalLong = false;
    static inline bool playLoop = false;

    // Things seen or done once
    static inline bool hasShowTurtleIntro = false;
    static inline bool hasShowStartIntro = false;
    static inline bool hasShowOrchardQuiz = false;
    static inline bool hasShowEverGreenIntro = false;
    static inline bool hasShowNoSyncIntro = false;
    static inline bool hasShowUserDataSurvey = false;
    static inline bool hasFinishUserDataSurvey = false;
    static inline bool hasSentUserDataSurvey_uuid = false;
    static inline bool hasSentUserDataSurvey_email = false;

    // Reminders, surveys, prompts
    static inline bool openNotification = true;
    static inline engine::DateTime timeNotification{};
    static inline bool openRealtimeNotification = false;
    static inline int dataSurvey_0 = -1;
    static inline int dataSurvey_1 = -1;
    static inline int rateShowCount = 0;
    static inline int newsVersion = 0;
    // The news of this build: the start-up offers it to a returning learner
    // whose `newsVersion` differs, and a new learner starts with it read.
    static constexpr int kBuildNewsVersion = 229;

    // Screen and scene
    static inline int TheDevice = 0;
    static inline float TheWidth = 1242;
    static inline float TheHeight = 2208;
    static inline float Ratio = 1;
    static inline int sceneBG = -1;
    static inline int sceneBGM = -1;

    // Real-time upload buffers and the login record (absent until start-up loads it).
    static inline Data_Backup RT_Data_Backup{};
    static inline Data_RealTime RealTime_Data{};
    static inline std::string RealTime_Cache_Data;
    static inline std::optional<Data_Login> User_Data_Login;

    static constexpr float volume_woosh = 0.2975f;
    static constexpr float volume_toggle = 0.45f;
    static constexpr float volume_upgrade = 0.8f;

    static constexpr const char* server_json_url = "/V28.json";
    static constexpr const char* server_inappmessage_json_url = "/InAppMessageSettings.json";
    static constexpr const char* server_backup_url = "/backupData";
    static constexpr const char* server_restore_url = "/restoreData";
    static constexpr const char* server_delete_url = "/deleteData";
    static constexpr const char* server_failbackup_url = "/failbackupData";
    static constexpr const char* server_sendotp_url = "/sendOTP";
    static constexpr const char* server_checklogin_url = "/checkloginData";
    static constexpr const char* server_setlogin_url = "/setloginData";
    static constexpr const char* server_realtime_url = "/realtimeData";
    static constexpr const char* server_addtag_url = "/addTag";
    static constexpr const char* server_bulkremovetag_url = "/bulkRemoveTagsByEmail";
    static constexpr const char* server_removetag_url = "/removeTag";
    static constexpr const char* server_event_counter_url = "/eventCounterData";

    // Changed rows go into the real-time buffer only after the start-up
    // loading and while the learner is logged in.
    static bool CanMirror();

    // Switches and saves (mirrored) the effects or the music channel.
    static void SetSoundEffectOrMusic(bool on, bool isSoundEffect);
    static void SetAmbientSound(bool on);

    // The day string: one character per day from startDate to today.
    // Day count of today; pads the string with '0' to at least that length.
    // 0 when today has no character (start date after today, or unreadable).
    static int PadLoginDays();
    // A logged-in learner's local database was made anew: nothing goes to
    // the cloud until the learner chose between the account's copy and this
    // device's data. Kept in the preference store so a restart still holds.
    static bool UploadsHeld();
    static void HoldUploads();
    // `keepLocal`: this device's data becomes the account's (a full copy is
    // prepared); otherwise the account's copy was restored.
    static void ReleaseUploadHold(bool keepLocal);
    // The next upload of a logged-in learner carries the whole store (rows
    // deleted here must go in the cloud's copy too); nothing while logged
    // out or while uploads are held.
    static void PrepareFullCopy();
    static void CheckLoginDays();
    static void GetLoginDays(bool& isLogin, int& count);
    static int GetConsecutiveNonLoginDays();
    static int GetTotalLoginDays();

    // "yyyy/MM/dd" (also accepts unpadded month and day).
    static std::optional<engine::DateTime> ParseDayText(const std::string& text);
    static std::string FormatDayText(const engine::DateTime& d);
};
