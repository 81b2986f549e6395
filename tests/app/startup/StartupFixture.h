/*
 * Gives each start-up test its own folders, an engine on a manual clock, and neighbours that
 * record calls instead of doing work. The recording services share one RecordingHooks, so calls to
 * different services keep their order and the record outlives any one engine. A test calls
 * start(), which builds the main scene and steps until the routine ends, then looks at the hooks
 * and at trace(). relaunch() replaces the engine and closes the stores but keeps the folders, so
 * the next start() finds what the last one saved. Databases, preferences and game values are
 * reached through static calls, which is why SetUp, relaunch() and TearDown all reset them.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CloudTransport.h"
#include "app/cloud/CloudService.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/LoadingStartScript.h"
#include "app/core/StartupScenes.h"
#include "app/messages/MessagesService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeCrashReports.h"
#include "engine/native/fake/FakeEmail.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"

namespace startup_test {

// What the start-up asked of the hub, sound, the orchard, the settings, the
// messages and the cloud, in order, as their facades' fakes below record it.
struct RecordingHooks {
    // Each entry is a name, followed by its argument where one is recorded, such as "closeLoading
    // 1" or "pets 3".
    std::vector<std::string> calls;
    // While true, the orchard fake reports that it is still loading, which holds the start-up at
    // its wait for the plots.
    bool plotsLoading = false;
    // Event names with their key and value pairs. They are kept apart from `calls`, so count()
    // does not see them.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
    std::vector<std::string> mails;

    // Compares the whole entry, argument included: "closeLoading 1" is not counted for
    // "closeLoading 0", and the bare "closeLoading" gives 0.
    size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};
using Recorded = std::shared_ptr<RecordingHooks>;

struct RecordingSound : SoundService {
    Recorded r;
    explicit RecordingSound(Recorded h) : r(std::move(h)) {}
    void loadAssets() override { r->calls.push_back("loadSoundAssets"); }
    void startMusic(int id) override { r->calls.push_back("startBGM " + std::to_string(id)); }
};
struct RecordingHub : HubService {
    Recorded r;
    explicit RecordingHub(Recorded h) : r(std::move(h)) {}
    void changeSceneBackground(int id) override { r->calls.push_back("sceneBG " + std::to_string(id)); }
    void setOrchardArrowVisible(bool on) override { r->calls.push_back(std::string("arrow ") + (on ? "1" : "0")); }
    // No hub to fade it: the start-up hides the loading screen itself.
    bool closeLoadingStart(bool returning) override {
        r->calls.push_back(std::string("closeLoading ") + (returning ? "1" : "0"));
        return false;
    }
    void checkNewsAndRewards(bool) override { r->calls.push_back("news"); }
    void openWindow(const std::string& key) override { r->calls.push_back("open " + key); }
    void setNoSyncButton(bool on) override { r->calls.push_back(std::string("noSync ") + (on ? "1" : "0")); }
};
struct RecordingOrchard : OrchardService {
    Recorded r;
    explicit RecordingOrchard(Recorded h) : r(std::move(h)) {}
    void loadPets(int id) override { r->calls.push_back("pets " + std::to_string(id)); }
    void loadPlots(int id) override { r->calls.push_back("plots " + std::to_string(id)); }
    // Reads the flag at each call, so a test can let the start-up go on in the middle of a run.
    bool isLoadingStart() const override { return r->plotsLoading; }
    void refreshCounters() override { r->calls.push_back("refreshValues"); }
};
struct RecordingSettings : SettingsService {
    Recorded r;
    explicit RecordingSettings(Recorded h) : r(std::move(h)) {}
    void initializeCheckinDoses() override { r->calls.push_back("checkin"); }
    void saveSupportSnapshot(bool) override { r->calls.push_back("snapshot"); }
    void openSupportEmail(const std::string& leading) override { r->mails.push_back(leading); }
};
struct RecordingMessages : MessagesService {
    Recorded r;
    explicit RecordingMessages(Recorded h) : r(std::move(h)) {}
    void fetchOnLaunch() override { r->calls.push_back("inAppMessage"); }
};
struct RecordingCloud : CloudService {
    Recorded r;
    explicit RecordingCloud(Recorded h) : r(std::move(h)) {}
    // Joins the three arguments into one entry: true, false and 0 give "recovery 1 new 0".
    void offerStoreRecovery(bool loggedIn, bool salvaged, int kept) override {
        r->calls.push_back(std::string("recovery ") + (loggedIn ? "1 " : "0 ") + (salvaged ? "salvaged " : "new ") +
                           std::to_string(kept));
    }
    void logEventCounter(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& p) override {
        r->events.emplace_back(name, p);
    }
};

// The start-up's neighbours on `e`, recording into `h`.
inline void provideStartupFakes(engine::Engine& e, const Recorded& h) {
    // The engine takes ownership of the fakes, so they go when it goes and every new engine needs
    // this call again. What they recorded stays in `h`.
    e.provide<SoundService>(std::make_unique<RecordingSound>(h));
    e.provide<HubService>(std::make_unique<RecordingHub>(h));
    e.provide<OrchardService>(std::make_unique<RecordingOrchard>(h));
    e.provide<SettingsService>(std::make_unique<RecordingSettings>(h));
    e.provide<MessagesService>(std::make_unique<RecordingMessages>(h));
    e.provide<CloudService>(std::make_unique<RecordingCloud>(h));
}

// Answers the failure backup at once with the given code, enciphered the way
// the cloud does; an empty code answers with no reply.
struct AnsweringTransport : CloudTransport {
    std::string code;
    int uploads = 0;
    std::string lastPayload;
    std::shared_ptr<CloudUpload> upload(int, const std::string& userdata, double) override {
        ++uploads;
        lastPayload = userdata;
        // The upload is already finished when it is returned, so no frames have to pass for the
        // reply.
        auto r = std::make_shared<CloudUpload>();
        if (code.empty()) r->finish(std::nullopt);
        else r->finish(DBManager::Encrypt("{\"status\":1,\"data_key\":\"" + code + "\"}"));
        return r;
    }
};

// Without the environment variable the path is relative, so the tests must then run from the
// folder that holds "assets".
inline std::string sourceAssets() {
    const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
    return dir ? dir : "assets";
}

// A private data folder and a private packaged-assets folder holding the two
// packaged databases, an engine on a manual clock with recording fakes and a
// fake crash reporter that is ready.
class StartupTest : public ::testing::Test {
protected:
    // A fixed start keeps runs repeatable. It must be declared before the engine, whose
    // initializer reads it.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1773738000, 8 * 3600);
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    std::shared_ptr<engine::FakeCrashReports> reporter = std::make_shared<engine::FakeCrashReports>();
    // CloudTransport gets this same object, so a test can set `code` at any moment before the
    // upload.
    std::shared_ptr<AnsweringTransport> transport = std::make_shared<AnsweringTransport>();
    std::filesystem::path dir, data, assets;

    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps tests within one
        // process apart.
        dir = std::filesystem::temp_directory_path() /
              ("startup-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since several tests depend on an empty
        // data folder.
        std::filesystem::remove_all(dir);
        data = dir / "data";
        assets = dir / "assets";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets);
        copyAssets();
        engine::AppPaths::reset();
        engine::AppPaths::configure(data.string(), assets.string());
        // Closes preferences an earlier test may have left open, so this test does not go on with
        // values from another folder.
        engine::Preferences::close();
        // The terms stay loaded across tests, so the file is read only when missing. It comes from
        // the source assets because copyAssets() does not copy the terms.
        if (!engine::Localization::has("Misc/LoadingFail"))
            engine::Localization::loadFile((std::filesystem::path(sourceAssets()) / "terms" / "startup.json").string());
        DataBaseScript::CloseConnections();
        DBManager::Reset();
        LoadingDiagnostics::ResetForTests();
        // The reporter is installed after the diagnostics were reset and before they are told to
        // use it, so this test's breadcrumbs start empty and land in this object.
        engine::Platform::setCrashReports(reporter);
        LoadingDiagnostics::EnableCrashReporter();
        provideStartupFakes(*engine, hooks);
        CloudTransport::install(transport);
        resetGlobals();
    }
    void TearDown() override {
        engine::SystemInfo::overrideLanguage(engine::SystemLanguage::English);
        // The engine goes first, so its nodes are destroyed while the databases, preferences and
        // paths they may use are still in place.
        engine.reset();
        DataBaseScript::CloseConnections();
        DBManager::Reset();
        engine::Preferences::close();
        CloudTransport::install(nullptr);
        engine::Platform::reset();
        LoadingDiagnostics::ResetForTests();
        engine::AppPaths::reset();
        resetGlobals();
        std::error_code ec;
        // The error_code form does not throw when a file cannot be removed, so cleaning up cannot
        // fail a test that passed.
        std::filesystem::remove_all(dir, ec);
    }
    void copyAssets() {
        for (const char* f : {"quillamo_user.db", "quillamo_content.db", "ids_sort_value.json"})
            std::filesystem::copy_file(std::filesystem::path(sourceAssets()) / f, assets / f,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // These values are static and survive the engine. Without the reset a second start() would see
    // the login and the intro flag of the previous launch in memory, and could pass without
    // reading them from storage.
    static void resetGlobals() {
        GameManager::User_Data_Login.reset();
        GameManager::RealTime_Cache_Data.clear();
        GameManager::RealTime_Data = {};
        GameManager::hasShowStartIntro = false;
        GameManager::newsVersion = 0;
        GameManager::startOrchardID = 0;
    }

    // Builds the main scene's start-up nodes and steps until the routine is
    // over (finished or failed), at most `maxFrames`.
    DataBaseStartup* start(int maxFrames = 600) {
        StartupScenes::buildMain();
        // 600 frames are ten seconds of engine time. A routine that hangs is returned unfinished
        // and without an error, so callers must check Finished() or Failed() themselves, and for
        // null first.
        for (int i = 0; i < maxFrames; ++i) {
            engine->stepManual(1.0 / 60);
            auto* db = DataBaseStartup::me;
            if (db && (db->Finished() || db->Failed())) break;
        }
        return DataBaseStartup::me;
    }
    // Another launch in the same data folder: a fresh engine and stores.
    void relaunch() {
        // Same order as in TearDown: the old engine goes before the stores are closed. Afterwards
        // no connection is open, so a test may delete or overwrite the database files before its
        // next start().
        engine.reset();
        DataBaseScript::CloseConnections();
        DBManager::Reset();
        engine::Preferences::close();
        LoadingDiagnostics::ResetForTests();
        LoadingDiagnostics::EnableCrashReporter();
        // The reporter and the hooks are kept and only their calls are emptied, so counts and
        // trace() cover the new launch alone. Events and mails are not cleared and add up over
        // launches.
        reporter->calls.clear();
        hooks->calls.clear();
        resetGlobals();
        // The new clock starts 86400 later than the first one. The value is fixed, so a third
        // launch begins at the same time as the second.
        clock = std::make_shared<engine::ManualClock>(1773738000 + 86400, 8 * 3600);
        engine = std::make_unique<engine::Engine>(clock);
        // The fakes went with the old engine.
        provideStartupFakes(*engine, hooks);
    }
    // The stage and point breadcrumbs, in order, without their times.
    std::vector<std::string> trace() const {
        std::vector<std::string> out;
        for (const auto& c : reporter->calls.all()) {
            // The reporter also records calls of other kinds, such as recordError, which are no
            // breadcrumbs.
            if (c.method != "log") continue;
            const std::string& line = c.args[0];
            for (const char* kind : {" stage=", " point="})
                if (auto at = line.find(kind); at != std::string::npos) out.push_back(line.substr(at + 1));
        }
        return out;
    }
    std::string userDbPath() const { return (data / "quillamo_user.db").string(); }
    static std::string readFile(const std::filesystem::path& p) {
        // Binary mode keeps the bytes as they are, so whole databases can be compared. A file that
        // cannot be opened reads as empty.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content, so nothing of a longer old file remains behind the new bytes.
    static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

}  // namespace startup_test
