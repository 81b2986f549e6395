#pragma once
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudRequestHost.h"
#include "app/cloud/CloudSettings.h"
#include "app/cloud/EmailLoginRequests.h"
#include "app/cloud/LoginDialog.h"
#include "app/cloud/LoginFlowService.h"
#include "app/cloud/ManualBackup.h"
#include "app/cloud/RealTimeUpload.h"
#include "app/cloud/Half_Login_Email.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubFacade.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/DatabaseSchema.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "server/CloudServer.h"
#include "tests/server/CloudTestClient.h"

namespace cloud_app_test {

// Records what the flows ask of the overlay, the dialogs and the orchard
// (through the facades below) and of their own hooks.
struct FakeCloudHooks : CloudHooks {
    std::vector<std::string> calls;
    int openedPage = -1;
    int timersKilled = 0;
    int plotsLoaded = 0;
    std::optional<bool> deletion;
    void accountDeletionFinished(bool deleted) override { deletion = deleted; }
    std::string last() const { return calls.empty() ? "" : calls.back(); }
};

// What the store asked of the hub: the no-sync button shown or hidden.
struct StoreRecord {
    std::vector<bool> noSync;
};

// The real hub, but the busy overlay, the login dialog and (given `s`) the
// no-sync button are recorded.
struct RecordingHub : HubFacade {
    std::shared_ptr<FakeCloudHooks> r;
    std::shared_ptr<StoreRecord> store;
    explicit RecordingHub(std::shared_ptr<FakeCloudHooks> h, std::shared_ptr<StoreRecord> s = nullptr)
        : r(std::move(h)), store(std::move(s)) {}
    void setNoSyncButton(bool shown) override {
        if (store) store->noSync.push_back(shown);
        HubFacade::setNoSyncButton(shown);
    }
    void busy(Busy state) override {
        r->calls.push_back(state == Busy::Show ? "show" : state == Busy::Error ? "error" : "close");
    }
    void openHalf(const std::string& key) override {
        if (key == "login_email") r->openedPage = Half_Login_Email::halfType();
        else HubFacade::openHalf(key);
    }
};

struct RecordingOrchard : OrchardService {
    std::shared_ptr<FakeCloudHooks> r;
    explicit RecordingOrchard(std::shared_ptr<FakeCloudHooks> h) : r(std::move(h)) {}
    void killTimers() override { ++r->timersKilled; }
    void loadPlots(int) override { ++r->plotsLoaded; }
};

struct FakeDialog : LoginDialog {
    std::vector<std::string> pages;
    void Show_SureToDownload() override { pages.push_back("confirm"); }
    void Show_Reload() override { pages.push_back("reload"); }
    void Close() override { pages.push_back("closed"); }
    std::string last() const { return pages.empty() ? "" : pages.back(); }
};

// An engine on a manual clock, quillamo-cloud on a free loopback port, and
// any number of data folders ("devices") used one at a time.
class CloudAppTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1'800'000'000, 0);
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);
    std::shared_ptr<FakeCloudHooks> hooks = std::make_shared<FakeCloudHooks>();
    std::shared_ptr<StoreRecord> core = std::make_shared<StoreRecord>();
    std::filesystem::path root;
    std::unique_ptr<cloud::CloudServer> server;

    void SetUp() override {
        char tmpl[] = "/tmp/quillamo-app-cloud-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        useHooks(hooks);
        GameManager::languageCode = "zh-TW";
        ManualBackup::remain_count() = ManualBackup::kBackupsPerRun;
        LoginFlowService::CancelPendingLogin();
    }
    // The flows' hooks, and the hub and the orchard recording into them.
    void useHooks(const std::shared_ptr<FakeCloudHooks>& h) {
        CloudHooks::install(h);
        engine->provide<HubService>(std::make_unique<RecordingHub>(h, core));
        engine->provide<OrchardService>(std::make_unique<RecordingOrchard>(h));
    }
    void TearDown() override {
        RealTimeUpload::Reset();
        DataBaseScript::CloseConnections();
        engine::Preferences::close();
        engine.reset();
        if (server) server->stop();
        server.reset();
        CloudHooks::install(nullptr);
        CloudSettings::setFunctionsHost("");
        CloudSettings::setSheetUrl("");
        GameManager::User_Data_Login.reset();
        GameManager::RealTime_Cache_Data.clear();
        GameManager::RT_Data_Backup.ClearData();
        LoginFlowService::CancelPendingLogin();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void startCloud(bool devIdentity = false) {
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (root / "cloud").string();
        o.threads = 8;
        o.devIdentity = devIdentity;
        cloud::CloudConfig c;
        c.payloadKey = "FemtLazo";
        server = std::make_unique<cloud::CloudServer>(o, c);
        ASSERT_TRUE(server->start());
        CloudSettings::setFunctionsHost("http://127.0.0.1:" + std::to_string(server->port()));
    }

    // Makes the named data folder the device's: its user database, its
    // preferences (install id, login record) and empty upload buffers.
    void useDevice(const std::string& name) {
        DataBaseScript::CloseConnections();
        engine::Preferences::close();
        const auto dir = root / name;
        std::filesystem::create_directories(dir);
        if (!std::filesystem::exists(dir / "user.db")) {
            std::string error;
            ASSERT_TRUE(DatabaseSchema::writeUserTemplate((dir / "user.db").string(), error)) << error;
        }
        DataBaseScript::UserdbPath = (dir / "user.db").string();
        DataBaseScript::ContentdbPath = (dir / "content.db").string();
        engine::Preferences::open((dir / "preferences.json").string());
        DataBaseScript::CreateEducationStats();
        DBManager::Reset();
        DBManager::InitDB();
        GameManager::User_Data_Login = Data_Login::GetData();
        GameManager::RealTime_Cache_Data.clear();
        GameManager::RT_Data_Backup.ClearData();
        RealTimeUpload::Reset();
    }

    // Frames until `done` holds, for at most a few seconds of real time (the
    // replies come over real sockets).
    bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->stepManual(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void settle() {
        pumpUntil([] { return false; }, 0.05);
    }

    // A loopback address nothing listens on: a port just bound and released.
    static std::string closedPortUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }

    static Data_Backup localRows() {
        Data_Backup b;
        DataBaseScript::GetBackupData(b);
        return b;
    }
    static void studyPlot(int plotId, int level) {
        // As a finished session stores it: into the table and, logged in, the change buffer.
        Data_Plot::orchard_id = 0;
        Data_Plot p;
        p.SetData(plotId, Data_Plot::Green, level, 1'800'000'000 + 3600, 0, 0, 0, 0);
        p.UpdateID();
        p.Save();
    }
    bool loggedIn() const { return GameManager::User_Data_Login && GameManager::User_Data_Login->is_login(); }

    // The e-mail login as a learner goes through it: address, the code from
    // the cloud's outbox, the check, then the flow with `dialog`.
    void requestAndVerify(const std::string& email, LoginDialog* dialog) {
        bool sent = false, checked = false;
        std::optional<bool> sentOk, checkOk;
        EmailLoginRequests::RequestCode(nullptr, email, [&](bool ok) { sentOk = ok; sent = true; });
        ASSERT_TRUE(pumpUntil([&] { return sent; }));
        ASSERT_TRUE(*sentOk);
        const std::string code = cloudtest::lastOutboxCode(server->outboxPath(), email);
        ASSERT_EQ(code.size(), 6u);
        EmailLoginRequests::Verify(nullptr, code, dialog, [&](bool ok) { checkOk = ok; checked = true; });
        ASSERT_TRUE(pumpUntil([&] { return checked; }));
        ASSERT_TRUE(*checkOk);
    }
};

}  // namespace cloud_app_test
