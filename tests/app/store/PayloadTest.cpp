/*
 * Checks the enciphered texts that DBManager builds and the copy of the user database that one of
 * them carries. Builders join their arguments with values from shared state, such as the login
 * email or the language, into JSON and encipher it; the tests open the result with Decrypt and
 * look at the JSON inside. The checks for a backup go through several states of the database file,
 * from empty tables to a file that is no database.
 */
#include <gtest/gtest.h>

#include <nettle/base64.h>

#include <fstream>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/SupportId.h"
#include "app/core/Data_Backup_Wrapper.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

using store_test::StoreTest;

namespace {

class PayloadTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        // Stored before InitDB, which keeps an id it finds, so the uuid members can be foretold.
        engine::Preferences::setString("SECRET_GUID", "0123456789abcdef0123456789abcdef");
        DBManager::Reset();
        DBManager::InitDB();
        GameManager::languageCode = "ja";
        Data_Login l;
        l.email = "learner@example.com";
        GameManager::User_Data_Login = l;
    }
    void TearDown() override {
        GameManager::languageCode.clear();
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // An envelope that can't be opened records a failure and gives an empty text, so the caller's
    // comparison still runs.
    static std::string open(const std::string& envelope) {
        const auto plain = DBManager::Decrypt(envelope);
        EXPECT_TRUE(plain.has_value());
        return plain.value_or("");
    }
};

TEST_F(PayloadTest, EnvelopeSizesAndRoundTrips) {
    struct Case {
        std::string plain;
        size_t base64;
    };
    // The text is padded to whole 8-byte blocks, with a full extra block when it already fits,
    // then written as base64. The empty text gives 8 bytes and 12 characters, 8 digits give 16
    // bytes and 24. The last text has eight characters of 3 bytes in UTF-8, so 24 bytes grow to 32
    // and then to 44 characters.
    const Case cases[] = {{"", 12}, {"12345678", 24}, {"1234567", 12}, {"學習日本語한국어", 44}};
    for (const Case& c : cases) {
        const std::string e = DBManager::Encrypt(c.plain);
        EXPECT_EQ(e.size(), c.base64) << c.plain;
        EXPECT_EQ(open(e), c.plain);
    }
    // These fail at different points. "QUJD" decodes to 3 bytes, less than a block, while the last
    // one gives 8 bytes, a whole block, so its length alone can't turn it down.
    for (const char* notAnEnvelope : {"<html>502 Bad Gateway</html>", "", "QUJD", "AAAAAAAAAAA="})
        EXPECT_FALSE(DBManager::Decrypt(notAnEnvelope).has_value()) << notAnEnvelope;
}

TEST_F(PayloadTest, BuildersKeepTheirMemberOrder) {
    struct Case {
        std::string envelope;
        std::string json;
    };
    // In the raw strings \n is the JSON escape for the real line breaks in the argument. uuid
    // carries the result of SupportId::Of, not the stored id itself. The GetOTPData call without a
    // third argument leaves flag empty.
    const Case cases[] = {
        {DBManager::GetContactUs("me@x.y", "", "hi \"there\"", "info", "1,2"),
         R"({"TP":"10","email":"me@x.y","title":"","content":"hi \"there\"","info":"info","numbers":"1,2",)"
         R"("login_email":"learner@example.com"})"},
        {DBManager::GetErrorReport("42", "v.1.0", "果園", "5", "apple", "蘋果", "typo", "desc"),
         R"({"TP":"20","dbidnew":"42","dbid":"v.1.0","orchard":"果園","plot":"5","word":"apple","choice":"蘋果",)"
         R"("category":"typo","description":"desc","uuid":")" + SupportId::Of("0123456789abcdef0123456789abcdef") + R"(",)"
         R"("login_email":"learner@example.com","language":"ja"})"},
        {DBManager::GetChallengeReport("v.1.0", "o", "w", "q ______", "a\nb\nc", "b"),
         R"({"TP":"25","version":"v.1.0","orchard":"o","word":"w","question":"q ______","options":"a\nb\nc",)"
         R"("selected":"b","uuid":")" + SupportId::Of("0123456789abcdef0123456789abcdef") + R"(","login_email":"learner@example.com",)"
         R"("language":"ja"})"},
        {DBManager::GetOTPData("a@b.c", "123456", "ja"), R"({"email":"a@b.c","otp":"123456","flag":"ja"})"},
        {DBManager::GetOTPData("a@b.c", ""), R"({"email":"a@b.c","otp":"","flag":""})"},
        {DBManager::GetRestoreOrDeleteData("CODE42"), R"({"data_key":"CODE42"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(open(c.envelope), c.json);
    EXPECT_EQ(DBManager::GetJsonGameData(), R"({"Currency":{"seed":50,"fruit":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}})");
    // The envelopes above were built while a login was set. Without one the builders must still
    // work and write an empty login_email.
    GameManager::User_Data_Login.reset();
    EXPECT_NE(open(DBManager::GetRestoreOrDeleteData("x")).find("x"), std::string::npos);
    EXPECT_NE(open(DBManager::GetContactUs("", "", "", "", "")).find("\"login_email\":\"\""), std::string::npos);
}

TEST_F(PayloadTest, ReplyWrapper) {
    const auto ok = Data_Backup_Wrapper::FromJson(R"({"status":1,"userdata":"{}"})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->status, 1);
    EXPECT_FALSE(Data_Backup_Wrapper::FromJson("<html>").has_value());
    // A status in quotes is refused like text that isn't JSON; it is not converted to a number.
    EXPECT_FALSE(Data_Backup_Wrapper::FromJson(R"({"status":"1"})").has_value());
}

TEST_F(PayloadTest, FailBackupIsAConsistentCopyOfTheDatabase) {
    exec("INSERT INTO LearningRecord VALUES (5, 1, 2, 3, 4, 99)");
    const auto envelope = DBManager::GetFailBackupData();
    ASSERT_TRUE(envelope.has_value());
    EXPECT_EQ(hooks->snapshots, 1);
    const auto j = nlohmann::json::parse(open(*envelope));
    EXPECT_EQ(j.begin().key(), "dbData");
    EXPECT_EQ(j["gameData"], DBManager::GetJsonGameData());
    const std::string b64 = j["dbData"];
    // BASE64_DECODE_LENGTH is an upper bound. n receives the real count, and resize cuts the rest
    // so that the file gets no extra bytes.
    std::string bytes(BASE64_DECODE_LENGTH(b64.size()), '\0');
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t n = bytes.size();
    ASSERT_TRUE(base64_decode_update(&ctx, &n, reinterpret_cast<uint8_t*>(bytes.data()), b64.size(), b64.data()));
    bytes.resize(n);
    const std::string copy = (dir / "copy.db").string();
    ASSERT_TRUE(engine::Files::writeAtomically(copy, std::string_view(bytes)));
    SqliteConnection c;
    std::string error;
    ASSERT_TRUE(c.open(copy, true, error)) << error;
    int64_t learned = 0;
    // The row was written through the store just before the backup, so the copy has to include it.
    ASSERT_TRUE(c.query("SELECT learn_time FROM LearningRecord WHERE id = 5", {},
                        [&](SqlReader& r) { learned = r.Read() ? r.GetInt64(0) : 0; }, error));
    EXPECT_EQ(learned, 99);
}

TEST_F(PayloadTest, FailBackupCheck) {
    EXPECT_FALSE(DBManager::HasFailBackupData());  // template tables, no rows, no statistics table
    DataBaseScript::CreateEducationStats();
    EXPECT_FALSE(DBManager::HasFailBackupData());
    exec("INSERT INTO EducationStatsDataRecord (date_id, orchard_id) VALUES (1, 1)");
    EXPECT_TRUE(DBManager::HasFailBackupData());
    // Emptied again so that the User row alone decides the next check.
    exec("DELETE FROM EducationStatsDataRecord");
    exec("INSERT INTO User VALUES ('a', 'b')");
    EXPECT_TRUE(DBManager::HasFailBackupData());

    // Closed before the path changes, so that the next check can't go on using the old file.
    DataBaseScript::CloseConnections();
    DataBaseScript::UserdbPath = (dir / "none.db").string();
    EXPECT_FALSE(DBManager::HasFailBackupData());
    ASSERT_TRUE(engine::Files::writeAtomically(DataBaseScript::UserdbPath, std::string_view("")));
    EXPECT_FALSE(DBManager::HasFailBackupData());
    // A missing or empty file holds nothing to save. One that can't be read might, so the check
    // answers yes and leaves a log line.
    ASSERT_TRUE(engine::Files::writeAtomically(DataBaseScript::UserdbPath, std::string_view("not a database at all")));
    engine::Log::Capture cap;
    EXPECT_TRUE(DBManager::HasFailBackupData());
    EXPECT_TRUE(cap.contains("[FailBackup] Could not inspect user DB; backup will still be uploaded. "));
    // The raw file is still sent when it is not a database.
    EXPECT_TRUE(DBManager::GetFailBackupData().has_value());
}

}  // namespace
