/*
 * Checks the order of the start-up's steps and what each kind of launch leaves behind. Expected
 * breadcrumbs are put together from shared lists and compared exactly with trace(), so a step that
 * is added, dropped or moved shows up at once. The other tests prepare the data folder or the
 * packaged files, call start(), and look at the login, the user database, the content copy or the
 * recorded failure. Preferences are closed by SetUp and relaunch(), so a test that stores a login
 * before start() has to open them itself.
 */
#include <filesystem>

#include "app/core/Data_Login.h"
#include "app/core/StartupFiles.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tests/app/startup/StartupFixture.h"

namespace startup_test {
namespace {

// The steps every launch passes before it is settled whether the user database has to be copied
// from the package. On a first launch the two template steps follow here.
const std::vector<std::string> kCommonTrace = {
    "stage=user_db", "point=resolve_database_paths", "point=read_database_version", "point=write_database_version",
    "point=check_user_database",
};
// The steps from a usable user database up to the point where the intro road and the returning
// road part. Both traces contain this list, so a new step in the routine has to be added here at
// its exact place.
const std::vector<std::string> kAfterUserDb = {
    "point=check_user_database_schema", "stage=game_data", "point=initialize_game_database",
    "stage=content_db", "point=resolve_content_database_paths", "point=download_content_database",
    "point=write_content_database",
    "stage=variables", "point=create_education_stats", "point=initialize_variables", "point=set_language",
    "point=load_sound_assets", "point=load_login_data",
    "stage=checkin", "point=initialize_checkin_reclaim",
    "stage=scene_assets", "point=change_scene_background", "point=set_orchard_arrow_visibility",
    "stage=plot", "point=initialize_pet", "point=initialize_plot", "point=wait_for_plot_loading",
    "stage=post_plot", "point=refresh_local_value_display", "point=read_login_state",
};

using StartupEndToEnd = StartupTest;

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(StartupEndToEnd, FirstStartWithAnEmptyDataFolderReachesCompleteAndOpensTheIntro) {
    DataBaseStartup* db = start();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->InitializationStage, "complete");
    EXPECT_EQ(db->InitializationFailurePoint, "complete");
    EXPECT_TRUE(db->IsUserDbReady);
    EXPECT_TRUE(db->IsFirstLaunch);
    // The stored version marks the data folder as launched before; with it in place the next start
    // is no longer a first launch.
    EXPECT_EQ(engine::Preferences::getInt("DB_VERSION"), 1);
    EXPECT_TRUE(std::filesystem::exists(userDbPath()));
    EXPECT_TRUE(std::filesystem::exists(data / "quillamo_content.db"));
    EXPECT_EQ(GameManager::newsVersion, 229);
    EXPECT_EQ(hooks->count("open startintro"), 1u);
    EXPECT_EQ(hooks->count("closeLoading 0"), 1u);
    // Music starts only on the returning road, which is why the intro trace has no
    // start_background_music either.
    EXPECT_EQ(hooks->count("startBGM 0"), 0u);
    EXPECT_EQ(LoadingDiagnostics::State()->values.at("loading_status"), "complete");

    // The two template points between the shared lists show that the user database was copied from
    // the package.
    EXPECT_EQ(trace(), concat({kCommonTrace,
                               {"point=download_user_database_template", "point=write_user_database_template"},
                               kAfterUserDb,
                               {"stage=launch", "point=refresh_value_display_for_intro",
                                "point=clear_login_data_for_intro", "point=set_news_version_for_intro",
                                "point=save_news_version_for_intro", "point=open_start_intro",
                                "point=close_loading_for_intro", "point=fetch_in_app_message", "stage=complete",
                                "point=complete"}}));
    // The loading screen is gone and the watchdog never fires.
    auto* screen = engine->findObjectOfType<LoadingStartScript>();
    EXPECT_EQ(screen, nullptr);
}

TEST_F(StartupEndToEnd, ReturningLearnerKeepsTheUserDatabaseAndTakesTheReturningBranch) {
    start();
    // The flag is stored in the user database, so it survives the relaunch and sends the next
    // start down the returning road.
    DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
    relaunch();

    DataBaseStartup* db = start();
    ASSERT_TRUE(db && db->Finished());
    EXPECT_FALSE(db->IsFirstLaunch);
    EXPECT_TRUE(GameManager::hasShowStartIntro);
    EXPECT_EQ(hooks->count("open startintro"), 0u);
    // The argument tells the roads apart: 1 for a returning learner, 0 when the intro opens.
    EXPECT_EQ(hooks->count("closeLoading 1"), 1u);
    EXPECT_EQ(hooks->count("startBGM 0"), 1u);
    EXPECT_EQ(hooks->count("news"), 1u);
    // No template points appear here, which shows that the existing database was used and not
    // copied again.
    EXPECT_EQ(trace(), concat({kCommonTrace, kAfterUserDb,
                               {"point=start_background_music", "point=close_loading", "point=check_news_and_rewards",
                                "stage=launch", "point=refresh_value_display", "point=fetch_in_app_message",
                                "stage=complete", "point=complete"}}));
}

TEST_F(StartupTest, WaitsForThePlotsAndKeepsDrawingFrames) {
    hooks->plotsLoading = true;
    // Built and stepped by hand, because start() would run through all of its 600 frames while the
    // plots are held.
    StartupScenes::buildMain();
    for (int i = 0; i < 30; ++i) engine->stepManual(1.0 / 60);
    ASSERT_NE(DataBaseStartup::me, nullptr);
    // After half a second of frames the routine must have got as far as the wait and no further.
    EXPECT_EQ(DataBaseStartup::me->InitializationFailurePoint, "wait_for_plot_loading");
    hooks->plotsLoading = false;
    // Two frames have to be enough to notice the change and run the remaining steps to the end.
    engine->stepManual(1.0 / 60);
    engine->stepManual(1.0 / 60);
    EXPECT_TRUE(DataBaseStartup::me->Finished());
}

// What each login status prepares: the full real-time copy for a logged-in
// learner (1, 2), the no-sync button for -1, nothing for 0.
TEST_F(StartupTest, LoginStatusBranches) {
    struct Case {
        int status;
        bool copy;
        bool noSync;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {-1, false, true}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        // The first case uses the engine from SetUp. Later cases need a new one but keep the data
        // folder, so each overwrites the login of the case before.
        if (!first) relaunch();
        first = false;
        Data_Login login;
        login.status_code = c.status;
        login.email = "learner@example.com";
        login.secret_guid = "guid-1";
        engine::Preferences::open((data / "preferences.json").string());
        engine::Preferences::setString(Data_Login::DATA_KEY, login.ToJson());
        engine::Preferences::setInt("DB_VERSION", 1);  // not the first launch: the login stays
        // The login has to be on disk before start(), which reads it while preparing the
        // variables.
        engine::Preferences::save();

        DataBaseStartup* db = start();
        ASSERT_TRUE(db && db->Finished());
        EXPECT_EQ(!GameManager::RealTime_Cache_Data.empty(), c.copy);
        if (c.copy) {
            EXPECT_EQ(GameManager::RealTime_Data.flag, 0);
            EXPECT_EQ(GameManager::RealTime_Data.email, "learner@example.com");
            EXPECT_FALSE(GameManager::RealTime_Data.backup_data.empty());
        }
        EXPECT_EQ(hooks->count("noSync 1"), c.noSync ? 1u : 0u);
        const auto crumbs = trace();
        // The breadcrumb is a second proof next to the cache: statuses 1 and 2 pass the backup
        // step once, 0 and -1 never.
        EXPECT_EQ(std::count(crumbs.begin(), crumbs.end(), "point=create_realtime_backup"), c.copy ? 1 : 0);
    }
}

// A logged-in learner whose user database is gone or damaged starts on a
// database made anew: a full copy of it would replace the account's copy, so
// none is prepared, nothing is uploaded and the restore is offered, at every
// start until the learner chose.
TEST_F(StartupTest, ALoggedInLearnersDatabaseMadeAnewUploadsNothingUntilTheLearnerChooses) {
    // This first launch stores the database version. Without it the next start would count as a
    // first launch and clear the login written below.
    start();
    DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
    // Each round ends with the hold released, so the second loss has to set it again by itself.
    for (const char* loss : {"deleted", "damaged"}) {
        SCOPED_TRACE(loss);
        relaunch();
        Data_Login login;
        login.status_code = 1;
        login.email = "learner@example.com";
        login.secret_guid = "guid-1";
        engine::Preferences::open((data / "preferences.json").string());
        engine::Preferences::setString(Data_Login::DATA_KEY, login.ToJson());
        engine::Preferences::save();
        // Both losses rely on relaunch() having closed the connections. 5000 times the letter x is
        // no database, so the file exists but cannot be used.
        if (std::string(loss) == "deleted") std::filesystem::remove(userDbPath());
        else writeFile(userDbPath(), std::string(5000, 'x'));

        DataBaseStartup* db = start();
        ASSERT_TRUE(db && db->Finished());
        EXPECT_TRUE(db->UserDbMadeAnew);
        EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
        EXPECT_TRUE(GameManager::UploadsHeld());
        EXPECT_FALSE(GameManager::CanMirror());
        // Logged in, nothing salvaged, nothing kept: the database was made from the template,
        // whether the old file was missing or unreadable.
        EXPECT_EQ(hooks->count("recovery 1 new 0"), 1u);
        const auto crumbs = trace();
        EXPECT_EQ(std::count(crumbs.begin(), crumbs.end(), "point=create_realtime_backup"), 0);

        // Restarted before choosing: still held, offered again.
        relaunch();
        db = start();
        ASSERT_TRUE(db && db->Finished());
        // The database made by the previous launch is intact, so this flag is false now. The hold
        // and the offer must therefore not depend on it.
        EXPECT_FALSE(db->UserDbMadeAnew);
        EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
        // relaunch() emptied the calls, so this one offer belongs to the second launch.
        EXPECT_EQ(hooks->count("recovery 1 new 0"), 1u);

        // Keeping this device's data is a choice: its full copy goes up.
        GameManager::ReleaseUploadHold(true);
        EXPECT_FALSE(GameManager::UploadsHeld());
        EXPECT_EQ(GameManager::RealTime_Data.flag, 0);
        EXPECT_FALSE(GameManager::RealTime_Cache_Data.empty());
    }
}

TEST_F(StartupTest, LoginRecordIsClearedOnlyOnTheVeryFirstLaunch) {
    Data_Login login;
    login.status_code = 1;
    login.email = "learner@example.com";
    engine::Preferences::open((data / "preferences.json").string());
    engine::Preferences::setString(Data_Login::DATA_KEY, login.ToJson());
    engine::Preferences::save();
    start();  // first launch: the stored record goes, the loaded one stays in memory
    EXPECT_EQ(engine::Preferences::getString(Data_Login::DATA_KEY), "");
    // The login is loaded before the intro road clears the stored record, so the copy in memory
    // outlives it.
    ASSERT_TRUE(GameManager::User_Data_Login);
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);

    // Logged in on the first-run road, then restarted before finishing it.
    engine::Preferences::setString(Data_Login::DATA_KEY, login.ToJson());
    engine::Preferences::save();
    relaunch();
    DataBaseStartup* db = start();
    ASSERT_TRUE(db && db->Finished());
    // The version is already stored but the intro was never finished, so the intro opens again.
    // The login must survive: clearing belongs to the first launch, not to the intro.
    EXPECT_EQ(hooks->count("open startintro"), 1u);
    EXPECT_EQ(Data_Login::GetData().email, "learner@example.com");
}

TEST_F(StartupTest, CorruptUserDatabaseIsSetAsideAndRecreated) {
    start();
    relaunch();
    const std::string garbage(5000, 'x');
    writeFile(userDbPath(), garbage);
    engine::Log::Capture cap;
    DataBaseStartup* db = start();
    ASSERT_TRUE(db && db->Finished());
    ASSERT_FALSE(db->SetAsidePath.empty());
    // The damaged file has to be kept byte for byte, so whatever is in it can still be looked at
    // later.
    EXPECT_EQ(readFile(db->SetAsidePath), garbage);
    std::string why;
    // `why` receives the reason when the check refuses the file, and is printed with the failure.
    EXPECT_TRUE(StartupFiles::IsUsableDatabase(userDbPath(), {"User"}, why)) << why;
    EXPECT_TRUE(cap.contains("the user database was damaged"));
}

TEST_F(StartupTest, ContentCopyDropsStaleJournalsAndReplacesTheOldCopy) {
    start();
    relaunch();
    // SQLite finds these journals by the database's name, so files left from an old copy could be
    // taken for those of the new one.
    writeFile(data / "quillamo_content.db-wal", "stale wal");
    writeFile(data / "quillamo_content.db-shm", "stale shm");
    writeFile(data / "quillamo_content.db", "old copy");
    DataBaseStartup* db = start();
    ASSERT_TRUE(db && db->Finished());
    EXPECT_FALSE(std::filesystem::exists(data / "quillamo_content.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(data / "quillamo_content.db-shm"));
    // Equal bytes prove that the content is copied again although a file of that name was already
    // there.
    EXPECT_EQ(readFile(data / "quillamo_content.db"), readFile(assets / "quillamo_content.db"));
    // No temporary file is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(StartupTest, FailuresStopAtTheirStageAndRecordTheType) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& assets)> damage;
        const char* stage;
        const char* point;
        // False only for a failure in the user_db stage; the content stage runs after the user
        // database is ready.
        bool userDbReady;
    };
    // The missing template has to come first. A user database does not exist yet, so the template
    // is needed; the later cases create one, and after that the start-up no longer asks for it. A
    // missing content file fails at the download step, a corrupt one is found and fails only at
    // the write step.
    const Case cases[] = {
        {"missing template", [](const std::filesystem::path& a) { std::filesystem::remove(a / "quillamo_user.db"); },
         "user_db", "download_user_database_template", false},
        {"corrupt content", [](const std::filesystem::path& a) { writeFile(a / "quillamo_content.db", std::string(4096, 'z')); },
         "content_db", "write_content_database", true},
        {"missing content", [](const std::filesystem::path& a) { std::filesystem::remove(a / "quillamo_content.db"); },
         "content_db", "download_content_database", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        // The packaged folder is rebuilt for each case, so only that case's damage is present.
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        copyAssets();
        c.damage(assets);
        engine::Log::Capture cap;
        DataBaseStartup* db = start();
        ASSERT_TRUE(db && db->Failed());
        EXPECT_EQ(db->InitializationStage, c.stage);
        EXPECT_EQ(db->InitializationFailurePoint, c.point);
        EXPECT_EQ(db->IsUserDbReady, c.userDbReady);
        EXPECT_TRUE(cap.contains(std::string("Initialization failed at stage '") + c.stage + "', point '" + c.point +
                                 "'."));
        // Stage and point are joined with a slash, as in "content_db/write_content_database".
        EXPECT_EQ(LoadingDiagnostics::State()->values.at("loading_exception_point"),
                  std::string(c.stage) + "/" + c.point);
        // relaunch() cleared the reporter, so each failure must be recorded exactly once.
        EXPECT_EQ(reporter->calls.count("recordError"), 1u);
    }
}

}  // namespace
}  // namespace startup_test
