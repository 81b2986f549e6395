// Reaching support: the diagnostics and usage lines, the support mail, the
// snapshot in the user table, and the contact form's checks and send. The
// install is known by its support id; the install id (the login's secret)
// is in none of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/DBManager.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/SupportId.h"
#include "app/settings/ContactFormRules.h"
#include "app/settings/ContactUsScript.h"
#include "app/settings/DeviceInfo.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/SupportContactService.h"
#include "app/store/StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeEmail.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"

namespace {

// Stored as the install's id in SetUp. The tests search outgoing texts for this whole string, so
// it must be long enough not to turn up by chance.
constexpr const char* kInstallId = "5f0c7a1e9b2d4c6e8f1a3b5c7d9e0f21";

// Keeps each report and its unanswered callback side by side: replies[i] answers sent[i]. Nothing
// is answered by itself, so a test decides when a delivery ends and how.
struct ContactCloud : CloudService {
    std::vector<ContactReport> sent;
    std::vector<std::function<void(bool)>> replies;
    void sendContactReport(const ContactReport& r, std::function<void(bool ok)> done) override {
        sent.push_back(r);
        replies.push_back(std::move(done));
    }
};
// Writes confirmations, overlay changes and the way back into one list, so that back() is the
// latest thing the form asked of the hub.
struct ContactHub : HubService {
    std::vector<std::string> calls;
    bool openSureToAction(int type) override {
        calls.push_back("confirm " + std::to_string(type));
        return true;
    }
    // Show and Close have their own words; whatever else is passed is noted as error.
    void busy(Busy b) override { calls.push_back(b == Busy::Show ? "busy" : b == Busy::Close ? "close" : "error"); }
    void closeTopRight() override { calls.push_back("back"); }
};

class SupportContactTest : public store_test::StoreTest {
protected:
    // DeviceInfo is given this member's address, so TearDown takes it back before the fixture
    // dies. The five values return in the expected diagnostics text, in this order.
    DeviceInfo device{"Linux 6.1.0 (x86_64)", "Desk 7", "Desktop", "Test CPU @ 3 GHz", 16000};
    std::shared_ptr<engine::FakeEmail> mail = std::make_shared<engine::FakeEmail>();
    // cloud and hub point into services that the engine owns after SetUp, so they are good only as
    // long as the engine keeps those services.
    ContactCloud* cloud = nullptr;
    ContactHub* hub = nullptr;
    engine::Node* startupNode = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        DeviceInfo::setForTests(&device);
        engine::Platform::setEmail(mail);
        engine::Preferences::setString("SECRET_GUID", kInstallId);
        // The plain pointer is taken before the move, because the unique_ptr is empty once provide
        // has it. The hub below is handled the same way.
        auto c = std::make_unique<ContactCloud>();
        cloud = c.get();
        engine->provide<CloudService>(std::move(c));
        auto h = std::make_unique<ContactHub>();
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        GameManager::TheDevice = 2;
        // The three 1s in this string are the check-in: 3 expected in the usage lines.
        GameManager::loginDays = "1101";
    }
    void TearDown() override {
        DeviceInfo::setForTests(nullptr);
        // This static points at a component that userDbReady made in this test's engine, so it
        // must not stay set for the next test.
        DataBaseStartup::me = nullptr;
        StoreTest::TearDown();
    }
    // The start-up has made the user database ready (its routine is not run).
    void userDbReady() {
        startupNode = engine::Node::create("Startup");
        // Made inactive before the component is added, which keeps its start-up routine from
        // running. The ready flag and the static pointer, which the usage and snapshot code depend
        // on, are then set by hand.
        startupNode->setActive(false);
        auto* s = startupNode->addComponent<DataBaseStartup>();
        s->IsUserDbReady = true;
        DataBaseStartup::me = s;
    }
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine->stepManual(1.0 / 60.0);
    }
    // Returns the form after one frame, with its start-up behind it. Each call makes a new canvas,
    // so a test should open the form once and hide or show that one.
    ContactUsScript* openForm() {
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        engine::Node* root = ContactUsScript::build(canvas->node());
        root->setActive(true);
        engine->stepManual(1.0 / 60.0);
        return root->getComponent<ContactUsScript>();
    }
};

TEST_F(SupportContactTest, DiagnosticsUsageAndTheMailNameTheInstallBySupportIdOnly) {
    const std::string id = SupportId::Of(kInstallId);
    EXPECT_EQ(id.size(), 12u);
    // The os line appears twice: first the app's platform, then the system that DeviceInfo
    // reports. The support id stands between the two groups.
    EXPECT_EQ(SupportContactService::GetDiagnosticInfo(),
              "os: android\nresolution: iPhoneTall\nversion: " + std::string(QUILLAMO_TEST_APP_VERSION) +
                  "\nsupport_id: " + id +
                  "\nos: Linux 6.1.0 (x86_64)\nmodel: Desk 7\ntype: Desktop\ncpu: Test CPU @ 3 GHz\nram: 16000");
    // 1, 2 and 3 have their own names; 0 and 4 stand for the values outside that range, which fall
    // back to iPhoneX. The loop leaves TheDevice at 4, so texts built later in this test say
    // iPhoneX.
    for (int d : {1, 2, 3, 0, 4}) {
        GameManager::TheDevice = d;
        // The line breaks on both sides make the search match a whole line, not just the beginning
        // of a longer name.
        EXPECT_NE(SupportContactService::GetDiagnosticInfo().find("\nresolution: " + std::string(d == 1   ? "iPad"
                                                                                       : d == 2 ? "iPhoneTall"
                                                                                       : d == 3 ? "iPhoneSmall"
                                                                                                : "iPhoneX") +
                                                                  "\n"),
                  std::string::npos);
    }
    {
        // Without a ready database the plot count is replaced by a word, but the check-in line is
        // still given, since it does not need the database. The block ends the log capture with
        // this check.
        engine::Log::Capture cap;
        EXPECT_EQ(SupportContactService::GetUsageNumbers(), "plots: unavailable\ncheck-in: 3");
        EXPECT_TRUE(cap.contains("User database is not ready"));
    }
    userDbReady();
    // Three rows with statuses 1, 1 and 2 and a high db_id of 700 give plots: 3, so neither of
    // these columns keeps a row out of the count.
    exec("INSERT INTO PlotDataRecord (db_id, plot_id, status) VALUES (0, 0, 1), (1, 1, 1), (700, 0, 2)");
    EXPECT_EQ(SupportContactService::GetUsageNumbers(), "plots: 3\ncheck-in: 3");

    // The mail from the loading screen after a failure backup, and from the form.
    SettingsService::get().openSupportEmail("error_code: <7&>");
    ASSERT_EQ(mail->calls.count("compose"), 1u);
    // The arguments are the address, the subject, the plain body and the HTML body, in that order.
    const auto& args = mail->calls.last("compose")->args;
    EXPECT_EQ(args[0], SupportContactService::SupportEmailAddress());
    EXPECT_EQ(args[1], "") << "no subject: the learner writes what the mail is about";
    // rfind with position 0 tests the beginning: five line breaks, then the caller's extra line,
    // then the diagnostics. The plain body keeps <7&> as it is.
    EXPECT_EQ(args[2].rfind("\n\n\n\n\nerror_code: <7&>\nos: android\n", 0), 0u) << args[2];
    EXPECT_NE(args[2].find("\nram: 16000\nplots: 3\ncheck-in: 3"), std::string::npos);
    // The order matters: <7&> first becomes &lt;7&amp;&gt; and the line break then becomes <br/>.
    // The other way round, the <br/> itself would be escaped and shown as text.
    EXPECT_NE(args[3].find("error_code: &lt;7&amp;&gt;<br/>"), std::string::npos) << "escaped, then broken into lines";
    EXPECT_EQ(args[3].find('\n'), std::string::npos);
    // An empty extra line is left out altogether, so the diagnostics follow the five line breaks
    // directly.
    EXPECT_EQ(SupportContactService::BuildEmailBody(""),
              "\n\n\n\n\n" + SupportContactService::GetDiagnosticInfo() + "\n" + SupportContactService::GetUsageNumbers());
    for (const auto& a : args) EXPECT_EQ(a.find(kInstallId), std::string::npos);
}

TEST_F(SupportContactTest, TheSnapshotIsOneUserRowThatABackupCarries) {
    EXPECT_EQ(SupportContactService::SaveSnapshotToUserDb(true), std::nullopt) << "no ready database: nothing";
    EXPECT_EQ(userValue(SupportContactService::kSnapshotKey), "<none>");
    userDbReady();
    // The fraction .125 is exact in binary, so the seven digits of the expected stamp, 1250000,
    // cannot suffer from rounding.
    clock->setUnixSeconds(1769847300.125);  // 2026-01-31 08:15:00.125 UTC
    login();
    const auto json = SupportContactService::SaveSnapshotToUserDb(true);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(userValue(SupportContactService::kSnapshotKey), *json);
    // ordered_json keeps the keys as they were written, so the list below checks the written order
    // and not a sorted one.
    const auto j = nlohmann::ordered_json::parse(*json);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"captured_at_utc", "info", "numbers"}));
    EXPECT_EQ(j["captured_at_utc"], "2026-01-31T08:15:00.1250000Z");
    EXPECT_EQ(j["info"], SupportContactService::GetDiagnosticInfo());
    // The search is for a backslash followed by the letter n, as it stands in the raw JSON;
    // parsing turns it back into a line break, which is why info above equals the plain text.
    EXPECT_NE(json->find("\\nresolution: "), std::string::npos) << "line breaks escaped";
    EXPECT_EQ(json->find(kInstallId), std::string::npos);
    // The backup payload refreshes it first; its rows carry it, without the install id.
    DataBaseScript::CreateEducationStats();
    // The clock moves on by 100 seconds, from 08:15:00 to 08:16:40. Finding the later stamp in the
    // backup proves that the snapshot was written again and not copied from the first save.
    clock->setUnixSeconds(1769847400);
    const std::string backup = DBManager::GetBackupData(false);
    EXPECT_NE(backup.find("2026-01-31T08:16:40.0000000Z"), std::string::npos);
    EXPECT_EQ(backup.find(kInstallId), std::string::npos);
    EXPECT_EQ(SupportContactService::RoundTripUtc(0.5), "1970-01-01T00:00:00.5000000Z");
}

TEST_F(SupportContactTest, TheFormsChecks) {
    using O = ContactFormRules::Outcome;
    struct Case {
        std::string email, message;
        O outcome;
        bool emailAlert, contentAlert;
    };
    // The address is optional but must have something on both sides of the @ when given; the
    // message is required. An empty address skips the confirmation, a good one asks for it, and
    // the last row shows that both faults are marked in one go.
    const Case cases[] = {
        {"", "hello", O::SendNow, false, false},
        {"me@example.com", "hello", O::ConfirmEmail, false, false},
        {"", "", O::ShowAlerts, false, true},
        {"me@example.com", "", O::ShowAlerts, false, true},
        {"@example.com", "hello", O::ShowAlerts, true, false},
        {"me@", "hello", O::ShowAlerts, true, false},
        {"no address", "hello", O::ShowAlerts, true, false},
        {"no address", "", O::ShowAlerts, true, true},
    };
    for (const Case& c : cases) {
        const auto r = ContactFormRules::Submit(c.email, c.message);
        EXPECT_EQ(r.outcome, c.outcome) << c.email << "|" << c.message;
        EXPECT_EQ(r.emailAlert, c.emailAlert) << c.email << "|" << c.message;
        EXPECT_EQ(r.contentAlert, c.contentAlert) << c.email << "|" << c.message;
    }
}

TEST_F(SupportContactTest, TheFormSendsOnceWithDiagnosticsAndThanksTheLearner) {
    userDbReady();
    ContactUsScript* form = openForm();
    // A bad address: its sign, nothing sent, the button greyed after a moment.
    form->InputField_email->setText("learner.example.com");
    // Spaces alone count as no message, so this field gets its sign together with the address.
    form->InputField_content->setText("  ");
    form->submitBTN->click();
    EXPECT_TRUE(form->AlertSign_email->activeSelf());
    EXPECT_TRUE(form->AlertSign_content->activeSelf());
    // The greyed button comes with a delay, so about 18 frames pass before it is checked.
    runFor(0.3);
    EXPECT_TRUE(form->submitBTN_GreyGO->activeSelf());
    EXPECT_TRUE(cloud->sent.empty());
    // Selecting a field gives the button back; the texts stay.
    form->InputField_email->onSelected.invoke();
    EXPECT_FALSE(form->AlertSign_email->activeSelf());
    EXPECT_TRUE(form->submitBTN->node()->activeSelf());
    EXPECT_EQ(form->InputField_email->text(), "learner.example.com");

    // A good address is confirmed first; only the confirmation's yes sends, once.
    form->InputField_email->setText(" learner@example.com ");
    // The spaces around both texts must be gone in the report, while the tag and the line break
    // inside the message must arrive unchanged.
    form->InputField_content->setText(" The <b>sound</b> stops\nafter a while. ");
    form->submitBTN->click();
    EXPECT_EQ(hub->calls, std::vector<std::string>{"confirm 1"});
    EXPECT_TRUE(cloud->sent.empty());
    EXPECT_EQ(SettingsService::get().contactEmail(), "learner@example.com");
    // The first call is still waiting for its reply, since ContactCloud has not answered, so the
    // second must be ignored.
    SettingsService::get().sendContact();
    SettingsService::get().sendContact();
    ASSERT_EQ(cloud->sent.size(), 1u);
    // A reference into the vector: it is read only before the next send, because a further
    // push_back may move the reports.
    const auto& r = cloud->sent[0];
    EXPECT_EQ(r.email, "learner@example.com");
    EXPECT_EQ(r.content, "The <b>sound</b> stops\nafter a while.");
    EXPECT_EQ(r.info, SupportContactService::GetDiagnosticInfo());
    // The database is ready but has no plot rows, which gives 0 and not the word for an
    // unavailable count.
    EXPECT_EQ(r.numbers, "plots: 0\ncheck-in: 3");
    for (const std::string* s : {&r.email, &r.content, &r.info, &r.numbers}) EXPECT_EQ(s->find(kInstallId), std::string::npos);

    // A failed delivery: the error panel, the texts kept, and the learner may send again.
    cloud->replies[0](false);
    EXPECT_EQ(hub->calls.back(), "error");
    // The failure ends the sending state; without that the RealSend below would be ignored like
    // the second call above.
    EXPECT_FALSE(form->isSending());
    EXPECT_EQ(form->GetContent(), "The <b>sound</b> stops\nafter a while.");
    form->RealSend();
    // Stops the test here if the retry did not go out, since replies[1] would then not exist.
    ASSERT_EQ(cloud->sent.size(), 2u);
    cloud->replies[1](true);
    EXPECT_EQ(hub->calls.back(), "close");
    runFor(0.5);
    EXPECT_TRUE(form->Array_SuccessItems[0]->activeSelf());
    EXPECT_FALSE(form->Array_NormalItems[0]->activeSelf());
    EXPECT_EQ(form->InputField_content->text(), "");
    // The success view is showing and the field is empty, yet a direct call must still be turned
    // away.
    form->RealSend();
    EXPECT_EQ(cloud->sent.size(), 2u) << "a delivered form does not send again";
    form->backBTN->click();
    EXPECT_EQ(hub->calls.back(), "back");

    // Shown again: the form, empty, ready to send.
    form->node()->setActive(false);
    // Hiding and showing the same form is what resets it: the normal items return and the
    // delivered state is dropped, so the send further down works again.
    form->node()->setActive(true);
    EXPECT_TRUE(form->Array_NormalItems[0]->activeSelf());
    EXPECT_FALSE(form->isSending());
    form->SendEmailButton->click();
    ASSERT_EQ(mail->calls.count("compose"), 1u);
    // Mail from the form carries no error line, so its body equals the one built from an empty
    // extra text.
    EXPECT_EQ(mail->calls.last("compose")->args[2], SupportContactService::BuildEmailBody(""));

    // No address: sent at once, without asking.
    form->InputField_content->setText("Only a message");
    form->submitBTN->click();
    ASSERT_EQ(cloud->sent.size(), 3u);
    EXPECT_EQ(cloud->sent[2].email, "");
}

TEST_F(SupportContactTest, AReplyAfterTheFormClosedStillEndsTheBusyOverlay) {
    ContactUsScript* form = openForm();
    form->InputField_content->setText("hello");
    form->submitBTN->click();
    ASSERT_EQ(cloud->sent.size(), 1u);
    // destroyImmediate removes the form before the reply comes, so the callback still held by
    // ContactCloud has to work without it and close the overlay through the hub.
    engine::Node::destroyImmediate(form->node());
    cloud->replies[0](true);
    EXPECT_EQ(hub->calls.back(), "close");
}

}  // namespace
