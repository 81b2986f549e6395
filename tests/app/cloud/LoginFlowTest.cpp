/*
 * Drives email and social logins against a loopback cloud and checks what each outcome leaves in
 * the rows, the stored login and the caller's completion. The fixture starts the cloud and names
 * the provider's secret in an environment variable. A test then picks a device, begins a login and
 * pumps until the dialog, the hooks or the completion reports the end. For social logins, hook
 * structs pass the callback on to DevIdentitySignIn, so the account comes from the running cloud.
 * The rule tests at the end need no cloud, but the decline test sets shared login state and has to
 * clear it again.
 */
#include "app/cloud/DevIdentitySignIn.h"
#include "app/core/Data_Others.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeSocialLogin.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

class LoginFlowTest : public CloudAppTest {
protected:
    void SetUp() override {
        CloudAppTest::SetUp();
        startCloud(true);
        // The app reads the provider's secret from the cloud's data folder.
        setenv("QUILLAMO_DEV_IDENTITY_SECRET", (root / "cloud" / "dev-identity.secret").c_str(), 1);
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it is removed here, or later tests would
        // inherit this cloud's path or the missing one a test set.
        unsetenv("QUILLAMO_DEV_IDENTITY_SECRET");
        CloudAppTest::TearDown();
    }
    // A device that already made the account, holding a studied plot.
    Data_Backup seedAccount(const std::string& email) {
        // The device name is built from the address and differs from the "device-" name the test
        // uses later, so the second login comes from a device that never held these rows.
        useDevice("seed-" + email);
        studyPlot(5, 3);
        FakeDialog dialog;
        LoginFlowService::BeginEmailLogin(nullptr, false);
        requestAndVerify(email, &dialog);
        EXPECT_TRUE(pumpUntil([&] { return dialog.last() == "closed"; }));
        EXPECT_TRUE(loggedIn());
        // These are the rows the account now holds. The caller compares them with what a second
        // device has after its login.
        return localRows();
    }
};

// Crosses new and existing accounts with onboarding and settings. A new account keeps the device's
// rows, while an existing one replaces them, but only after the learner confirms. The result
// column is empty for settings because no completion is passed there.
TEST_F(LoginFlowTest, NewOrExistingAccountFromOnboardingOrSettings) {
    struct Case {
        const char* email;
        bool existing;
        bool onboarding;
        const char* lastPage;
        std::optional<LoginCompletionResult> result;
    } cases[] = {
        {"new-onboarding@example.com", false, true, "closed", LoginCompletionResult::AccountCreated},
        {"new-settings@example.com", false, false, "closed", std::nullopt},
        {"old-onboarding@example.com", true, true, "closed", LoginCompletionResult::ExistingAccountRestored},
        {"old-settings@example.com", true, false, "reload", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const Data_Backup account = c.existing ? seedAccount(c.email) : Data_Backup{};
        useDevice(std::string("device-") + c.email);
        // Studies with other arguments than the seeded device (9, 1 against 5, 3), so the row
        // comparison at the end can tell which copy won.
        studyPlot(9, 1);
        const Data_Backup before = localRows();
        // Kept as a starting value, so timers stopped while seeding the account or in an earlier
        // case do not count.
        const int killedBefore = hooks->timersKilled;

        std::optional<LoginCompletionResult> delivered;
        int deliveries = 0;
        // Stays null for a login from settings, which must then finish without calling anything.
        LoginFlowService::Completion done = nullptr;
        if (c.onboarding)
            done = [&](LoginCompletionResult r) {
                delivered = r;
                ++deliveries;
            };
        LoginFlowService::BeginEmailLogin(done, c.onboarding);
        EXPECT_EQ(hooks->openedPage, 0);
        FakeDialog dialog;
        requestAndVerify(c.email, &dialog);
        if (c.existing) {
            ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "confirm"; }));
            EXPECT_FALSE(loggedIn()) << "nothing happens before the learner confirms";
            EXPECT_EQ(localRows(), before);
            // Onboarding confirms once; settings shows a second page first.
            LoginFlowService::SendTotalLoginData(false, &dialog);
        }
        ASSERT_TRUE(pumpUntil([&] { return dialog.last() == c.lastPage; }));
        EXPECT_TRUE(loggedIn());
        EXPECT_EQ(hooks->last(), "close");
        EXPECT_EQ(delivered, c.result);
        // Settings gives 0 deliveries and onboarding 1. The check on the result shows that a
        // completion came, and this one shows that it did not come twice.
        EXPECT_LE(deliveries, 1);
        EXPECT_EQ(localRows(), c.existing ? account : before);
        // The timers are stopped once when the account's copy replaces the rows, and not at all
        // when the device's rows stay.
        EXPECT_EQ(hooks->timersKilled - killedBefore, c.existing ? 1 : 0);
        const Data_Login stored = Data_Login::GetData();
        EXPECT_EQ(stored.status_code, 1);
        EXPECT_EQ(stored.email, c.email);
        EXPECT_FALSE(stored.session_token.empty()) << "the session is kept for the uploads";
        // The stored login carries no full copy of the rows, only what identifies the account and
        // its session.
        EXPECT_TRUE(stored.backup_data.empty());
    }
}

TEST_F(LoginFlowTest, AWrongCodeOrAnUnreachableCloudLeavesTheLearnerLoggedOut) {
    useDevice("A");
    std::optional<bool> checked;
    // The blanks around the address are deliberate: the cached address checked below must come out
    // trimmed.
    EmailLoginRequests::RequestCode(nullptr, "  wrong@example.com ", [&](bool ok) { checked = ok; });
    ASSERT_TRUE(pumpUntil([&] { return checked.has_value(); }));
    ASSERT_TRUE(*checked);
    EXPECT_EQ(EmailLoginRequests::cacheEmail(), "wrong@example.com");
    std::string code = cloudtest::lastOutboxCode(server->outboxPath(), "wrong@example.com");
    // Changes the first digit to one it surely is not: 482913 becomes 082913, and 082913 becomes
    // 182913. The code keeps its six digits, so it still passes the form check and only the cloud
    // can refuse it.
    code[0] = code[0] == '0' ? '1' : '0';
    // Cleared first, or the next wait would end at once on the answer to the code request.
    checked.reset();
    EmailLoginRequests::Verify(nullptr, code, nullptr, [&](bool ok) { checked = ok; });
    ASSERT_TRUE(pumpUntil([&] { return checked.has_value(); }));
    EXPECT_FALSE(*checked);
    EXPECT_EQ(hooks->last(), "close");
    EXPECT_FALSE(loggedIn());

    // The account check cannot reach the cloud: the error panel, nothing saved.
    CloudSettings::setFunctionsHost(closedPortUrl());
    // Called directly, since the failed code never led here. This tests the account check alone.
    LoginFlowService::ProcessLogin(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return hooks->last() == "error"; }));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(Data_Login::GetData().status_code, 0);
}

// The desktop's social login: the account the identity provider signs in.
struct DevIdentityHooks : FakeCloudHooks {
    std::string email;
    // -1 means the hook was not called. The test expects the login type it passed, 0.
    int sdkType = -1;
    void socialLogin(int type, SocialCallback done) override {
        sdkType = type;
        // The address is read at the moment of the call, so a test can change it between two
        // logins.
        DevIdentitySignIn::SignIn(email, std::move(done));
    }
};

TEST_F(LoginFlowTest, ASocialLoginThroughTheIdentityProviderMakesTheAccount) {
    auto dev = std::make_shared<DevIdentityHooks>();
    dev->email = "social@example.com";
    useHooks(dev);
    useDevice("A");
    GameManager::languageCode = "ja";  // the login list goes out too

    std::optional<LoginCompletionResult> result;
    LoginFlowService::BeginSocialLogin(0, [&](LoginCompletionResult r) { result = r; }, true);
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, LoginCompletionResult::AccountCreated);
    EXPECT_EQ(dev->sdkType, 0);
    const Data_Login l = Data_Login::GetData();
    EXPECT_EQ(l.status_code, 1);
    EXPECT_EQ(l.login_type, LoginFlowService::kLoginTypeGoogle);
    EXPECT_EQ(l.email, "social@example.com");
    EXPECT_FALSE(l.user_id.empty());
    EXPECT_EQ(l.flag, 0);
    EXPECT_FALSE(l.session_token.empty());

    // A provider that refuses: the overlay closes, nothing else changes.
    dev->email = "not an address";
    // Ends the first login. Otherwise the learner would still be logged in, and the last check
    // could not show that the refused login changed nothing.
    GameManager::User_Data_Login->LogoutFinish(0);
    bool called = false;
    LoginFlowService::BeginSocialLogin(2, [&](LoginCompletionResult) { called = true; }, false);
    ASSERT_TRUE(pumpUntil([&] { return dev->last() == "close"; }));
    EXPECT_FALSE(called);
    // The refused login must also drop its waiting completion, or a later login would call it.
    EXPECT_FALSE(LoginFlowService::pendingLoginCompleted());
    EXPECT_FALSE(loggedIn());
}

// The desktop's social button: the provider's page opens in the browser (here
// a learner's answer to it over HTTP), and the account arrives in the app.
TEST_F(LoginFlowTest, TheSocialButtonSignsInThroughTheProvidersPage) {
    // Plays the browser. The whole exchange runs inside the callback that opens the page, so the
    // learner's answer is already with the provider when that callback returns true.
    struct BrowserHooks : FakeCloudHooks {
        std::vector<std::string> opened;
        int port = 0;
        void socialLogin(int, SocialCallback done) override {
            DevIdentitySignIn::SignInInBrowser(
                [this](const std::string& url) {
                    opened.push_back(url);
                    // Takes everything after "state=" (six characters) to the end of the address,
                    // so the state has to be the last parameter.
                    const auto state = url.substr(url.find("state=") + 6);
                    httplib::Client browser("127.0.0.1", port);
                    // The client already knows host and port, so only the path and query are
                    // passed, starting at "/dev-identity".
                    auto page = browser.Get(url.substr(url.find("/dev-identity")).c_str());
                    if (!page || page->body.find("name=\"email\"") == std::string::npos) return false;
                    // The state goes back with the address, which ties this answer to the sign-in
                    // that opened the page.
                    auto sent = browser.Post("/dev-identity/token", httplib::Params{{"state", state}, {"email", "browser@example.com"}});
                    return sent && sent->status == 200;
                },
                std::move(done));
        }
    };
    auto browser = std::make_shared<BrowserHooks>();
    browser->port = server->port();
    useHooks(browser);
    useDevice("A");
    ASSERT_TRUE(DevIdentitySignIn::Available());
    std::optional<LoginCompletionResult> result;
    LoginFlowService::BeginSocialLogin(0, [&](LoginCompletionResult r) { result = r; }, true);
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }, 10));
    ASSERT_EQ(browser->opened.size(), 1u);
    // A position of 0 means the opened address starts with the cloud's own host, not merely that
    // it contains it.
    EXPECT_EQ(browser->opened[0].find(CloudSettings::functionsHost() + "/dev-identity?state="), 0u);
    EXPECT_EQ(Data_Login::GetData().email, "browser@example.com");
    EXPECT_TRUE(loggedIn());

    // Without the secret there is no provider: no button, no request.
    setenv("QUILLAMO_DEV_IDENTITY_SECRET", (root / "missing").c_str(), 1);
    EXPECT_FALSE(DevIdentitySignIn::Available());
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // account. Nothing is pumped before the check, so without a secret the callback has to run
    // within the call itself.
    std::optional<std::optional<CloudHooks::SocialAccount>> none;
    DevIdentitySignIn::SignIn("x@example.com", [&](auto a) { none = a; });
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

TEST(LoginRules, OnlySixDigitsAreSentAsACode) {
    // Blanks around the code are trimmed, but one inside it is refused, and a leading zero counts
    // as a digit. The literal with \x escapes is split in two because a hex escape takes in every
    // hex digit that follows, so the digits after it would become part of the escape.
    const std::pair<const char*, bool> table[] = {
        {"123456", true}, {" 012345 ", true}, {"12345", false}, {"1234567", false},
        {"12a456", false}, {"", false}, {"\xEF\xBC\x91" "23456", false}, {"12 456", false},
    };
    for (const auto& [code, accepted] : table) EXPECT_EQ(EmailLoginRequests::IsAcceptedCode(code), accepted) << code;
    // An address needs something on both sides of the @. Blanks around it do not matter.
    EXPECT_TRUE(EmailLoginRequests::IsAcceptedAddress("  a@b "));
    EXPECT_FALSE(EmailLoginRequests::IsAcceptedAddress("a@"));
    EXPECT_FALSE(EmailLoginRequests::IsAcceptedAddress("@a"));
}

TEST(LoginRules, DecliningSignsASocialAccountOutAndKeepsEverythingElse) {
    auto social = std::make_shared<engine::FakeSocialLogin>();
    engine::Platform::setSocialLogin(social);
    for (const int type : {0, 1, 2}) {
        Data_Login l;
        l.login_type = type;
        GameManager::User_Data_Login = l;
        bool called = false;
        // The accessor returns a reference, so the test can plant a waiting completion and the
        // skip flag without running a login.
        LoginFlowService::pendingLoginCompleted() = [&](LoginCompletionResult) { called = true; };
        LoginFlowService::SkipOverwriteConfirmation() = true;
        FakeDialog dialog;
        LoginFlowService::DeclineOverwrite(&dialog);
        EXPECT_EQ(dialog.last(), "closed");
        EXPECT_FALSE(LoginFlowService::pendingLoginCompleted());
        EXPECT_FALSE(LoginFlowService::SkipOverwriteConfirmation());
        // Reports a completed login after the decline. The planted completion must not run, as the
        // decline has dropped it.
        LoginFlowService::NotifyLoginCompleted(LoginCompletionResult::AccountCreated);
        EXPECT_FALSE(called);
    }
    // Three declines give two sign-outs, so not every login type leads to a sign-out call.
    EXPECT_EQ(social->calls.count("signOut"), 2u);
    // The login and the platform's social login are shared by the process, so both are put back
    // for later tests.
    GameManager::User_Data_Login.reset();
    engine::Platform::reset();
}

}  // namespace
}  // namespace cloud_app_test
