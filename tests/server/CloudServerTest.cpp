/*
 * Runs a real server on a loopback port and checks it from outside, through encrypted posts, plain
 * HTTP requests and, in one test, its SQLite file. Sign-in codes are read from the server's outbox
 * folder, and the resulting token goes into later account requests. Expiry and rate windows are
 * reached by moving the fixture's clock, so no test waits for real time. Replies carry a status
 * and a userdata text, and refusals are told apart by both.
 */
#include <sqlite3.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "server/CloudService.h"
#include "tests/server/CloudServerFixture.h"

namespace cloudtest {
namespace {

// Sets (or, with nullptr, unsets) a variable for its lifetime.
class EnvGuard {
public:
    // The old value is copied before the change, because the pointer from getenv may not survive
    // setenv.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvGuard() {
        if (saved_) setenv(name_, saved_->c_str(), 1); else unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name has to outlive the guard; a string literal
    // does.
    const char* name_;
    // Empty means the variable was not set before, so the destructor unsets it instead of leaving
    // an empty value.
    std::optional<std::string> saved_;
};

// A partial record to lay over sampleBackup: word 303 is a new row, loginDays replaces an existing
// entry, lang is a new one, and gameData is replaced as a whole.
Json changeSet() {
    Json c;
    c["LearningRecord"] = Json::array({303, 0, 1, 1, 0, 1700000100});
    c["User"] = Json::array({"loginDays", "1111", "lang", "ja"});
    c["gameData"] = R"({"Currency":{"seed":40,"fruit":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}})";
    return c;
}

// Call this after a /sendOTP with an empty code, since that request is what puts a code in the
// outbox.
std::string outboxCode(const cloud::CloudServer& s, const std::string& email) {
    return lastOutboxCode(s.outboxPath(), email);
}

// The code is tried on day 31 and again on day 33, so the end of retention must lie between them.
// The restore on day 31 also must not start a new 30 days, or the last request would succeed.
TEST_F(CloudServerTest, BackupThenRestoreByCodeWithinRetention) {
    startServer();
    auto c = client();
    const Json record = sampleBackup();
    auto backup = c.post("/backupData", record);
    ASSERT_EQ(backup.http, 200);
    ASSERT_EQ(backup.status(), 1);
    const std::string code = (*backup.body)["data_key"];
    ASSERT_EQ(code.size(), cloud::CloudService::kCodeLength);
    for (char ch : code) EXPECT_NE(std::string(cloud::CloudService::kCodeAlphabet).find(ch), std::string::npos) << code;

    // Typed on another phone: lower case, with a blank.
    std::string typed = code.substr(0, 5) + " " + code.substr(5);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto restore = c.post("/restoreData", Json{{"data_key", typed}});
    ASSERT_EQ(restore.status(), 1);
    EXPECT_EQ(restore.userdata(), record.dump());  // member order kept

    // An unknown code and an empty one get the same status as an expired one.
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).status(), 0);
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", ""}}).status(), 0);

    advance(31 * 86400);
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", code}}).status(), 1) << "kept at least 30 days";
    advance(2 * 86400);
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", code}}).status(), 0);
}

TEST_F(CloudServerTest, BackupCodesDiffer) {
    startServer();
    auto c = client();
    std::set<std::string> codes;
    // The set drops duplicates, so 20 entries at the end mean that no two backups received the
    // same code.
    for (int i = 0; i < 20; ++i) codes.insert((*c.post("/backupData", sampleBackup(i)).body)["data_key"].get<std::string>());
    EXPECT_EQ(codes.size(), 20u);
}

// Wrong guesses count toward the limit: three of them use up the allowance of 3, and the fourth
// request is refused although its code is right. After 601 seconds the 600 second window has
// passed and the same code works, so the refusal did not harm the backup.
TEST_F(CloudServerTest, RestoresAreRateLimitedPerAddress) {
    startServer([](auto&, cloud::CloudConfig& c) {
        c.restoreLimit = 3;
        c.restoreWindowSeconds = 600;
    });
    auto c = client();
    const std::string code = (*c.post("/backupData", sampleBackup()).body)["data_key"];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.post("/restoreData", Json{{"data_key", "WRONGCODE2"}}).status(), 0);
    auto limited = c.post("/restoreData", Json{{"data_key", code}});
    EXPECT_EQ(limited.status(), 0);
    EXPECT_EQ(limited.userdata(), "rate_limited");
    advance(601);
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", code}}).status(), 1);
}

TEST_F(CloudServerTest, FailureBackupAnswersItsCode) {
    startServer();
    auto c = client();
    auto r = c.post("/failbackupData", Json{{"dbData", "U1FMaXRlIGZvcm1hdCAz"}, {"gameData", ""}});
    ASSERT_EQ(r.status(), 1);
    EXPECT_EQ((*r.body)["data_key"].get<std::string>().size(), cloud::CloudService::kCodeLength);
    // A number in place of the dbData text, with no gameData beside it, is answered with status 0.
    EXPECT_EQ(c.post("/failbackupData", Json{{"dbData", 5}}).status(), 0);
    // A support code is not a backup code.
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", (*r.body)["data_key"]}}).status(), 0);
}

TEST_F(CloudServerTest, OneTimeCodeSendVerifyAndLimits) {
    startServer();
    auto c = client();
    const std::string email = "learner@example.com";
    // The capture has to exist before the first request, so that the checks below see what the
    // server logs while it makes and verifies the code.
    engine::Log::Capture cap;

    ASSERT_EQ(c.post("/sendOTP", otpRecord(email, "")).status(), 1);
    const std::string code = outboxCode(*server, email);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), ::isdigit));
    EXPECT_FALSE(cap.contains(code)) << "codes are never logged";

    // The wrong code must differ from the random one, so the second value is used in case the
    // server happened to draw 000000.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    EXPECT_EQ(c.post("/sendOTP", otpRecord(email, wrong)).status(), 0);
    // An address typed with capitals and blanks is the same account.
    auto ok = c.post("/sendOTP", otpRecord("  Learner@Example.com ", code));
    ASSERT_EQ(ok.status(), 1);
    // userdata is itself JSON text inside the reply, so it takes a second parse.
    const auto token = Json::parse(ok.userdata()).value("session_token", "");
    EXPECT_GE(token.size(), 32u);
    EXPECT_FALSE(cap.contains(token));
    EXPECT_EQ(c.post("/sendOTP", otpRecord(email, code)).status(), 0) << "a code works once";

    // Expiry after ten minutes.
    ASSERT_EQ(c.post("/sendOTP", otpRecord(email, "")).status(), 1);
    const std::string late = outboxCode(*server, email);
    // Codes last 600 seconds, and 601 is just past that.
    advance(601);
    EXPECT_EQ(c.post("/sendOTP", otpRecord(email, late)).status(), 0);

    // Five wrong tries use the code up.
    ASSERT_EQ(c.post("/sendOTP", otpRecord(email, "")).status(), 1);
    const std::string guarded = outboxCode(*server, email);
    const std::string other = guarded == "123456" ? "654321" : "123456";
    // The five wrong tries are each refused, and then the right code is refused too, because the
    // tries are counted against the code and not against the value typed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.post("/sendOTP", otpRecord(email, other)).status(), 0);
    EXPECT_EQ(c.post("/sendOTP", otpRecord(email, guarded)).status(), 0);

    EXPECT_EQ(c.post("/sendOTP", otpRecord("not-an-address", "")).status(), 0);
}

TEST_F(CloudServerTest, CodeRequestsPerAddressAreLimited) {
    startServer([](auto&, cloud::CloudConfig& c) { c.otpSendLimit = 2; });
    auto c = client();
    EXPECT_EQ(c.post("/sendOTP", otpRecord("a@b.c", "")).status(), 1);
    EXPECT_EQ(c.post("/sendOTP", otpRecord("a@b.c", "")).status(), 1);
    EXPECT_EQ(c.post("/sendOTP", otpRecord("a@b.c", "")).status(), 0);
    EXPECT_EQ(c.post("/sendOTP", otpRecord("other@b.c", "")).status(), 1);
}

TEST_F(CloudServerTest, AccountLifecycleCreateFetchUploadDelete) {
    startServer();
    auto c = client();
    const std::string email = "kim@example.com", device = "0123456789abcdef0123456789abcdef";
    engine::Log::Capture cap;
    const auto token = signIn(c, server->outboxPath(), email);
    ASSERT_FALSE(token.empty());

    auto check = c.post("/checkloginData", loginRecord(email, device, token));
    ASSERT_EQ(check.status(), 1);
    // Checking a login reports whether the account exists and does not create it; exists turns to
    // 1 after /setloginData below.
    EXPECT_EQ(Json::parse(check.userdata()), (Json{{"email", email}, {"exists", 0}}));

    // New account: the device's data becomes the account's.
    auto create = c.post("/setloginData", loginRecord(email, device, token, sampleBackup(101).dump()));
    ASSERT_EQ(create.status(), 1);
    // Empty userdata tells the device that the server had no earlier copy, so its own data stands.
    EXPECT_EQ(create.userdata(), "");
    // A session token comes back unchanged. An identity token would be exchanged for a new one, as
    // the development identity test shows.
    EXPECT_EQ((*create.body)["session_token"], token);
    EXPECT_EQ(Json::parse(c.post("/checkloginData", loginRecord(email, device, token)).userdata())["exists"], 1);

    // A full copy, then changes.
    Json full = sampleBackup(202);
    // Flag 0 replaces the whole copy, flag 1 merges changes into it, and flag 9 deletes the
    // account. Word 101 from the creation is therefore gone, and the fetch below finds words 202
    // and 303.
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(0, email, device, full.dump(), token)).userdata(), "1");
    Json changes = changeSet();
    auto up = c.post("/realtimeData", realTimeRecord(1, email, device, changes.dump(), token));
    ASSERT_EQ(up.status(), 1);
    ASSERT_EQ(up.userdata(), "1");

    // Fetch: a login of the same account returns the server copy.
    auto fetch = c.post("/setloginData", loginRecord(email, device, token, sampleBackup(1).dump()));
    ASSERT_EQ(fetch.status(), 1);
    const Json copy = Json::parse(fetch.userdata());
    EXPECT_EQ(copy["LearningRecord"], (Json::array({202, 1, 2, 0, 0, 1700000000, 303, 0, 1, 1, 0, 1700000100})));
    EXPECT_EQ(copy["User"], (Json::array({"loginDays", "1111", "lang", "ja"})));
    EXPECT_EQ(copy["gameData"], changes["gameData"]);

    // Deletion ends the account and its sessions.
    auto del = c.post("/realtimeData", realTimeRecord(9, email, device, "", token));
    ASSERT_EQ(del.status(), 1);
    EXPECT_EQ(del.userdata(), "1");
    EXPECT_EQ(c.post("/checkloginData", loginRecord(email, device, token)).status(), 0);

    EXPECT_TRUE(cap.contains("POST /realtimeData 200"));
    // The last entry is a timestamp from the change set, standing for the uploaded content, which
    // must stay out of the log like the e-mail, token and device.
    for (const std::string& secret : {email, token, device, std::string("1700000100")})
        EXPECT_FALSE(cap.contains(secret)) << "logged: " << secret;
}

// A valid session for one e-mail must not open another. The account of the second user is created
// first, so a refusal cannot come from the account being absent.
TEST_F(CloudServerTest, TokensActOnlyOnTheirOwnAccount) {
    startServer();
    auto c = client();
    const auto mine = signIn(c, server->outboxPath(), "me@example.com");
    const auto theirs = signIn(c, server->outboxPath(), "them@example.com");
    ASSERT_EQ(c.post("/setloginData", loginRecord("them@example.com", "dev-b", theirs, sampleBackup().dump())).status(), 1);

    struct Case {
        const char* path;
        Json payload;
    };
    // The first four cases use a session that is valid for somebody else, the fifth has no token,
    // and the last has one the server never issued. They must look the same to the caller.
    const Case cases[] = {
        {"/checkloginData", loginRecord("them@example.com", "dev-a", mine)},
        {"/setloginData", loginRecord("them@example.com", "dev-a", mine)},
        {"/realtimeData", realTimeRecord(0, "them@example.com", "dev-b", sampleBackup().dump(), mine)},
        {"/realtimeData", realTimeRecord(9, "them@example.com", "dev-b", "", mine)},
        {"/setloginData", loginRecord("them@example.com", "dev-a", "")},
        {"/realtimeData", realTimeRecord(1, "them@example.com", "dev-b", "{}", "not-a-token")},
    };
    for (const auto& k : cases) {
        auto r = c.post(k.path, k.payload);
        EXPECT_EQ(r.status(), 0) << k.path << " " << k.payload.dump();
        EXPECT_EQ(r.userdata(), "unauthorized");
    }
    // Their data is untouched and their login still works.
    auto fetch = c.post("/setloginData", loginRecord("them@example.com", "dev-b", theirs));
    EXPECT_EQ(Json::parse(fetch.userdata()), sampleBackup());
}

TEST_F(CloudServerTest, SessionsExpire) {
    // With a lifetime of 100 seconds, the clock step of 101 below puts the session just past its
    // end.
    startServer([](auto&, cloud::CloudConfig& c) { c.sessionLifetimeSeconds = 100; });
    auto c = client();
    const auto token = signIn(c, server->outboxPath(), "e@example.com");
    ASSERT_EQ(c.post("/setloginData", loginRecord("e@example.com", "d", token, sampleBackup().dump())).status(), 1);
    advance(101);
    signIn(c, server->outboxPath(), "other@example.com");  // a new session sweeps expired ones
    EXPECT_EQ(c.post("/realtimeData", realTimeRecord(1, "e@example.com", "d", "{}", token)).userdata(), "unauthorized");
}

// An account belongs to the device that logged in last. Device A's token is still a valid session,
// but its uploads no longer count once device B has logged in.
TEST_F(CloudServerTest, SecondDeviceLoginEndsTheFirstDevicesUploads) {
    startServer();
    auto c = client();
    const std::string email = "two@example.com";
    const auto tokenA = signIn(c, server->outboxPath(), email);
    ASSERT_EQ(c.post("/setloginData", loginRecord(email, "device-a", tokenA, sampleBackup(1).dump())).status(), 1);
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(1, email, "device-a", sampleBackup(2).dump(), tokenA)).userdata(), "1");

    const auto tokenB = signIn(c, server->outboxPath(), email);
    auto loginB = c.post("/setloginData", loginRecord(email, "device-b", tokenB, sampleBackup(9).dump()));
    ASSERT_EQ(loginB.status(), 1);
    // This copy holds words 1 and 2, from device A's creation and upload. Word 9, sent with B's
    // login, is not in it because the account existed already.
    const std::string copyAtB = loginB.userdata();

    // Device A's stale full copy and its changes are refused with "-1".
    for (int flag : {0, 1, 9}) {
        auto stale = c.post("/realtimeData", realTimeRecord(flag, email, "device-a", flag == 9 ? "" : sampleBackup(77).dump(), tokenA));
        EXPECT_EQ(stale.status(), 1) << flag;
        EXPECT_EQ(stale.userdata(), "-1") << flag;
    }
    // Comparing the full text shows that none of the refused uploads left a trace.
    EXPECT_EQ(c.post("/setloginData", loginRecord(email, "device-b", tokenB)).userdata(), copyAtB);
    EXPECT_EQ(c.post("/realtimeData", realTimeRecord(1, email, "device-b", sampleBackup(3).dump(), tokenB)).userdata(), "1");
}

// Device A learns of the deletion through the same "-1" it would get after a takeover, even though
// the account and its sessions are gone.
TEST_F(CloudServerTest, DeletionLogsTheAccountsOtherDevicesOut) {
    startServer();
    auto c = client();
    const std::string email = "gone@example.com";
    const auto tokenA = signIn(c, server->outboxPath(), email);
    ASSERT_EQ(c.post("/setloginData", loginRecord(email, "device-a", tokenA, sampleBackup().dump())).status(), 1);
    const auto tokenB = signIn(c, server->outboxPath(), email);
    ASSERT_EQ(c.post("/setloginData", loginRecord(email, "device-b", tokenB)).status(), 1);
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(9, email, "device-b", "", tokenB)).userdata(), "1");

    auto stale = c.post("/realtimeData", realTimeRecord(1, email, "device-a", sampleBackup(4).dump(), tokenA));
    EXPECT_EQ(stale.status(), 1);
    EXPECT_EQ(stale.userdata(), "-1");
    // Neither token may bring the account back: a login that carries data would otherwise create
    // it again from an old device.
    for (const auto& token : {tokenA, tokenB}) {
        EXPECT_EQ(c.post("/checkloginData", loginRecord(email, "device-a", token)).status(), 0);
        EXPECT_EQ(c.post("/setloginData", loginRecord(email, "device-a", token, sampleBackup().dump())).status(), 0);
    }
    // A new login starts a new, empty account.
    const auto fresh = signIn(c, server->outboxPath(), email);
    EXPECT_EQ(Json::parse(c.post("/checkloginData", loginRecord(email, "device-a", fresh)).userdata())["exists"], 0);
}

TEST_F(CloudServerTest, MalformedRequestsFailAndTheServerStaysUp) {
    // The body limit is lowered to 64 KB so that the 100 KB form below exceeds it and gets 413.
    startServer([](cloud::ServerOptions& o, auto&) { o.maxBodyBytes = 64 * 1024; });
    auto c = client();
    const std::string wrongKey = PayloadCipher::encrypt(R"({"data_key":"X"})", "OtherKey");
    struct Case {
        const char* name;
        httplib::Params form;
        int http;
    };
    // The 400 cases fail at successive stages: finding the field, decoding Base64, decrypting to
    // something usable, and parsing JSON.
    const Case cases[] = {
        {"no field", {{"other", "x"}}, 400},
        {"not Base64", {{"userdata", "<html>oops</html>"}}, 400},
        {"other key", {{"userdata", wrongKey}}, 400},
        {"not JSON", {{"userdata", PayloadCipher::encrypt("{\"data_key\":", kKey)}}, 400},
        {"too large", {{"userdata", std::string(100 * 1024, 'A')}}, 413},
    };
    for (const auto& k : cases) {
        auto r = c.postRaw("/restoreData", k.form);
        EXPECT_EQ(r.http, k.http) << k.name;
        // The reply body is checked for the 400 cases alone; for 413 the HTTP status is all that
        // is asserted.
        if (k.http == 400) {
            EXPECT_EQ(r.status(), 0) << k.name;
        }
    }
    struct JsonCase {
        const char* path;
        Json payload;
    };
    // These payloads decrypt and parse, so it is their content that is refused: incomplete rows
    // such as 3 plot values where sampleBackup has 9, numbers where User takes text, wrong types,
    // an empty event id, and an unknown or absent sheet kind.
    const JsonCase bad[] = {
        {"/backupData", Json::array({1, 2})},
        {"/backupData", Json{{"PlotDataRecord", Json::array({1, 2, 3})}}},
        {"/backupData", Json{{"User", Json::array({1, 2})}}},
        {"/backupData", Json{{"LearningRecord", "x"}}},
        {"/realtimeData", Json{{"flag", "zero"}}},
        {"/addTag", Json{{"email", "a@b.c"}, {"tag_ids", Json::array({"x"})}}},
        {"/eventCounterData", Json{{"event_id", ""}}},
        {"/sheet", Json{{"TP", "99"}}},
        {"/sheet", Json{{"email", "a@b.c"}}},
    };
    for (const auto& k : bad) EXPECT_EQ(c.post(k.path, k.payload).status(), 0) << k.path << " " << k.payload.dump();
    // A good request after all the bad ones shows that the server still works.
    EXPECT_EQ(c.post("/backupData", sampleBackup()).status(), 1);
}

TEST_F(CloudServerTest, MalformedChangesLeaveTheAccountCopyAlone) {
    startServer();
    auto c = client();
    const auto token = signIn(c, server->outboxPath(), "m@example.com");
    ASSERT_EQ(c.post("/setloginData", loginRecord("m@example.com", "d", token, sampleBackup().dump())).status(), 1);
    // The learning row has 3 values instead of 6 while the User pair is well formed. The record
    // must be refused as a whole; applying the valid half would leave the pair k, v in the copy
    // compared at the end.
    const Json broken = Json{{"LearningRecord", Json::array({1, 2, 3})}, {"User", Json::array({"k", "v"})}};
    for (int flag : {0, 1}) {
        auto r = c.post("/realtimeData", realTimeRecord(flag, "m@example.com", "d", broken.dump(), token));
        EXPECT_EQ(r.status(), 0);
        EXPECT_EQ(c.post("/realtimeData", realTimeRecord(flag, "m@example.com", "d", "{not json", token)).status(), 0);
    }
    EXPECT_EQ(Json::parse(c.post("/setloginData", loginRecord("m@example.com", "d", token)).userdata()), sampleBackup());
}

TEST_F(CloudServerTest, SpreadsheetKindsAndSurveyStatuses) {
    startServer();
    auto c = client();
    for (const char* tp : {"10", "20", "25"}) EXPECT_EQ(c.post("/sheet", Json{{"TP", tp}, {"email", "x@y.z"}}).status(), 1) << tp;
    const std::string token = signIn(c, server->outboxPath(), "s@example.com");

    // For surveys the status is more than success or failure: 1 is a new row, 2 replaces the row
    // of the install id, and 3 replaces the row of the e-mail. The steps below go through them in
    // that order.
    Json survey{{"TP", "40"}, {"uuid", "u1"}, {"email", ""}, {"survey_0", "學生"}, {"survey_1", "none"},
                {"plots", "3"}, {"version", "v.1.0"}, {"logindays", "2"}, {"platform", "android"}};
    EXPECT_EQ(c.post("/sheet", survey).status(), 1);  // created
    survey["email"] = "s@example.com";
    EXPECT_EQ(c.post("/sheet", survey).status(), 2);  // overrides the install id's row
    // The e-mail's row is replaced only by its session; without one the
    // install id's row is written again.
    EXPECT_EQ(c.post("/sheet", survey).status(), 2);
    survey["session_token"] = token;
    EXPECT_EQ(c.post("/sheet", survey).status(), 3);  // overrides the e-mail's row

    Json login{{"TP", "50"}, {"uuid", "u1"}, {"email", "s@example.com"}, {"language", "ja"}};
    EXPECT_EQ(c.post("/sheet", login).status(), 1);
    // Kind 60 needs a session for its e-mail, whereas kind 50 above is accepted without one.
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", "s@example.com"}}).status(), 0);
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", "s@example.com"}, {"session_token", token}}).status(), 1);
}

// Word error reports are kept in their table, and one install cannot fill
// it: 50 a day per install, 500 a day per address of installs made up.
TEST_F(CloudServerTest, WordErrorReportsAreKeptAndLimitedPerInstallPerDay) {
    startServer();
    auto c = client();
    // The texts hold quotes, a line break, SQL, a control character and a symbol outside ASCII, so
    // the database check at the end shows that they are stored exactly as sent.
    auto report = [](const std::string& uuid, int n) {
        return Json{{"TP", "20"},   {"dbidnew", std::to_string(n)}, {"dbid", "v.1.0"}, {"orchard", "果園1"},
                    {"plot", "1"},  {"word", "a\"b<c>\n'; DROP TABLE x;--"}, {"choice", "蘋果"},
                    {"category", "中文定義"}, {"description", "說明 \u0001 ☃"}, {"uuid", uuid},
                    {"login_email", ""}, {"language", "zh-TW"}};
    };
    for (int i = 0; i < 50; ++i) ASSERT_EQ(c.post("/sheet", report("install-a", i)).status(), 1) << i;
    EXPECT_EQ(c.post("/sheet", report("install-a", 50)).status(), 0) << "the 51st of the day";
    EXPECT_EQ(c.post("/sheet", report("install-b", 0)).status(), 1) << "another install is not held back";
    advance(86401);
    EXPECT_EQ(c.post("/sheet", report("install-a", 51)).status(), 1) << "a day later";
    // Made-up installs from one address stop at the address's limit.
    int accepted = 0;
    // Each made-up install sends one report, far below its own limit of 50, so what stops them is
    // the shared limit of the address. The report of install-a after the clock step used one of
    // the 500, which leaves 499.
    for (int i = 0; i < 520; ++i) accepted += c.post("/sheet", report("made-up-" + std::to_string(i), i)).status() == 1;
    EXPECT_EQ(accepted, 500 - 1) << "one of the address's reports came earlier in this window";
    // The server is destroyed before the test opens its database file; TearDown accepts the empty
    // pointer.
    server.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "cloud.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The 50 reports of the first day and one of the next make 51 rows, so the refused report was
    // not stored. The texts are the same in all rows, so MAX just picks one.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*), MAX(word), MAX(description) FROM sheet_word_error WHERE uuid='install-a'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 51);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "a\"b<c>\n'; DROP TABLE x;--");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "說明 \u0001 ☃");
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(CloudServerTest, TagsAndEventCounters) {
    startServer();
    auto c = client();
    const std::string token = signIn(c, server->outboxPath(), "t@example.com");
    // Adding tags works without a session, while the two removals below send one.
    EXPECT_EQ(c.post("/addTag", Json{{"email", "t@example.com"}, {"tag_ids", Json::array({5, 7})}}).status(), 1);
    EXPECT_EQ(c.post("/removeTag", Json{{"email", "t@example.com"}, {"tag_ids", Json::array({5})}, {"session_token", token}}).status(), 1);
    EXPECT_EQ(c.post("/bulkRemoveTagsByEmail",
                     Json{{"email", "t@example.com"}, {"tag_ids", Json::array({7})}, {"session_token", token}})
                  .status(),
              1);
    Json counter{{"event_id", "bgm_change_3"}, {"count", 1}, {"platform", "android"}, {"app_version", "1.0"},
                 {"language", "ko"}, {"client_timestamp", 1800000000}};
    EXPECT_EQ(c.post("/eventCounterData", counter).status(), 1);
    // The first event had no parameters and was accepted, so they are optional.
    counter["parameters"] = Json{{"a", 1}};
    EXPECT_EQ(c.post("/eventCounterData", counter).status(), 1);
}

TEST_F(CloudServerTest, TheHostedTreeChecksItsSecretPathsAndSizes) {
    startServer();
    const std::string secret = server->treeSecret();
    ASSERT_GE(secret.size(), 16u);
    auto c = client();
    auto& h = c.http();
    // Builds the request path: "a/b" becomes /rtdb/a/b.json with the secret as auth, and an empty
    // path gives /rtdb/.json, the root.
    auto at = [&](const std::string& path, const std::string& auth) { return "/rtdb/" + path + ".json?auth=" + auth; };

    // The root takes a whole tree.
    auto r = h.Put(at("", secret), R"({"a":{"b":1},"c":[true,"x"]})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    r = h.Get(at("", secret));
    ASSERT_TRUE(r);
    // Arrays are stored as objects keyed by index, so the list under c comes back with the keys 0
    // and 1.
    EXPECT_EQ(Json::parse(r->body), Json::parse(R"({"a":{"b":1},"c":{"0":true,"1":"x"}})"));
    EXPECT_EQ(h.Get(at("a%2Fb", secret))->status, 400) << "one segment may not name two";
    EXPECT_EQ(h.Get(at("a/b", secret))->body, "1");

    // The secret, in every method; the wrong one changes nothing.
    for (const std::string& auth : {std::string(), std::string("wrong"), secret.substr(1)}) {
        EXPECT_EQ(h.Get(at("a", auth))->status, 401);
        EXPECT_EQ(h.Delete(at("a", auth))->status, 401);
        EXPECT_EQ(h.Put(at("a", auth), "2", "application/json")->status, 401);
        EXPECT_EQ(h.Patch(at("a", auth), R"({"b":2})", "application/json")->status, 401);
    }
    EXPECT_EQ(h.Get(at("a/b", secret))->body, "1");
    EXPECT_EQ(h.Post(at("a", secret), "1", "application/json")->status, 405);
    EXPECT_EQ(h.Get("/rtdb/a?auth=" + secret)->status, 400) << "no .json";

    // Keys, depth and size.
    EXPECT_EQ(h.Put(at("a", secret), R"({"x.y":1})", "application/json")->status, 400);
    EXPECT_EQ(h.Put(at("a", secret), R"({"":1})", "application/json")->status, 400);
    std::string deep = "1";
    // Forty rounds wrap the value in forty nested objects, which is past the accepted depth.
    for (int i = 0; i < 40; ++i) deep = "{\"k\":" + deep + "}";
    EXPECT_EQ(h.Put(at("a", secret), deep, "application/json")->status, 400);
    // 2 << 20 is 2 MiB, and the size is refused with 413, unlike the 400 for bad keys and depth.
    EXPECT_EQ(h.Put(at("a", secret), "\"" + std::string(2 << 20, 'x') + "\"", "application/json")->status, 413);
    EXPECT_EQ(h.Get(at("a/b", secret))->body, "1") << "refused writes left the tree alone";

    // A write at the limit (20,000 values, a year of daily rows for fifty
    // learners) is whole when read back; one value more is refused.
    Json big = Json::object();
    for (int learner = 0; learner < 50; ++learner)
        for (int day = 0; day < 400; ++day) big["l" + std::to_string(learner)]["d" + std::to_string(day)] = day;
    EXPECT_EQ(h.Put(at("year", secret), big.dump(), "application/json")->status, 200);
    auto back = h.Get(at("year", secret));
    ASSERT_TRUE(back);
    // nlohmann::json sorts object members by key, so the order in which the server returns them
    // does not matter here.
    EXPECT_TRUE(nlohmann::json::parse(back->body) == nlohmann::json::parse(big.dump())) << "the tree came back changed";
    EXPECT_EQ(h.Get(at("year/l49/d399", secret))->body, "399");
    big["l0"]["extra"] = 1;
    EXPECT_EQ(h.Put(at("year", secret), big.dump(), "application/json")->status, 400);
    // The refused write must not be applied in part, and a path without a value reads as the text
    // null.
    EXPECT_EQ(h.Get(at("year/l0/extra", secret))->body, "null");

    // The secret stays the folder's across restarts.
    server->stop();
    startServer();
    EXPECT_EQ(server->treeSecret(), secret);
    // The restarted server may listen on another port, so the old client cannot be used again.
    auto c2 = client();
    EXPECT_EQ(c2.http().Get(at("a/b", secret))->body, "1");
}

TEST_F(CloudServerTest, StaticFilesAreServedFromTheFolderOnly) {
    std::filesystem::create_directories(dir / "static" / "packs");
    startServer();
    // The files are written after the start, so the server has to read the folder when a request
    // comes in.
    std::ofstream(dir / "static" / "V28.json") << R"({"android_url_jp":[]})";
    // This file lies one level above the static folder, exactly where the ../ paths below would
    // lead.
    std::ofstream(dir / "secret.txt") << "outside";
    auto c = client();
    auto res = c.http().Get("/V28.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"android_url_jp":[]})");

    // Over three 64 KB chunks, the last one partial.
    std::string pack;
    // The length is 197,608 bytes. i * 7 alone repeats every 256 bytes and would make the chunks
    // look alike; adding i / 65536 shifts each chunk by one, so byte 0 is 0 and byte 65536 is 1,
    // and a swapped or repeated chunk shows up.
    for (int i = 0; i < 3 * 65536 + 1000; ++i) pack.push_back(static_cast<char>(i * 7 + i / 65536));
    std::ofstream(dir / "static" / "packs" / "music.bin", std::ios::binary) << pack;
    auto bin = c.http().Get("/packs/music.bin");
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->body, pack);
    EXPECT_EQ(bin->get_header_value("Content-Type"), "application/octet-stream");
    auto head = c.http().Head("/packs/music.bin");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(pack.size()));
    EXPECT_EQ(c.http().Get("/V28.json")->body, R"({"android_url_jp":[]})") << "the connection is still in step after the HEAD";
    // The way out is tried directly, through a folder that exists, and with encoded dots; the
    // answer is the same 404 as for a file that is not there.
    for (const char* path : {"/../secret.txt", "/packs/../../secret.txt", "/%2e%2e/secret.txt", "/missing.json"}) {
        auto r = c.http().Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
    }
}

TEST_F(CloudServerTest, PayloadKeyFromKeyFile) {
    struct Case {
        const char* fileText;
        const char* expectedKey;
    };
    // The line break is not part of the key. The first text has eight characters and is used; the
    // second has ten and is refused.
    const Case cases[] = {
        {"Other123\n", "Other123"},
        {"toolongkey\n", "FemtLazo"},  // refused: the configured key is used
    };
    for (const auto& k : cases) {
        std::ofstream(dir / "key") << k.fileText;
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (dir / "data").string();
        o.keyFile = (dir / "key").string();
        cloud::CloudServer s(o);
        // The fallback is the app's setting: make sure none is set here.
        EnvGuard key("QUILLAMO_PAYLOAD_KEY", nullptr);
        engine::AppPaths::configure(dir.string(), "");
        const bool started = s.start();
        // The paths are reset before the assertion, because a failing ASSERT returns at once and
        // would leave them set for later tests.
        engine::AppPaths::reset();
        ASSERT_TRUE(started);
        EXPECT_EQ(s.payloadKey(), k.expectedKey);
        CloudTestClient c(s.port(), k.expectedKey);
        EXPECT_EQ(c.post("/backupData", sampleBackup()).status(), 1) << k.fileText;
        // The next round opens the same data folder, so this server is stopped first.
        s.stop();
    }
}

TEST_F(CloudServerTest, DevelopmentIdentityOnlyWhenAsked) {
    startServer();
    auto c = client();
    auto off = c.http().Post("/dev-identity/token.json", httplib::Params{{"email", "g@example.com"}});
    ASSERT_TRUE(off);
    EXPECT_EQ(off->status, 404);
}

// An identity token proves the e-mail at login and is then exchanged for a session; uploads take
// the session alone. Issuing one needs the secret that the server keeps in its data folder.
TEST_F(CloudServerTest, DevelopmentIdentityTokenIsExchangedForASession) {
    startServer([](cloud::ServerOptions& o, auto&) { o.devIdentity = true; });
    auto c = client();
    auto page = c.http().Get("/dev-identity");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);

    auto issued = c.http().Post("/dev-identity/token.json",
                                httplib::Params{{"email", "G@Example.com"}, {"secret", devIdentitySecret()}});
    ASSERT_TRUE(issued);
    ASSERT_EQ(issued->status, 200);
    const auto id = nlohmann::json::parse(issued->body);
    const std::string idToken = id["id_token"];
    const std::string email = id["email"];
    EXPECT_EQ(email, "g@example.com");

    Json login = loginRecord(email, "dev-g", idToken, sampleBackup().dump());
    // Login type 1 tells the server to read session_token as an identity token instead of a
    // session.
    login["login_type"] = 1;
    login["user_id"] = id["user_id"];
    EXPECT_EQ(c.post("/checkloginData", login).status(), 1);
    // The provider's token does not stand in for a session on uploads.
    EXPECT_EQ(c.post("/realtimeData", realTimeRecord(1, email, "dev-g", "{}", idToken)).status(), 0);

    std::string forged = idToken;
    // The last character is replaced by one that surely differs: 0 becomes 1, and anything else
    // becomes 0. The token then no longer verifies.
    forged[forged.size() - 1] = forged.back() == '0' ? '1' : '0';
    Json forgedLogin = login;
    forgedLogin["session_token"] = forged;
    EXPECT_EQ(c.post("/setloginData", forgedLogin).status(), 0);

    auto set = c.post("/setloginData", login);
    ASSERT_EQ(set.status(), 1);
    const std::string session = (*set.body)["session_token"];
    EXPECT_NE(session, idToken);
    EXPECT_EQ(c.post("/realtimeData", realTimeRecord(1, email, "dev-g", sampleBackup(5).dump(), session)).userdata(), "1");

    advance(601);
    // The identity token was issued 601 seconds ago by the test clock, one second past ten
    // minutes.
    EXPECT_EQ(c.post("/checkloginData", login).status(), 0) << "identity tokens expire";
}

}  // namespace

// Word error reports (kind "20") and quiz question reports (kind "25") are
// kept, a limited number per install a day, each kind counted on its own.
TEST_F(CloudServerTest, ReportsAreLimitedPerInstallAndDayByKind) {
    // A limit of 2 keeps the test short; it applies to both kinds. The same install gets two
    // reports of kind 25 accepted after using up kind 20, so the counts are separate.
    startServer([](auto&, cloud::CloudConfig& c) { c.wordReportLimit = 2; });
    auto c = client();
    for (const char* kind : {"20", "25"}) {
        const Json report{{"TP", kind}, {"uuid", "install-1"}, {"word", "apple"}};
        EXPECT_EQ(c.post("/sheet", report).status(), 1) << kind;
        EXPECT_EQ(c.post("/sheet", report).status(), 1) << kind;
        auto limited = c.post("/sheet", report);
        EXPECT_EQ(limited.status(), 0) << kind;
        EXPECT_EQ(limited.userdata(), "rate_limited") << kind;
        Json other = report;
        other["uuid"] = "install-2";
        EXPECT_EQ(c.post("/sheet", other).status(), 1) << kind << ": another install";
    }
    // One second more than a day puts the earlier reports outside the window.
    advance(86401);
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "25"}, {"uuid", "install-1"}}).status(), 1) << "the next day";
}

}  // namespace cloudtest
