#pragma once
// The real quillamo program on a data folder, pointed at a quillamo-cloud the
// test starts on a free loopback port.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "server/CloudServer.h"
#include "server/CloudStore.h"
#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/FullLearner.h"

namespace cloud_program_test {

class CloudProgramTest : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;
    std::unique_ptr<cloud::CloudServer> server;

    void startCloud(const std::string& prefix) {
        folder.create(prefix);
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (folder.dir / "cloud").string();
        o.threads = 8;
        server = std::make_unique<cloud::CloudServer>(o);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        if (server) server->stop();
    }
    // The account's copy as the server stores it; "" when it has none.
    std::string storedCopy(const std::string& email) const {
        cloud::CloudStore store;
        if (!store.open(folder.dir / "cloud")) return {};
        const auto a = store.account(email);
        return a ? a->data : std::string();
    }
    // The end of a run's output (the folder goes with the test).
    std::string logTail(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }
    // One run of the program on `data` with `script`.
    void run(const std::filesystem::path& data, const std::string& name, const std::string& script,
             const std::function<void()>& whileRunning = {}) {
        const std::filesystem::path file = folder.dir / (name + ".txt");
        std::ofstream(file) << script;
        const std::string host = "http://127.0.0.1:" + std::to_string(server->port());
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(), "--data-dir", data.string(),
             "--assets-dir", folder.assets.string(), "--unix-time", std::to_string(fulllearner::kNow), "--lang", "zh-TW"},
            {{"QUILLAMO_CLOUD_HOST", host}, {"QUILLAMO_STATIC_HOST", host}, {"QUILLAMO_SHEET_URL", host + "/sheet"}},
            (folder.dir / (name + ".log")).string(), 270, whileRunning);
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logTail(name);
        ASSERT_EQ(r.exitCode, 0) << name << " failed:\n" << logTail(name);
    }
};

}  // namespace cloud_program_test
