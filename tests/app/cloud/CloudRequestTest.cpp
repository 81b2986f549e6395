/*
 * Checks the cloud request layer from its path table up to the parsed reply. A plain test covers
 * type codes and URLs; the fixture's tests send real HTTP to a loopback peer whose handlers each
 * act out one answer, good or bad. A type code picks the path and so the handler, call() pumps
 * until the callback has run, and CloudReply then judges the body apart from the transport. SetUp
 * points the functions host at the peer before each fixture test, so a test may redirect it.
 */
#include <chrono>
#include <thread>

#include "app/cloud/CloudReply.h"
#include "app/cloud/CloudRequest.h"
#include "app/cloud/CloudUploadTransport.h"
#include "app/core/PayloadCipher.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "tests/app/cloud/CloudAppFixture.h"
#include "tests/support/LoopbackServer.h"

namespace cloud_app_test {
namespace {

TEST(CloudRequestPaths, EveryTypeHasItsPathAndUnknownCodesBackUp) {
    // Codes 8, 13 and -1 have no path of their own and land on /backupData, the path of code 0.
    const std::pair<int, const char*> table[] = {
        {0, "/backupData"},    {1, "/restoreData"},   {2, "/deleteData"},
        {3, "/failbackupData"}, {4, "/sendOTP"},       {5, "/checkloginData"},
        {6, "/setloginData"},  {7, "/realtimeData"},  {8, "/backupData"},
        {9, "/addTag"},        {10, "/removeTag"},    {11, "/bulkRemoveTagsByEmail"},
        {12, "/eventCounterData"}, {13, "/backupData"}, {-1, "/backupData"},
    };
    for (const auto& [type, path] : table) EXPECT_STREQ(CloudRequest::PathFor(type), path) << type;
    // The host ends in a slash and the paths begin with one; the URLs below must hold just one
    // between them.
    CloudSettings::setFunctionsHost("https://cloud.example/");
    EXPECT_EQ(CloudRequest::UrlFor(7), "https://cloud.example/realtimeData");
    EXPECT_EQ(CloudSettings::sheetUrl(), "https://cloud.example/sheet");
    CloudSettings::setFunctionsHost("");
    EXPECT_EQ(CloudRequest::UrlFor(4), "http://127.0.0.1:8723/sendOTP");
}

// One scripted peer per path: what a misbehaving or slow cloud can do.
class CloudTransportTest : public CloudAppTest {
protected:
    testing_support::LoopbackServer peer;
    std::string received;

    void SetUp() override {
        CloudAppTest::SetUp();
        auto& s = peer.server();
        s.Post("/backupData", [this](const httplib::Request& req, httplib::Response& res) {
            received = req.get_param_value("userdata");
            // The client has to escape a literal & inside the value, so a raw one in the body
            // means a second field was sent.
            res.set_content(req.body.find('&') == std::string::npos ? "one field" : "more fields", "text/plain");
        });
        s.Post("/restoreData", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        s.Post("/deleteData", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server body", "text/plain");
        });
        s.Post("/sendOTP", [](const httplib::Request&, httplib::Response& res) {
            // 700 ms outlasts the 0.3 s limit of the time-out case but not the 3 s given to the
            // host that is destroyed early.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            res.set_content("late", "text/plain");
        });
        s.Post("/checkloginData", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not an envelope!", "text/plain");
        });
        ASSERT_TRUE(peer.start());
        CloudSettings::setFunctionsHost(peer.baseUrl());
    }

    // Runs one request to completion on a host of its own.
    std::optional<std::optional<std::string>> call(int type, const std::string& userdata, double timeout = 0) {
        // Two layers: the outer optional stays empty until the callback runs, the inner one is
        // empty when the request failed. Callers can so tell a callback that never came from a
        // failure that was reported.
        std::optional<std::optional<std::string>> got;
        engine::Node* n = engine::Node::create("host");
        auto* host = n->addComponent<CloudRequestHost>();
        host->startRoutine(
            CloudRequest::UploadData(type, userdata, [&](std::optional<std::string> body) { got = std::move(body); }, timeout));
        pumpUntil([&] { return got.has_value(); }, 4);
        return got;
    }
};

TEST_F(CloudTransportTest, TheOneFieldArrivesIntactAndEmptyBodiesAreNotFailures) {
    // Holds characters that careless form encoding would spoil: + would come back as a space, &
    // would begin a second field named x.
    const std::string payload = "ab+/cd==\xE6\xB8\xAC \n&x=y";
    auto got = call(13, payload);
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(**got, "one field");
    EXPECT_EQ(received, payload);

    got = call(1, "x");
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(**got, "");
}

TEST_F(CloudTransportTest, FailuresReachTheCallerAsNothingWithALogLine) {
    struct Case {
        const char* name;
        int type;
        double timeout;
        const char* logged;
    } cases[] = {
        {"HTTP 500 with a body", 2, 0, "HTTP 500"},
        {"time-out", 4, 0.3, "[Cloud]"},
    };
    for (const auto& c : cases) {
        // A new capture per case, so the line logged by the case before cannot satisfy this one.
        engine::Log::Capture cap;
        auto got = call(c.type, "x", c.timeout);
        ASSERT_TRUE(got.has_value()) << c.name << ": the callback never ran";
        EXPECT_FALSE(got->has_value()) << c.name;
        EXPECT_TRUE(cap.contains(c.logged)) << c.name;
    }
    // A refused connection.
    CloudSettings::setFunctionsHost(closedPortUrl());
    auto got = call(0, "x");
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
}

TEST_F(CloudTransportTest, AnUndecipherableOrMissingReplyIsAFailure) {
    // For the transport this is a success; that the body is no envelope shows only in Read.
    auto got = call(5, "x");
    ASSERT_TRUE(got && *got);
    engine::Log::Capture cap;
    EXPECT_FALSE(CloudReply::Read(*got, "Test"));
    EXPECT_TRUE(cap.contains("[Test] The cloud's reply cannot be deciphered."));
    EXPECT_FALSE(CloudReply::Read(std::nullopt, "Test"));
    EXPECT_TRUE(cap.contains("[Test] data empty"));
    // Both decipher, yet are refused: the first is an array, not an object, and the second has its
    // status as the string "1" where the accepted reply below has the number 1.
    EXPECT_FALSE(CloudReply::Read(PayloadCipher::encrypt("[1,2]", "FemtLazo"), "Test"));
    EXPECT_FALSE(CloudReply::Read(PayloadCipher::encrypt(R"({"status":"1"})", "FemtLazo"), "Test"));
    const auto ok = CloudReply::Read(PayloadCipher::encrypt(R"({"status":1,"userdata":"u","data_key":"K"})", "FemtLazo"), "Test");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(ok->userdata, "u");
    EXPECT_EQ(ok->data_key, "K");
}

TEST_F(CloudTransportTest, AHostGoneBeforeTheReplyNeverCallsBack) {
    bool called = false;
    engine::Node* n = engine::Node::create("host");
    auto* host = n->addComponent<CloudRequestHost>();
    host->startRoutine(CloudRequest::UploadData(4, "x", [&](std::optional<std::string>) { called = true; }, 3));
    engine->stepManual(1.0 / 60);
    engine::Node::destroy(n);
    settle();
    // This wait is expected to run out; it ends early only if the callback fires.
    pumpUntil([&] { return called; }, 0.3);
    EXPECT_FALSE(called);
}

TEST_F(CloudTransportTest, TheStartUpsUploadsGoThroughTheSameRequests) {
    CloudTransport::install(std::make_shared<CloudUploadTransport>());
    auto ok = CloudTransport::get().upload(5, "x", 0);
    ASSERT_TRUE(pumpUntil([&] { return ok->isDone(); }));
    EXPECT_EQ(ok->reply, "not an envelope!");
    CloudSettings::setFunctionsHost(closedPortUrl());
    // isDone() turns true for a failed upload as well; the empty reply is what tells failure from
    // success.
    auto refused = CloudTransport::get().upload(CloudTransport::kFailBackup, "x", 0);
    ASSERT_TRUE(pumpUntil([&] { return refused->isDone(); }));
    EXPECT_FALSE(refused->reply);
    CloudTransport::install(nullptr);
}

TEST_F(CloudTransportTest, TheRealCloudAnswersABrokenPayloadWithHttp400AsAFailure) {
    startCloud();
    engine::Log::Capture cap;
    // The scripted peer answers any body on /backupData with a text, so the HTTP 400 has to come
    // from the server startCloud() runs.
    auto got = call(0, "not-a-payload");
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(cap.contains("HTTP 400"));
}

}  // namespace
}  // namespace cloud_app_test
