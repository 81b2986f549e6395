/*
 * Drives the login, backup and restore dialogs as a learner would: text is set, buttons are
 * clicked, and frames are stepped until the expected page shows. SetUp swaps in a hub and an
 * orchard that write into one shared record, registers the windows, starts the loopback cloud and
 * builds the hub; open() then brings up a dialog by key. What is asserted straight after a click
 * is the dialog's immediate response; what follows a pumpUntil is its reaction to the cloud or the
 * end of an animation. useDevice() and localRows() let a test compare the data before and after.
 */
#include <cmath>
#include <cstdlib>

#include "app/cloud/CloudWindows.h"
#include "app/cloud/Half_Backup_Download.h"
#include "app/cloud/Half_Backup_Upload.h"
#include "app/cloud/Half_Login_Email.h"
#include "app/core/Data_Others.h"
#include "app/orchard/OrchardService.h"
#include "app/ui/HubFacade.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/UIController.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

// What the dialogs asked of the hub (the reload after a restore) and of the
// orchard (the upload tick held while a restore dialog is open).
struct Asked {
    int reloads = 0;
    // In call order, so {true, false} means one hold followed by one release.
    std::vector<bool> pauses;
};

struct ReloadCountingHub : RecordingHub {
    std::shared_ptr<Asked> asked;
    ReloadCountingHub(std::shared_ptr<FakeCloudHooks> h, std::shared_ptr<Asked> a)
        : RecordingHub(std::move(h)), asked(std::move(a)) {}
    void reloadAfterRestore(bool) override { ++asked->reloads; }
};

struct PauseRecordingOrchard : RecordingOrchard {
    std::shared_ptr<Asked> asked;
    PauseRecordingOrchard(std::shared_ptr<FakeCloudHooks> h, std::shared_ptr<Asked> a)
        : RecordingOrchard(std::move(h)), asked(std::move(a)) {}
    void pauseUpload(bool pause) override { asked->pauses.push_back(pause); }
};

// The dialogs opened by key on the window hub, against the cloud on loopback.
class CloudWindowsTest : public CloudAppTest {
protected:
    // Shared with the two services, which the engine owns once they are provided, so the test can
    // still read what they recorded.
    std::shared_ptr<Asked> windowHooks = std::make_shared<Asked>();
    UIController* hub = nullptr;

    void SetUp() override {
        CloudAppTest::SetUp();
        const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string dir = assets ? assets : "assets";
        // The loaded terms outlive a single test, so the file is read only when a key known to be
        // in it is missing.
        if (!engine::Localization::has("Cloud/Login_Next")) engine::Localization::loadFile(dir + "/terms/cloud.json");
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<HubService>(std::make_unique<ReloadCountingHub>(hooks, windowHooks));
        engine->provide<OrchardService>(std::make_unique<PauseRecordingOrchard>(hooks, windowHooks));
        // Has to come before open(), which asks for the dialogs by key.
        CloudWindows::registerAll();
        startCloud();
        hub = UIController::build();
        engine->stepManual(1.0 / 60);
    }
    void TearDown() override {
        CloudAppTest::TearDown();
    }

    template <class T>
    T* open(const std::string& key) {
        hub->OpenHalf(key);
        T* dialog = nullptr;
        // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
        // When the wait fails, dialog is still nullptr, which is why each caller checks the result
        // with ASSERT_NE before using it.
        EXPECT_TRUE(pumpUntil([&] {
            engine::Node* n = hub->HALF_TRANS->find(key);
            dialog = n ? n->getComponent<T>() : nullptr;
            return dialog != nullptr;
        }));
        engine->stepManual(1.0 / 60);
        return dialog;
    }
    bool shown(engine::Node* n) const { return n->activeInHierarchy(); }
};

// The card grows before the code page slides in, and shrinks after the
// address page slid back; every button stays inside the card.
TEST_F(CloudWindowsTest, TheLoginCardGrowsAndItsPagesSlide) {
    useDevice("A");
    auto* dialog = open<Half_Login_Email>("login_email");
    ASSERT_NE(dialog, nullptr);
    auto height = [&] { return dialog->container->sizeDelta.y; };
    auto x = [](engine::Node* n) { return engine::ui::RectTransform::of(n)->anchoredPosition.x; };
    EXPECT_EQ(height(), 800);
    EXPECT_NE(dialog->emailPage->find("Title"), nullptr) << "the address page has a title";
    auto inside = [&](engine::ui::Button* b) {
        // Measured from the card's centre: a button 100 high in a card 800 high may sit at most
        // 350 away, as 350 + 50 = 400. The card's height is read at each call, so the half height
        // to stay within becomes 550 once it has grown to 1100.
        const auto* r = engine::ui::RectTransform::of(b->node());
        return std::abs(r->anchoredPosition.y) + r->sizeDelta.y / 2 <= height() / 2;
    };
    EXPECT_TRUE(inside(dialog->next));

    dialog->emailInput->setText("motion@example.org");
    dialog->next->click();
    // Stops at the first frame above 800, which catches the card in mid-growth: a jump straight to
    // 1100 would fail the next check, and a code page already on its way would fail the one after.
    ASSERT_TRUE(pumpUntil([&] { return height() > 800; }));
    EXPECT_LT(height(), 1100) << "grows over time";
    EXPECT_EQ(x(dialog->codePage), Half_Login_Email::kWidth) << "the code page waits for the card";
    // The comparison is exact, so both pages have to land on their end positions, the address page
    // one full width to the left.
    ASSERT_TRUE(pumpUntil([&] { return x(dialog->codePage) == 0 && x(dialog->emailPage) == -Half_Login_Email::kWidth; }));
    EXPECT_EQ(height(), 1100);
    EXPECT_TRUE(shown(dialog->verify->node()));
    EXPECT_TRUE(inside(dialog->verify));

    dialog->previous->click();
    // Checked before another frame is stepped: the address page's button must be back at once, not
    // only after the slide.
    EXPECT_TRUE(shown(dialog->next->node()));
    ASSERT_TRUE(pumpUntil([&] { return x(dialog->emailPage) == 0 && height() == 800; }));
    EXPECT_EQ(x(dialog->codePage), Half_Login_Email::kWidth);
}

// The card's first size leaves the window's own open alone: it fades and
// scales in fully, and the input block is given back, so the field can focus.
TEST_F(CloudWindowsTest, TheLoginWindowOpensFullyAndGivesBackTheBlock) {
    useDevice("A");
    auto* dialog = open<Half_Login_Email>("login_email");
    ASSERT_NE(dialog, nullptr);
    // 60 frames of 1/60 s give the opening animation one second to finish.
    for (int i = 0; i < 60; ++i) engine->stepManual(1.0 / 60);
    EXPECT_FALSE(hub->isBlock());
    EXPECT_EQ(dialog->window->CG->alpha, 1);
    EXPECT_EQ(dialog->window->WindowTrans->localScale.x, 1);
}

TEST_F(CloudWindowsTest, EmailCodeLogsInAndAWrongCodeStaysLoggedOut) {
    useDevice("A");
    studyPlot(3, 2);
    FakeDialog unusedPages;
    auto* dialog = open<Half_Login_Email>("login_email");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(dialog->emailPage));
    EXPECT_TRUE(shown(dialog->next->node()));

    dialog->emailInput->setText("not-an-address");
    dialog->next->click();
    EXPECT_TRUE(shown(dialog->emailAlert)) << "a bad address sends nothing";
    EXPECT_TRUE(hooks->calls.empty());

    const std::string email = "learner@example.org";
    dialog->emailInput->setText("  " + email + " ");
    dialog->next->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(dialog->verify->node()); }));
    EXPECT_EQ(EmailLoginRequests::cacheEmail(), email) << "trimmed before the request";
    EXPECT_FALSE(dialog->resend->interactable);
    EXPECT_EQ(dialog->countDown->text, "(60)");
    EXPECT_EQ(dialog->codeSentTo->text, engine::Localization::format("Cloud/Login_CodeSentTo", email));
    // The server writes its mails to an outbox, from which the test reads the code sent to this
    // address.
    const std::string code = cloudtest::lastOutboxCode(server->outboxPath(), email);
    ASSERT_EQ(code.size(), 6u);

    // Not six digits: the failure message, nothing sent.
    const size_t overlayCalls = hooks->calls.size();
    // Too short, a letter among the digits, and three digits padded with spaces to seven
    // characters: trimming or dropping spaces must not make any of them pass.
    for (const char* typed : {"12345", "12a456", " 1 2 3 "}) {
        SCOPED_TRACE(typed);
        // Put in without the change event, so the click has to judge the text exactly as it
        // stands.
        dialog->codeInput->setTextWithoutNotify(typed);
        dialog->verify->click();
        EXPECT_TRUE(shown(dialog->goFail));
        // Hidden again so that the message from this round cannot pass the check in the next one.
        dialog->ShowOrHideGO_Fail(false);
    }
    EXPECT_EQ(hooks->calls.size(), overlayCalls);

    // A wrong code: the failure message, still logged out.
    dialog->codeInput->setText(code == "000000" ? "111111" : "000000");
    dialog->verify->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(dialog->goFail); }));
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(hooks->last(), "close");

    // Selecting the field again hides the failure; the right code logs in.
    dialog->codeInput->onSelected.invoke();
    EXPECT_FALSE(shown(dialog->goFail));
    dialog->codeInput->setText(code);
    dialog->verify->click();
    ASSERT_TRUE(pumpUntil([&] { return loggedIn(); }));
    EXPECT_EQ(GameManager::User_Data_Login->status_code, 1);
    EXPECT_EQ(GameManager::User_Data_Login->email, email);
    EXPECT_FALSE(GameManager::User_Data_Login->session_token.empty());
    EXPECT_EQ(Data_Login::GetData().session_token, GameManager::User_Data_Login->session_token)
        << "the session is kept in the stored login record";
}

TEST_F(CloudWindowsTest, AnExistingAccountConfirmsOnceFromOnboardingAndTwiceFromSettings) {
    for (const bool onboarding : {true, false}) {
        SCOPED_TRACE(onboarding ? "onboarding" : "settings");
        const std::string email = onboarding ? "owner-onboarding@example.org" : "owner-settings@example.org";
        useDevice(email + "-A");
        studyPlot(5, 3);
        // Device A's rows are what the account holds; the login on device B must bring exactly
        // these back.
        const Data_Backup account = localRows();
        LoginFlowService::BeginEmailLogin(nullptr, false);
        FakeDialog first;
        requestAndVerify(email, &first);
        ASSERT_TRUE(pumpUntil([&] { return first.last() == "closed"; }));

        useDevice(email + "-B");
        // Without this difference the later match with account would prove nothing, as the rows
        // could have been equal from the start.
        ASSERT_NE(localRows(), account);
        std::optional<LoginCompletionResult> delivered;
        LoginFlowService::Completion done = nullptr;
        // From settings the completion stays null, and the dialog itself must lead on to the
        // second page and the reload.
        if (onboarding) done = [&](LoginCompletionResult r) { delivered = r; };
        LoginFlowService::BeginEmailLogin(done, onboarding);
        auto* dialog = open<Half_Login_Email>("login_email");
        ASSERT_NE(dialog, nullptr);
        dialog->emailInput->setText(email);
        dialog->next->click();
        ASSERT_TRUE(pumpUntil([&] { return shown(dialog->verify->node()); }));
        dialog->codeInput->setText(cloudtest::lastOutboxCode(server->outboxPath(), email));
        dialog->verify->click();
        ASSERT_TRUE(pumpUntil([&] { return shown(dialog->surePage); }));
        EXPECT_FALSE(shown(dialog->codePage));
        EXPECT_EQ(dialog->sureEmail->text, email);
        EXPECT_FALSE(loggedIn()) << "nothing is replaced before the learner confirms";
        // Compares two booleans: the colour must be green from onboarding and must not be green
        // from settings.
        EXPECT_EQ(dialog->sureText->color == engine::Color(162 / 255.f, 205 / 255.f, 87 / 255.f), onboarding)
            << "the onboarding wording is green";
        EXPECT_EQ(shown(dialog->surePage->find("GameObject/Sign_Alert")), !onboarding);

        dialog->sureYes->click();
        if (onboarding) {
            ASSERT_TRUE(pumpUntil([&] { return delivered.has_value(); }));
            EXPECT_EQ(*delivered, LoginCompletionResult::ExistingAccountRestored);
            EXPECT_TRUE(loggedIn());
            EXPECT_EQ(localRows(), account);
            EXPECT_TRUE(pumpUntil([&] { return hub->HALF_TRANS->find("login_email") == nullptr; }))
                << "the dialog closes after the completion";
            continue;
        }
        ASSERT_TRUE(shown(dialog->doublePage)) << "from settings a second page follows";
        EXPECT_NE(dialog->doubleText->text.find(email), std::string::npos);
        dialog->doubleYes->click();
        ASSERT_TRUE(pumpUntil([&] { return shown(dialog->reloadPage); }));
        EXPECT_TRUE(loggedIn());
        EXPECT_EQ(localRows(), account);
        dialog->reloadButton->click();
        dialog->reloadButton->click();
        // The record spans both runs of the loop, so a count of 1 also shows that the onboarding
        // run asked for no reload.
        EXPECT_EQ(windowHooks->reloads, 1) << "the reload runs once";
    }
}

TEST_F(CloudWindowsTest, ClosingWhileACodeIsAskedForDropsTheReplyAndThePendingLogin) {
    useDevice("A");
    bool completed = false;
    LoginFlowService::BeginEmailLogin([&](LoginCompletionResult) { completed = true; }, true);
    auto* dialog = open<Half_Login_Email>("login_email");
    ASSERT_NE(dialog, nullptr);
    dialog->emailInput->setText("gone@example.org");
    dialog->next->click();
    // No frame is stepped between the click and the close, so the dialog goes before it could
    // handle a reply.
    dialog->window->CloseWindow(true);
    EXPECT_FALSE(LoginFlowService::pendingLoginCompleted()) << "the pending login ends with the dialog";
    EXPECT_EQ(hooks->last(), "close") << "the busy overlay does not outlive the dialog";
    ASSERT_TRUE(pumpUntil([&] { return hub->HALF_TRANS->find("login_email") == nullptr; }));
    settle();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(loggedIn());
}

TEST_F(CloudWindowsTest, ResendWaitsSixtySecondsAndPreviousStopsTheCountdown) {
    useDevice("A");
    auto* dialog = open<Half_Login_Email>("login_email");
    ASSERT_NE(dialog, nullptr);
    dialog->emailInput->setText("wait@example.org");
    dialog->next->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(dialog->verify->node()); }));
    // 3540 frames of 1/60 s are 59 s, which leaves one on the countdown.
    for (int i = 0; i < 59 * 60; ++i) engine->stepManual(1.0 / 60);
    EXPECT_FALSE(dialog->resend->interactable);
    EXPECT_EQ(dialog->countDown->text, "(1)");
    // 60 frames would complete the minute; the extra one absorbs rounding in the summed 1/60
    // steps.
    for (int i = 0; i < 61; ++i) engine->stepManual(1.0 / 60);
    EXPECT_TRUE(dialog->resend->interactable);
    EXPECT_FALSE(shown(dialog->countDown->node()));
    EXPECT_TRUE(shown(dialog->underline));

    dialog->resend->click();
    // The resend starts a fresh countdown, so previous is pressed while one is really running.
    ASSERT_TRUE(pumpUntil([&] { return dialog->countdown.running(); }));
    dialog->previous->click();
    EXPECT_FALSE(dialog->countdown.running());
    EXPECT_TRUE(shown(dialog->next->node()));
    EXPECT_FALSE(shown(dialog->verify->node()));
}

TEST_F(CloudWindowsTest, BackupShowsACodeThatRestoresTheRowsIntoAFreshFolder) {
    useDevice("A");
    studyPlot(3, 2);
    studyPlot(4, 5);
    const Data_Backup rows = localRows();

    auto* up = open<Half_Backup_Upload>("backup_upload");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->remain->text, "今日剩餘：3次");
    EXPECT_TRUE(shown(up->layout.yes->node()));
    up->layout.yes->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(up->successBlock); }));
    const std::string code = up->codeLabel->text;
    ASSERT_EQ(code.size(), 10u);
    EXPECT_EQ(Data_Others::GetData().backup_password, code);
    EXPECT_TRUE(shown(up->closeButton->node()));
    EXPECT_FALSE(shown(up->layout.yes->node()));
    up->closeButton->click();
    ASSERT_TRUE(pumpUntil([&] { return hub->HALF_TRANS->find("backup_upload") == nullptr; }));

    useDevice("fresh");
    ASSERT_NE(localRows(), rows);
    auto* down = open<Half_Backup_Download>("backup_download");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(windowHooks->pauses, std::vector<bool>{true}) << "no upload while the dialog is open";

    down->codeInput->setText("   ");
    down->layout.yes->click();
    EXPECT_TRUE(shown(down->noCode->node())) << "a blank code sends nothing";
    // No frame has been stepped since the click, so the fade can only have begun.
    EXPECT_LT(down->noCode->color.a, 1) << "the message fades in";
    EXPECT_TRUE(pumpUntil([&] { return down->noCode->color.a == 1; }));

    // Spaces around a pasted code must not make it fail.
    down->codeInput->setText(" " + code + " ");
    down->layout.yes->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(down->successBlock); }));
    EXPECT_EQ(localRows(), rows);
    EXPECT_TRUE(shown(down->reloadButton->node()));
    EXPECT_FALSE(shown(down->closeButton->node())) << "after a restore the only way on is the reload";
    down->reloadButton->click();
    down->reloadButton->click();
    EXPECT_EQ(windowHooks->reloads, 1);
    // Opening the dialog held the upload tick; leaving it through the reload has to release it,
    // and exactly once despite the two clicks.
    EXPECT_TRUE(pumpUntil([&] { return windowHooks->pauses.size() == 2; }));
    EXPECT_EQ(windowHooks->pauses, (std::vector<bool>{true, false}));
}

TEST_F(CloudWindowsTest, AWrongRestoreCodeShowsTheFailureAndKeepsTheData) {
    useDevice("A");
    studyPlot(3, 2);
    const Data_Backup rows = localRows();
    auto* down = open<Half_Backup_Download>("backup_download");
    ASSERT_NE(down, nullptr);
    // Ten characters, the length of a real code, so the length alone does not give it away as
    // wrong.
    down->codeInput->setText("ABCDEFGHJK");
    down->layout.yes->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(down->failBlock); }));
    EXPECT_EQ(localRows(), rows);
    EXPECT_EQ(down->failText->text, engine::Localization::get("Cloud/Restore_Failed"));
    EXPECT_TRUE(shown(down->closeButton->node()));
    EXPECT_FALSE(shown(down->reloadButton->node()));
}

// A copy that came but cannot be stored (a trigger stands in for a full
// disk) is not blamed on the code: the learner reads that nothing changed.
TEST_F(CloudWindowsTest, ARestoreTheStoreRefusesSaysTheDataIsUnchanged) {
    // Device A makes a genuine backup, so the code is right and the copy arrives; only the storing
    // on device B fails.
    useDevice("A");
    studyPlot(3, 2);
    auto* up = open<Half_Backup_Upload>("backup_upload");
    ASSERT_NE(up, nullptr);
    up->layout.yes->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(up->successBlock); }));
    const std::string code = up->codeLabel->text;
    up->closeButton->click();
    ASSERT_TRUE(pumpUntil([&] { return hub->HALF_TRANS->find("backup_upload") == nullptr; }));
    useDevice("B");
    studyPlot(9, 1);
    const Data_Backup rows = localRows();
    // Made after studyPlot, as it stops each insert into PlotDataRecord. In SQLite, RAISE(ABORT)
    // undoes the statement it stops but not earlier ones in the same transaction, so the rows stay
    // equal only if the restore also backs out whatever it had changed before.
    DataBaseScript::sqlLiteActionTransNonQuery(
        "CREATE TRIGGER no_room BEFORE INSERT ON PlotDataRecord BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    auto* down = open<Half_Backup_Download>("backup_download");
    ASSERT_NE(down, nullptr);
    down->codeInput->setText(code);
    down->layout.yes->click();
    ASSERT_TRUE(pumpUntil([&] { return shown(down->failBlock); }));
    EXPECT_EQ(localRows(), rows);
    EXPECT_EQ(down->failText->text, engine::Localization::get("Cloud/Restore_Refused"));
    EXPECT_TRUE(shown(down->closeButton->node()));
}

TEST_F(CloudWindowsTest, ASpentBackupCountShowsTheGreyButton) {
    useDevice("A");
    // remain_count() returns a reference; the value has to be in place before open() for the
    // dialog to start out with the grey button.
    ManualBackup::remain_count() = 0;
    auto* up = open<Half_Backup_Upload>("backup_upload");
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(shown(up->layout.yes->node()));
    EXPECT_TRUE(shown(up->greyButton));
}

}  // namespace
}  // namespace cloud_app_test
