#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "server/CloudServer.h"
#include "tests/server/CloudTestClient.h"

namespace cloudtest {

// A server of its own on a free loopback port, a fresh data folder and a clock
// the test moves.
class CloudServerTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "FemtLazo";
    std::filesystem::path dir;
    std::shared_ptr<std::atomic<int64_t>> clock = std::make_shared<std::atomic<int64_t>>(1'800'000'000);
    std::unique_ptr<cloud::CloudServer> server;

    void SetUp() override {
        char tmpl[] = "/tmp/quillamo-cloud-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "static");
        // A server refusing a connection closes it under a writing client.
        std::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        if (server) server->stop();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts the server; `tune` adjusts the options and rules first.
    void startServer(const std::function<void(cloud::ServerOptions&, cloud::CloudConfig&)>& tune = {}) {
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (dir / "data").string();
        o.staticDir = (dir / "static").string();
        o.threads = 8;
        cloud::CloudConfig c;
        c.payloadKey = kKey;
        auto t = clock;
        c.now = [t] { return t->load(); };
        if (tune) tune(o, c);
        server = std::make_unique<cloud::CloudServer>(o, c);
        ASSERT_TRUE(server->start());
        ASSERT_GT(server->port(), 0);
    }
    CloudTestClient client() { return CloudTestClient(server->port(), kKey); }
    void advance(int64_t seconds) { *clock += seconds; }
    std::string outboxCodeFor(const std::string& email) const { return lastOutboxCode(server->outboxPath(), email); }
    // What the app reads from the data folder to ask for identity tokens.
    std::string devIdentitySecret() const {
        std::ifstream in(dir / "data" / "dev-identity.secret");
        std::string secret;
        std::getline(in, secret);
        return secret;
    }
};

// A small backup record as the app writes it.
inline Json sampleBackup(int64_t word = 101) {
    Json b;
    b["PlotDataRecord"] = Json::array({3, 1, 2, 1, 0, 0, 0, 0, 0});
    b["PetDataRecord"] = Json::array({"1", "80", "0", "2", "0", "蘋果 it's", "0"});
    b["LearningRecord"] = Json::array({word, 1, 2, 0, 0, 1700000000});
    b["StatsDataRecord"] = Json::array();
    b["User"] = Json::array({"loginDays", "1101"});
    b["educationStats"] = Json::array();
    b["gameData"] = R"({"Currency":{"seed":50,"fruit":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}})";
    b["DB_VERSION"] = 1;
    return b;
}

}  // namespace cloudtest
