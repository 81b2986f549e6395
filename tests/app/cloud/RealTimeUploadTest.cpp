/*
 * Runs the real-time upload one tick at a time against a loopback server that records every
 * decrypted payload and answers as the test chooses. A saved change waits in a buffer, a tick
 * moves the buffer into the cached payload and posts it, and the reply decides whether that
 * payload is cleared, kept for another try or followed by a logout. Account deletion posts to the
 * same address and is tested here too. The server handles posts on its own thread, so the recorded
 * ones are read under a mutex.
 */
#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/cloud/AccountDeletion.h"
#include "app/cloud/CloudFacade.h"
#include "app/core/PayloadCipher.h"
#include "engine/core/Node.h"
#include "engine/web/WebClient.h"
#include "tests/app/cloud/CloudAppFixture.h"
#include "tests/support/LoopbackServer.h"

namespace cloud_app_test {
namespace {

// A cloud whose real-time answer the test chooses; it records every payload.
class RealTimeTickTest : public CloudAppTest {
protected:
    testing_support::LoopbackServer peer;
    std::mutex m;
    std::vector<nlohmann::ordered_json> posts;
    // The handler reads the status and the answer on the server's thread, so tests change them
    // only while no post is out.
    int httpStatus = 200;
    std::string answer = "1";

    void SetUp() override {
        CloudAppTest::SetUp();
        peer.server().Post("/realtimeData", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            const auto plain = PayloadCipher::decrypt(req.get_param_value("userdata"), "FemtLazo");
            // A payload that cannot be decrypted is recorded as null, so it still counts as a
            // post.
            posts.push_back(nlohmann::ordered_json::parse(plain.value_or("null"), nullptr, false));
            res.status = httpStatus;
            // The answer travels in the encrypted body, apart from the HTTP status. With status
            // 500 the body is still sent, and the app has to ignore it.
            nlohmann::json r{{"status", 1}, {"userdata", answer}};
            res.set_content(PayloadCipher::encrypt(r.dump(), "FemtLazo"), "text/plain");
        });
        ASSERT_TRUE(peer.start());
        CloudSettings::setFunctionsHost(peer.baseUrl());
        useDevice("A");
    }
    size_t postCount() {
        std::lock_guard lock(m);
        return posts.size();
    }
    // Needs at least one recorded post, since back() on an empty vector is undefined.
    nlohmann::ordered_json lastPost() {
        std::lock_guard lock(m);
        return posts.back();
    }
    // Sets the login in memory only, with no request. The token is a plain word that tests can
    // search for in payloads.
    void login() {
        Data_Login l;
        l.status_code = 1;
        l.email = "a@example.com";
        l.login_type = 0;
        l.secret_guid = DBManager::GetGUID();
        l.session_token = "secret-session";
        GameManager::User_Data_Login = l;
    }
    // One tick and its reply.
    void tickAndWait() {
        // When the tick has nothing to send, no post is in flight and the wait ends at once, so
        // this also serves for idle ticks.
        RealTimeUpload::RealTimeBackup();
        ASSERT_TRUE(pumpUntil([] { return !RealTimeUpload::InFlight(); }));
    }
    // The backup is a JSON string within the payload. Its User list is flat, with keys at even
    // places and values at odd ones: "first", "1".
    static nlohmann::json userList(const nlohmann::ordered_json& post) {
        return nlohmann::json::parse(post["backup_data"].get<std::string>())["User"];
    }
};

TEST_F(RealTimeTickTest, LoggedOutOrIdleSendsNothing) {
    DataBaseScript::SaveUserValue("k", "v", false);
    RealTimeUpload::RealTimeBackup();
    login();
    RealTimeUpload::RealTimeBackup();
    settle();
    EXPECT_EQ(postCount(), 0u);
    EXPECT_FALSE(RealTimeUpload::InFlight());
}

TEST_F(RealTimeTickTest, ChangesGoOutOncePerPostAndAChangeWhilePendingWaitsForTheNext) {
    login();
    DataBaseScript::SaveUserValue("first", "1", true);
    RealTimeUpload::RealTimeBackup();
    ASSERT_TRUE(RealTimeUpload::InFlight());
    // Copied before any pumping, so this is the payload as it waits for its reply.
    const std::string pending = GameManager::RealTime_Cache_Data;
    EXPECT_FALSE(pending.empty());
    EXPECT_EQ(pending.find("secret-session"), std::string::npos) << "the session is added on the wire only";

    // A change and another tick before the reply: no second post, and the
    // change stays in the buffer.
    DataBaseScript::SaveUserValue("second", "2", true);
    RealTimeUpload::RealTimeBackup();
    ASSERT_TRUE(pumpUntil([] { return !RealTimeUpload::InFlight(); }));
    ASSERT_EQ(postCount(), 1u);
    const auto first = lastPost();
    EXPECT_EQ(first["flag"], 1);
    EXPECT_EQ(first["session_token"], "secret-session");
    // The posts are parsed as ordered JSON because plain JSON would sort the members and hide the
    // order on the wire.
    EXPECT_EQ(first.items().begin().key(), "flag");
    EXPECT_EQ(std::prev(first.end()).key(), "session_token") << "the session is the last member";
    // Only the first change is here, as the payload was built before the second was saved.
    EXPECT_EQ(userList(first), nlohmann::json::array({"first", "1"}));
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);

    tickAndWait();
    ASSERT_EQ(postCount(), 2u);
    EXPECT_EQ(userList(lastPost()), nlohmann::json::array({"second", "2"}));
    tickAndWait();
    EXPECT_EQ(postCount(), 2u) << "idle again";
}

TEST_F(RealTimeTickTest, AFailedPostKeepsThePayloadAndMarksTheLoginUnsynced) {
    login();
    DataBaseScript::SaveUserValue("k", "v", true);
    httpStatus = 500;
    tickAndWait();
    // Status 2 means logged in but not synced. Ticks still send in this state, which is how the
    // retry below gets out.
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 2);
    EXPECT_FALSE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_EQ(core->noSync.back(), true);
    EXPECT_EQ(Data_Login::GetData().status_code, 2) << "stored, so a restart shows it too";

    httpStatus = 200;
    tickAndWait();
    ASSERT_EQ(postCount(), 2u);
    // The buffer was emptied by the first tick, so the retry can only come from the cached
    // payload.
    EXPECT_EQ(userList(lastPost()), nlohmann::json::array({"k", "v"})) << "the same payload again";
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);
    EXPECT_EQ(core->noSync.back(), false);
}

TEST_F(RealTimeTickTest, ALateReplyNeverClearsANewerPayload) {
    login();
    DataBaseScript::SaveUserValue("k", "v", true);
    RealTimeUpload::RealTimeBackup();
    // A restore by code replaced the pending payload while the post was out.
    GameManager::RealTime_Data.SetData(0, "a@example.com", DBManager::GetGUID(), "{}");
    // Replaced while the post is out and before anything is pumped. The reply belongs to the old
    // payload and must see that the cache no longer holds it.
    GameManager::RealTime_Cache_Data = GameManager::RealTime_Data.ToJson();
    const std::string newer = GameManager::RealTime_Cache_Data;
    ASSERT_TRUE(pumpUntil([] { return !RealTimeUpload::InFlight(); }));
    EXPECT_EQ(GameManager::RealTime_Cache_Data, newer);
    tickAndWait();
    // Flag 0 shows that the newer full copy went out, not the older change with flag 1.
    EXPECT_EQ(lastPost()["flag"], 0);
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
}

TEST_F(RealTimeTickTest, APostWhoseHostWentAwayDoesNotBlockTheNext) {
    login();
    DataBaseScript::SaveUserValue("k", "v", true);
    RealTimeUpload::RealTimeBackup();
    ASSERT_TRUE(RealTimeUpload::InFlight());
    // The reply can no longer arrive once the host node is gone. If the upload still counted as in
    // flight, every later tick would be skipped.
    engine::Node::destroyImmediate(CloudRequestHost::get().node());
    tickAndWait();
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    // The server may have received the first post as well, so the test looks at the last one and
    // not at the count.
    EXPECT_EQ(userList(lastPost()), nlohmann::json::array({"k", "v"}));
}

TEST_F(RealTimeTickTest, MinusOneLogsOutAndTheNextTickSendsNothing) {
    login();
    DataBaseScript::SaveUserValue("k", "v", true);
    // The cloud ends the session through the answer, with HTTP status 200, so this is not handled
    // as a failed post.
    answer = "-1";
    tickAndWait();
    EXPECT_EQ(GameManager::User_Data_Login->status_code, -1);
    EXPECT_TRUE(GameManager::User_Data_Login->session_token.empty());
    EXPECT_EQ(core->noSync.back(), true);
    // Gives the next tick something to send, so only the logout can explain why no post follows.
    DataBaseScript::SaveUserValue("k2", "v", true);
    RealTimeUpload::RealTimeBackup();
    settle();
    EXPECT_EQ(postCount(), 1u);
}

TEST_F(RealTimeTickTest, ARefusedDeletionLogsOutAndAFailedOneChangesNothing) {
    login();
    DataBaseScript::SaveUserValue("k", "v", true);
    std::optional<AccountDeletion::Outcome> outcome;
    httpStatus = 500;
    AccountDeletion::DeleteAccount(nullptr, [&](AccountDeletion::Outcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, AccountDeletion::Outcome::Failed);
    EXPECT_EQ(hooks->last(), "error");
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);
    EXPECT_TRUE(GameManager::RT_Data_Backup.HasData()) << "the buffer is not touched";

    httpStatus = 200;
    answer = "0";
    // Cleared so that the wait below is for the second attempt and does not end on the first
    // outcome.
    outcome.reset();
    AccountDeletion::DeleteAccount(nullptr, [&](AccountDeletion::Outcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, AccountDeletion::Outcome::Refused);
    EXPECT_EQ(hooks->deletion, false);
    EXPECT_EQ(GameManager::User_Data_Login->status_code, -1);
    // A deletion is marked by flag 9 and carries no rows, but it needs the session like any
    // upload.
    EXPECT_EQ(lastPost()["flag"], 9);
    EXPECT_EQ(lastPost()["backup_data"], "");
    EXPECT_EQ(lastPost()["session_token"], "secret-session");
}

// The confirmation dialog closes on every answer of the cloud, deleted or
// refused (the account panel says which), and keeps the busy overlay's error
// panel only when no answer came, for another try.
TEST_F(RealTimeTickTest, TheDeletionDialogClosesOnEveryAnswerOfTheCloud) {
    struct Case {
        const char* name;
        int http;
        const char* answer;
        bool closes;
        const char* busy;
        std::optional<bool> deleted;
    };
    // The last row pairs the answer for success with status 500, to show that a failed request
    // counts as no answer whatever its body says.
    const Case cases[] = {
        {"deleted", 200, "1", true, "close", true},
        {"refused", 200, "0", true, "close", false},
        {"no answer", 500, "1", false, "error", std::nullopt},
    };
    CloudFacade wired;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case, since the deletion answered before it leaves the learner logged
        // out.
        login();
        // Cleared so that the case without an answer cannot pass or fail on the previous case's
        // value.
        hooks->deletion.reset();
        httpStatus = c.http;
        answer = c.answer;
        std::optional<bool> closes;
        wired.deleteAccount([&](bool answered) { closes = answered; });
        ASSERT_TRUE(pumpUntil([&] { return closes.has_value(); }));
        EXPECT_EQ(*closes, c.closes);
        EXPECT_EQ(hooks->last(), c.busy);
        EXPECT_EQ(hooks->deletion, c.deleted);
    }
}

TEST(RealTimePayload, TheSupportSnapshotTakesTheKeyPlaceOrIsAppended) {
    struct SnapshotHooks : CloudHooks {
        std::string captureSupportSnapshot() override { return "{\"s\":1}"; }
    };
    CloudHooks::install(std::make_shared<SnapshotHooks>());
    // A snapshot already stored under its key is replaced in place, so the list keeps its length.
    // Otherwise key and value are added at the end, and a missing User list is created for them.
    struct Case {
        const char* backup;
        nlohmann::json user;
    } cases[] = {
        {R"({"User":["a","1","supportContactSnapshot","old"]})", {"a", "1", "supportContactSnapshot", "{\"s\":1}"}},
        // At an odd place it is a value, not a key.
        {R"({"User":["x","supportContactSnapshot"]})", {"x", "supportContactSnapshot", "supportContactSnapshot", "{\"s\":1}"}},
        {R"({"PlotDataRecord":[]})", {"supportContactSnapshot", "{\"s\":1}"}},
    };
    for (const auto& c : cases) {
        Data_RealTime r;
        r.SetData(1, "e", "g", c.backup);
        const auto out = nlohmann::json::parse(RealTimeUpload::PrepareRealtimeDataForUpload(r.ToJson()));
        EXPECT_EQ(nlohmann::json::parse(out["backup_data"].get<std::string>())["User"], c.user) << c.backup;
    }
    // The hooks are shared by the process, so the snapshot is removed for the tests that follow.
    CloudHooks::install(nullptr);
}

}  // namespace
}  // namespace cloud_app_test
