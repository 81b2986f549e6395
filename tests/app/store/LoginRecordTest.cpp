/*
 * Checks the login and backup code records kept as JSON text in the preference store, the
 * real-time message, and what a finished login or logout sets off. Saved text is compared exactly,
 * so the member order is part of the test. The preferences are shared between tests and therefore
 * emptied before and after each one.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/Data_Login.h"
#include "app/core/Data_Others.h"
#include "app/core/Data_RealTime.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeSocialLogin.h"
#include "engine/storage/Preferences.h"

using store_test::StoreTest;

namespace {

class LoginRecordTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
    }
    void TearDown() override {
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
};

TEST_F(LoginRecordTest, AbsentEmptyOrBrokenGivesANewRecord) {
    // nullptr leaves the key absent and has to come first, since later rounds leave their text in
    // place. One member of the wrong type, here a string for status_code, gives up the whole
    // record.
    for (const char* stored : std::initializer_list<const char*>{nullptr, "", "{broken", "{\"status_code\":\"1\"}"}) {
        if (stored) engine::Preferences::setString("Login_DATA", stored);
        const Data_Login l = Data_Login::GetData();
        EXPECT_EQ(l, Data_Login{}) << (stored ? stored : "absent");
        EXPECT_EQ(l.login_type, -1);
        EXPECT_EQ(l.flag, 1);
    }
}

TEST_F(LoginRecordTest, SaveDropsTheBackupCopyAndKeepsMemberOrder) {
    Data_Login l;
    l.status_code = 2;
    l.email = "a@b.c";
    l.login_type = 0;
    l.backup_data = "{\"big\":1}";
    l.Save();
    // backup_data stays in the text as an empty member, so the copy is dropped without changing
    // the layout.
    EXPECT_EQ(engine::Preferences::getString("Login_DATA"),
              "{\"status_code\":2,\"email\":\"a@b.c\",\"login_type\":0,\"user_id\":\"\",\"secret_guid\":\"\","
              "\"backup_data\":\"\",\"flag\":1}");
    EXPECT_EQ(Data_Login::GetData(), l);
    EXPECT_TRUE(l.is_login());
    l.status_code = -1;
    EXPECT_FALSE(l.is_login());
    Data_Login::SetEmpty();
    EXPECT_EQ(engine::Preferences::getString("Login_DATA"), "");
}

TEST_F(LoginRecordTest, LoginAndLogoutClearTheBuffers) {
    auto social = std::make_shared<engine::FakeSocialLogin>();
    engine::Platform::setSocialLogin(social);
    // Both buffers are filled beforehand, so that the checks show LoginFinish emptying them.
    GameManager::RealTime_Cache_Data = "pending";
    GameManager::RT_Data_Backup.User = {"a", "b"};
    Data_Login mail;
    mail.login_type = 0;
    mail.LoginFinish();
    EXPECT_EQ(mail.status_code, 1);
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_FALSE(GameManager::RT_Data_Backup.HasData());
    mail.LogoutFinish(0);
    EXPECT_EQ(social->calls.count("signOut"), 0u);
    Data_Login google;
    google.login_type = 1;
    google.email = "g@x.y";
    // login_type 1 signs out at the social login, type 0 above does not. The email survives the
    // logout.
    google.LogoutFinish(-1);
    EXPECT_EQ(social->calls.count("signOut"), 1u);
    EXPECT_EQ(google.email, "g@x.y");
    EXPECT_EQ(hooks->refreshes, 2);
    EXPECT_EQ(hooks->noSync, (std::vector<bool>{false, false, true}));
    // The fake was set for the whole process and must not reach later tests.
    engine::Platform::reset();
}

TEST_F(LoginRecordTest, RealTimeMessageMemberOrder) {
    Data_RealTime r;
    r.SetData(9, "e", "g", "");
    EXPECT_EQ(r.ToJson(), "{\"flag\":9,\"email\":\"e\",\"secret_guid\":\"g\",\"backup_data\":\"\"}");
}

TEST_F(LoginRecordTest, BackupCodeExpiresAfterThirtyDays) {
    Data_Others o;
    // SetBackupPassword stamps today's date and saves the record itself; no separate call follows.
    o.SetBackupPassword("CODE42");
    EXPECT_EQ(o.backup_date, "3/17/2026");
    EXPECT_EQ(engine::Preferences::getString("Others_DATA"),
              "{\"backup_password\":\"CODE42\",\"backup_date\":\"3/17/2026\"}");
    struct Case {
        int days;
        bool kept;
    };
    // Day 30, 16 April, still counts; day 31 drops both the code and its date. A date that can't
    // be read, as below, drops the code too.
    for (const Case c : {Case{0, true}, Case{30, true}, Case{31, false}}) {
        clock->setUnixSeconds(static_cast<double>(store_test::kStart) + c.days * 86400.0);
        const Data_Others read = Data_Others::GetData();
        EXPECT_EQ(read.backup_password, c.kept ? "CODE42" : "") << c.days;
        EXPECT_EQ(read.backup_date, c.kept ? "3/17/2026" : "") << c.days;
    }
    engine::Preferences::setString("Others_DATA", "{\"backup_password\":\"X\",\"backup_date\":\"soon\"}");
    EXPECT_EQ(Data_Others::GetData().backup_password, "");
}

}  // namespace
