/*
 * Runs the start of the app as one coroutine. It makes sure a user database exists, copies the
 * content database into app storage, loads variables and login data, waits for the plots and then
 * opens either the normal screen or the start intro. The work is cut into Step calls that turn an
 * exception into a recorded failure, after which the routine ends, so later stages can rely on
 * earlier ones. Between steps the routine yields, and file contents cross those pauses in its
 * locals. The stage and point fields name the work in hand for the failure report.
 */
#include "app/core/DataBaseStartup.h"

#include <algorithm>
#include <stdexcept>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Login.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/StartupFiles.h"
#include "app/core/LoadingStartScript.h"
#include "app/core/StoreRepair.h"
#include "app/cloud/CloudService.h"
#include "app/messages/MessagesService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"

#include <cstdio>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"
#include "engine/locale/Localization.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesSaver.h"

namespace {
constexpr const char* kTag = "DataBase";

// A packaged file that is missing or unreadable, or a copy that could not be written.
struct StartupFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The content database copied in does not open as the word content.
struct ContentDatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty folder gives the bare name, and a trailing slash is not doubled: "a" and "a/" with
// "b.db" both give "a/b.db".
std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Throws instead of returning an empty string, so the Step around the call records the path and
// the start ends there.
std::string readPackaged(const std::string& path) {
    auto bytes = engine::Files::readAll(path);
    if (!bytes) throw StartupFileError("cannot read " + path);
    // The text sits inside the result holder, so without the move the whole file would be copied
    // on return.
    return std::move(*bytes);
}

// Required tables for the check of the content copy; the user database is checked with an empty
// list instead.
const std::vector<std::string>& contentTables() {
    static const std::vector<std::string> tables{"EnglishContentNew", "MappingTable", "SentenceBlank"};
    return tables;
}
}  // namespace

// Has to come before Run, which reads DB_VERSION from the store opened here. A store already open
// on this path is not opened again, and the saver is added only if the node lacks one.
void DataBaseStartup::awake() {
    me = this;
    IsUserDbReady = false;
    // Settings live in the preference store; nothing else opens it.
    const std::string prefs = join(engine::AppPaths::appStorage(), "preferences.json");
    if (engine::Preferences::path() != prefs) engine::Preferences::open(prefs);
    if (!node()->getComponent<engine::PreferencesSaver>()) node()->addComponent<engine::PreferencesSaver>();
}

// started_ is never reset, so disabling and enabling the component again does not run the start
// twice.
void DataBaseStartup::onEnable() {
    if (started_) return;
    started_ = true;
    startRoutine(Run());
}

void DataBaseStartup::onDestroy() {
    // Another instance may have registered itself in me since; its pointer must survive this one's
    // destruction.
    if (me == this) me = nullptr;
}

// For the first point of a new stage. Within a stage SetFailurePoint is enough, since it leaves
// the stage as it is.
void DataBaseStartup::SetInitializationPoint(const std::string& stage, const std::string& point) {
    InitializationStage = stage;
    LoadingDiagnostics::SetStage(stage);
    SetFailurePoint(point);
}

void DataBaseStartup::SetFailurePoint(const std::string& point) {
    InitializationFailurePoint = point;
    LoadingDiagnostics::SetPoint(point);
}

// Run calls this after DataBaseScript::SetLanguage, so that the launch language has the last word.
// An empty code, or one not in the language list, changes nothing.
void DataBaseStartup::UseLaunchLanguage() {
    const std::string code = engine::Localization::launchLanguage();
    if (code.empty()) return;
    // Held for this run only: the learner's stored choice is left as it is.
    const auto& codes = engine::Localization::languages();
    const auto at = std::find(codes.begin(), codes.end(), code);
    if (at == codes.end()) return;
    GameManager::languageCode = code;
    // The index is the position in the language list, so the third entry gives 2. It has to name
    // the same language as languageCode.
    GameManager::language = int(at - codes.begin());
    engine::Localization::setCurrentLanguage(code);
}

void DataBaseStartup::CloseLoadingStart(bool returning) {
    if (HubService::get().closeLoadingStart(returning)) return;
    auto* screen = engine::Engine::current().findObjectOfType<LoadingStartScript>();
    if (!screen) return;
    // The fallback is stopped while the screen is still active, and only on the returning path;
    // the intro path just hides the screen.
    if (returning) screen->StopLoadingFallback();
    screen->node()->setActive(false);
}

// The report uses the stage and point set last, so an action must name its point before the work
// that may throw. On false the caller has to leave the routine, because the action stopped
// partway.
bool DataBaseStartup::Step(const std::function<void()>& action) {
    std::string type;
    std::string message;
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        // typeid on a reference to a polymorphic class gives the type actually thrown, which keeps
        // StartupFileError and ContentDatabaseError apart in the report.
        type = engine::demangledName(typeid(e));
        message = e.what();
    } catch (...) {
        type = "unknown";
        message = "unknown error";
    }
    // Keep the short name: the crash keys are capped and read by people.
    if (const auto colon = type.rfind("::"); colon != std::string::npos) type = type.substr(colon + 2);
    // A non-empty type is what makes Failed() true. A failed template write, for example, is
    // recorded as StartupFileError at "user_db/write_user_database_template".
    InitializationFailureType = type;
    LoadingDiagnostics::RecordException({type, message}, InitializationStage + "/" + InitializationFailurePoint);
    engine::Log::tagged(engine::LogLevel::Error, kTag,
                        "Initialization failed at stage '" + InitializationStage + "', point '" +
                            InitializationFailurePoint + "'.");
    engine::Log::tagged(engine::LogLevel::Error, kTag, type + ": " + message);
    return false;
}

// A co_await inside a Step lambda would not suspend this routine, so each step ends where a pause
// is needed. The lambdas capture by reference, and the locals they share live in the coroutine
// frame, which outlasts the pauses.
engine::Routine DataBaseStartup::Run() {
    LoadingDiagnostics::Begin();
    const std::string assets = engine::AppPaths::packagedAssets();
    const std::string storage = engine::AppPaths::appStorage();
    std::string templatePath;
    bool needTemplate = false;
    std::string bytes;

    if (!Step([&] {
            SetInitializationPoint("user_db", "resolve_database_paths");
            // Points at the packaged file for now; the content_db stage switches both copies of
            // this path to the one in storage.
            ContentdbPath = join(assets, kContentDbName);
            UserdbPath = join(storage, kUserDbName);
            templatePath = join(assets, kUserDbName);
            DataBaseScript::ContentdbPath = ContentdbPath;
            DataBaseScript::UserdbPath = UserdbPath;

            SetFailurePoint("read_database_version");
            // A store without the key reads as 0. DB_VERSION is 1, so once it is stored, later
            // starts read a nonzero value and IsFirstLaunch stays false.
            const int64_t version = engine::Preferences::getInt("DB_VERSION", 0);
            IsFirstLaunch = version == 0;

            SetFailurePoint("write_database_version");
            if (version == 0) {
                engine::Preferences::setInt("DB_VERSION", DB_VERSION);
                engine::Preferences::save();
            }

            SetFailurePoint("check_user_database");
            StepUserDatabase(needTemplate);
            // The template is only read here. It waits in bytes until the next step writes it, one
            // frame later.
            if (needTemplate) {
                SetFailurePoint("download_user_database_template");
                bytes = readPackaged(templatePath);
            }
        }))
        co_return;
    if (needTemplate) {
        co_await engine::NextFrame{};
        if (!Step([&] {
                SetFailurePoint("write_user_database_template");
                // Connections are closed before the file beneath them is replaced.
                DataBaseScript::CloseConnections();
                if (!StartupFiles::CopyDatabase(UserdbPath, bytes))
                    throw StartupFileError("cannot write " + UserdbPath);
            }))
            co_return;
        bytes.clear();
    }
    // Reached when the stored file was usable, a salvaged copy took its place or the template was
    // written. A failure before this point leaves the flag false.
    IsUserDbReady = true;
    // StepUserDatabase sets the flag itself for a damaged file; this line adds the missing file,
    // which includes a fresh install.
    if (needTemplate) UserDbMadeAnew = true;

    if (!Step([&] {
            SetFailurePoint("check_user_database_schema");
            DataBaseScript::CloseConnections();
            // Runs before InitDB, so a stored or salvaged file has had its schema checked by the
            // time game data is set up. Two repairs "a" and "b" are reported as "a,b".
            SchemaRepairs = StoreRepair::CheckSchema(UserdbPath);
            if (!SchemaRepairs.empty()) {
                std::string list;
                for (const auto& r : SchemaRepairs) list += (list.empty() ? "" : ",") + r;
                LoadingDiagnostics::Set("user_db_schema_repaired", list);
            }
            SetInitializationPoint("game_data", "initialize_game_database");
            DBManager::InitDB();

            SetInitializationPoint("content_db", "resolve_content_database_paths");
            ContentdbPath = join(storage, kContentDbName);
            DataBaseScript::ContentdbPath = ContentdbPath;

            SetFailurePoint("download_content_database");
            // Done on every start without looking for an earlier copy, so the file in storage is
            // replaced by the packaged one each time.
            bytes = readPackaged(join(assets, kContentDbName));
        }))
        co_return;
    co_await engine::NextFrame{};
    if (!Step([&] {
            SetFailurePoint("write_content_database");
            DataBaseScript::CloseConnections();
            if (!StartupFiles::CopyDatabase(ContentdbPath, bytes))
                throw StartupFileError("cannot write " + ContentdbPath);
            bytes.clear();
            // clear() keeps the capacity, and bytes lives until the routine ends, so this asks for
            // the memory back before the remaining loads.
            bytes.shrink_to_fit();
            std::string why;
            // Checks the written copy before LoadSortValues and the loads after it; why carries
            // the reason into the exception text.
            if (!StartupFiles::IsUsableDatabase(ContentdbPath, contentTables(), why))
                throw ContentDatabaseError("the content database is unusable: " + why);
            DataBaseScript::CloseConnections();
            DataBaseScript::LoadSortValues();

            SetInitializationPoint("variables", "create_education_stats");
            DataBaseScript::CreateEducationStats();
            SetFailurePoint("initialize_variables");
            DataBaseScript::InitializeVariables();
            SetFailurePoint("set_language");
            DataBaseScript::SetLanguage();
            UseLaunchLanguage();
            SetFailurePoint("load_sound_assets");
            SoundService::get().loadAssets();
            SetFailurePoint("load_login_data");
            GameManager::User_Data_Login = Data_Login::GetData();

            SetInitializationPoint("checkin", "initialize_checkin_reclaim");
            SettingsService::get().initializeCheckinDoses();

            SetInitializationPoint("scene_assets", "change_scene_background");
            HubService::get().changeSceneBackground(GameManager::startOrchardID);
            SetFailurePoint("set_orchard_arrow_visibility");
            HubService::get().setOrchardArrowVisible(!GameManager::hasShowTurtleIntro);

            SetInitializationPoint("plot", "initialize_pet");
            OrchardService::get().loadPets(GameManager::startOrchardID);
            SetFailurePoint("initialize_plot");
            OrchardService::get().loadPlots(GameManager::startOrchardID);
            SetFailurePoint("wait_for_plot_loading");
        }))
        co_return;
    // Polls until plot loading is over, with no time limit of its own. The recorded point stays
    // "wait_for_plot_loading" meanwhile, which is how a start that hangs here shows up.
    co_await engine::WaitUntil{[] { return !OrchardService::get().isLoadingStart(); }};

    // The result is not needed, as nothing follows. The stage becomes "complete" only at the very
    // end, so a throw anywhere in here leaves Finished() false.
    Step([&] {
        SetInitializationPoint("post_plot", "refresh_local_value_display");
        OrchardService::get().refreshCounters();
        SetFailurePoint("read_login_state");
        // A null login counts as status 0, which neither prepares a cloud copy nor shows the
        // no-sync button.
        const int status = GameManager::User_Data_Login ? GameManager::User_Data_Login->status_code : 0;
        if (status == 1 || status == 2) PrepareCloudCopy(UserDbMadeAnew);
        if (status == -1) {
            SetFailurePoint("show_no_sync_button");
            HubService::get().setNoSyncButton(true);
        }

        if (GameManager::hasShowStartIntro) {
            SetFailurePoint("start_background_music");
            SoundService::get().startMusic(GameManager::startOrchardID);
            SetFailurePoint("close_loading");
            CloseLoadingStart(true);
            SetFailurePoint("check_news_and_rewards");
            HubService::get().checkNewsAndRewards(true);
            SetInitializationPoint("launch", "refresh_value_display");
            OrchardService::get().refreshCounters();
        } else {
            SetInitializationPoint("launch", "refresh_value_display_for_intro");
            OrchardService::get().refreshCounters();
            SetFailurePoint("clear_login_data_for_intro");
            // Only a fresh install starts signed out: a login made on an
            // unfinished first-run road survives a restart.
            if (IsFirstLaunch) Data_Login::SetEmpty();
            SetFailurePoint("set_news_version_for_intro");
            // The value in memory and the stored one are set to the same version, so they agree
            // within this run and after a restart.
            GameManager::newsVersion = kIntroNewsVersion;
            SetFailurePoint("save_news_version_for_intro");
            DataBaseScript::SaveUserValue("newsVersion", std::to_string(kIntroNewsVersion), true);
            SetFailurePoint("open_start_intro");
            HubService::get().openWindow("startintro");
            SetFailurePoint("close_loading_for_intro");
            CloseLoadingStart(false);
        }

        // A fresh install had nothing to lose; any other start that had to
        // make the database anew tells the learner.
        if ((UserDbMadeAnew && (!IsFirstLaunch || SalvagedRows >= 0)) || GameManager::UploadsHeld()) {
            SetFailurePoint("offer_store_recovery");
            LoadingDiagnostics::Set("user_db_made_anew", UserDbMadeAnew);
            // With no salvage SalvagedRows is -1, passed on as false and 0. A salvage that kept
            // nothing gives true and 0, so the flag tells the two apart.
            CloudService::get().offerStoreRecovery(status == 1 || status == 2, SalvagedRows >= 0,
                                                    std::max(SalvagedRows, 0));
        }

        SetFailurePoint("fetch_in_app_message");
        MessagesService::get().fetchOnLaunch();
        SettingsService::get().saveSupportSnapshot(true);

        SetInitializationPoint("complete", "complete");
        LoadingDiagnostics::Complete();
    });
}

// Ends in one of three ways: a missing file asks for the template, a usable one is left alone, and
// a damaged one is replaced by its salvaged rows or, failing that, by the template.
void DataBaseStartup::StepUserDatabase(bool& needTemplate) {
    needTemplate = !engine::Files::exists(UserdbPath);
    if (needTemplate) return;
    // A file that is not a database is never trusted: it is kept aside for
    // recovery and the learner starts from the template.
    std::string why;
    if (StartupFiles::IsUsableDatabase(UserdbPath, {}, why)) return;
    engine::Log::tagged(engine::LogLevel::Error, kTag, "the user database cannot be used (" + why + ")");
    DataBaseScript::CloseConnections();
    UserDbMadeAnew = true;
    // What SQLite can still read is kept, table by table, in a fresh copy.
    const std::string fresh = UserdbPath + ".salvage";
    // Has to read the damaged file before SetAside takes it away from this path.
    const StoreRepair::Salvage salvage = StoreRepair::SalvageInto(UserdbPath, fresh);
    SetAsidePath = StartupFiles::SetAside(UserdbPath, engine::Engine::current().clock().unixSeconds());
    // Going on would let the new database overwrite the only damaged original, so the start ends
    // here instead.
    if (SetAsidePath.empty()) throw StartupFileError("cannot set aside " + UserdbPath);
    // The salvage file lies beside the database, so the rename stays within one folder. On success
    // needTemplate is still false and Run skips the template.
    if (salvage.ok && std::rename(fresh.c_str(), UserdbPath.c_str()) == 0) {
        SalvagedRows = salvage.keptRows();
        std::string damaged;
        for (const auto& [table, lost] : salvage.damaged)
            if (lost) damaged += (damaged.empty() ? "" : ",") + table;
        LoadingDiagnostics::Set("user_db_salvaged_rows", int64_t{SalvagedRows});
        LoadingDiagnostics::Set("user_db_damaged_tables", damaged);
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            std::to_string(SalvagedRows) + " rows salvaged; damaged tables: " + (damaged.empty() ? "none" : damaged) +
                                "; the damaged file is kept as " + SetAsidePath);
        return;
    }
    engine::Log::tagged(engine::LogLevel::Error, kTag, "nothing could be salvaged (" + salvage.why + ")");
    // Covers a failed salvage as well as a failed rename. SalvagedRows keeps its -1, and Run
    // writes the template to the path that was just vacated.
    engine::Files::remove(fresh);
    needTemplate = true;
}

// The login test comes first, so uploads are held only for a learner who is logged in.
void DataBaseStartup::PrepareCloudCopy(bool userDbMadeAnew) {
    const auto& login = GameManager::User_Data_Login;
    if (!login || !login->is_login()) return;
    if (userDbMadeAnew) {
        // A database made anew holds none of the learner's rows: a full
        // copy of it would replace the account's. The learner chooses first.
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "the user database was made anew; no full copy, uploads held until the learner chooses");
        GameManager::HoldUploads();
    }
    // Also stops a start whose database is fine but whose uploads are still held.
    if (GameManager::UploadsHeld()) return;
    // The method is static and may run without a live component, so points are named only when me
    // is set.
    if (me) me->SetFailurePoint("create_realtime_backup");
    const std::string json = DBManager::GetBackupData(false);
    if (me) me->SetFailurePoint("update_realtime_backup");
    GameManager::RealTime_Data.SetData(0, login->email, login->secret_guid, json);
    if (me) me->SetFailurePoint("serialize_realtime_backup");
    // Serialized after SetData, so the cached text matches the data just stored.
    GameManager::RealTime_Cache_Data = GameManager::RealTime_Data.ToJson();
}
