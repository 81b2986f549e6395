// The hosted database's REST client against quillamo-cloud's JSON tree: its
// four operations, an HTTP error, and the address it builds.
#include <nlohmann/json.hpp>

#include "app/cloud/CloudDatabaseClient.h"
#include "engine/core/Log.h"
#include "server/PrivateFiles.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

using Json = nlohmann::json;

// Checks the address builder alone, with no server. The base address and the secret are static
// settings, so the test clears both at the end to leave nothing for later tests.
TEST(CloudDatabaseAddress, EverySegmentEscapedAndTheSecretLast) {
    CloudDatabaseClient::setDatabaseUrl("https://db.example.org/");
    CloudDatabaseClient::setSecret("");
    // The slash between segments stays while the blank becomes %20. The auth parameter is present
    // even when the secret is empty.
    EXPECT_EQ(CloudDatabaseClient::RequestUrl("users/a b"), "https://db.example.org/users/a%20b.json?auth=");
    // Outer slashes are dropped and the middle segment is escaped whole. Left raw, the question
    // mark would begin the query and the hash would cut off the rest as a fragment.
    EXPECT_EQ(CloudDatabaseClient::RequestUrl("/x/?#&/"), "https://db.example.org/x/%3F%23%26.json?auth=");
    EXPECT_EQ(CloudDatabaseClient::RequestUrl(""), "https://db.example.org/.json?auth=");
    // A parent segment gives no address at all, instead of one that could resolve to a different
    // node, here b.
    EXPECT_EQ(CloudDatabaseClient::RequestUrl("a/../b"), std::nullopt);
    CloudDatabaseClient::setSecret("s3&cret");
    // An unescaped ampersand would end the auth value after "s3" and begin another parameter.
    EXPECT_EQ(CloudDatabaseClient::RequestUrl("n"), "https://db.example.org/n.json?auth=s3%26cret");
    CloudDatabaseClient::setDatabaseUrl("");
    CloudDatabaseClient::setSecret("");
}

// The client's operations report through callbacks, so the fixture stores their outcome in ok,
// error and deleted and steps frames until one of them is set.
class CloudDatabaseClientTest : public CloudAppTest {
protected:
    std::optional<std::string> ok, error;
    bool deleted = false;

    void SetUp() override {
        CloudAppTest::SetUp();
        startCloud();
        // Comes after startCloud, because the port is known only once the server has bound it and
        // the tree secret is read from the running server.
        CloudDatabaseClient::setDatabaseUrl("http://127.0.0.1:" + std::to_string(server->port()) + "/rtdb");
        CloudDatabaseClient::setSecret(server->treeSecret());
    }
    void TearDown() override {
        CloudDatabaseClient::setDatabaseUrl("");
        CloudDatabaseClient::setSecret("");
        CloudAppTest::TearDown();
    }
    auto onOk() {
        return [this](const std::string& body) { ok = body; };
    }
    auto onError() {
        return [this](const std::string& why) { error = why; };
    }
    void run(engine::Routine r) {
        // Old outcomes are cleared first; otherwise the wait below would end at once on the
        // previous request's result.
        ok.reset();
        error.reset();
        deleted = false;
        CloudRequestHost::run(std::move(r));
        ASSERT_TRUE(pumpUntil([&] { return ok || error || deleted; }));
    }
    Json read(const std::string& path) {
        run(CloudDatabaseClient::GetData(path, onOk(), onError()));
        // A failed read yields the string "failed", which matches none of the values the tests
        // expect. A node that does not exist is a successful read of JSON null.
        return ok ? Json::parse(*ok) : Json("failed");
    }
};

TEST_F(CloudDatabaseClientTest, PutReadPatchAndDelete) {
    run(CloudDatabaseClient::PutData("learners/a b/profile", R"({"name":"Mei","level":3,"tags":["x","y"]})", onOk(),
                                     onError()));
    ASSERT_TRUE(ok) << error.value_or("");
    // The tree keeps arrays as objects keyed by index, so ["x","y"] comes back as
    // {"0":"x","1":"y"}.
    EXPECT_EQ(read("learners/a b/profile"), Json::parse(R"({"name":"Mei","level":3,"tags":{"0":"x","1":"y"}})"));
    EXPECT_EQ(read("learners/a b/profile/level"), 3);

    run(CloudDatabaseClient::PatchData("learners/a b/profile", R"({"level":4,"streak":{"days":12},"name":null})",
                                       onOk(), onError()));
    ASSERT_TRUE(ok) << error.value_or("");
    // One patch does three things: level goes from 3 to 4, streak is added, and the null removes
    // name. The unmentioned tags stay. Reading from the parent also shows the key stored as "a b",
    // not in its escaped form.
    EXPECT_EQ(read("learners"),
              Json::parse(R"({"a b":{"profile":{"level":4,"streak":{"days":12},"tags":{"0":"x","1":"y"}}}})"));

    // A leaf written under replaces the leaf above it, and the other way round.
    run(CloudDatabaseClient::PutData("learners/a b/profile/level/best", "9", onOk(), onError()));
    EXPECT_EQ(read("learners/a b/profile/level"), Json::parse(R"({"best":9})"));

    // Started without the run helper, which is fine here because the read just before has already
    // cleared error and deleted.
    CloudRequestHost::run(CloudDatabaseClient::DeleteData(
        "learners/a b/profile/streak", [this] { deleted = true; }, onError()));
    ASSERT_TRUE(pumpUntil([&] { return deleted || error; }));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(read("learners/a b/profile/streak"), nullptr);
    EXPECT_EQ(read("nobody"), nullptr);
}

TEST_F(CloudDatabaseClientTest, RefusalsCallOnErrorAndTheSecretIsNeverLogged) {
    // Opened before the first request, so the log lines of every refusal below are among those
    // searched at the end.
    engine::Log::Capture cap;
    // Not JSON: the database answers 400.
    run(CloudDatabaseClient::PutData("a", "{not json", onOk(), onError()));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("HTTP 400"), std::string::npos) << *error;
    // A key the tree does not take.
    run(CloudDatabaseClient::PatchData("a", R"({"b.c":1})", onOk(), onError()));
    EXPECT_TRUE(error && error->find("HTTP 400") != std::string::npos);

    // The wrong secret, and none at all: 401.
    CloudDatabaseClient::setSecret("not-the-secret");
    run(CloudDatabaseClient::GetData("a", onOk(), onError()));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("HTTP 401"), std::string::npos) << *error;
    CloudDatabaseClient::setSecret("");
    CloudRequestHost::run(CloudDatabaseClient::DeleteData("a", [this] { deleted = true; }, onError()));
    ASSERT_TRUE(pumpUntil([&] { return deleted || error; }));
    EXPECT_FALSE(deleted);

    for (const auto& line : cap.lines()) {
        EXPECT_EQ(line.find(server->treeSecret()), std::string::npos) << line;
        // Looking for the parameter name as well catches a logged address that carries the wrong
        // secret, which the search for the real one would not find.
        EXPECT_EQ(line.find("auth="), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace cloud_app_test
