// The survey upload and the mailing-list tags against a quillamo-cloud on
// loopback: which record a tick sends for each state of the flags, what the
// cloud's tables then hold, and the cases where nothing goes out.
#include <sqlite3.h>

#include <map>

#include "app/cloud/SurveyUpload.h"
#include "app/onboarding/OnboardingFacade.h"
#include "app/core/SupportId.h"
#include "app/onboarding/SurveyConstants.h"
#include "engine/locale/Localization.h"
#include "server/CloudStore.h"
#include "tests/app/cloud/CloudAppFixture.h"
#include "tests/support/TableRows.h"

namespace cloud_app_test {
namespace {

using Step = SurveyUpload::Step;
constexpr const char* kEmail = "learner@example.com";

// Recording hub whose answer about a half window the test sets through open. It starts closed, so
// a tick may send unless a test says otherwise.
struct HalfWindowHub : RecordingHub {
    using RecordingHub::RecordingHub;
    bool open = false;
    bool hasHalfWindowOpen() const override { return open; }
};

class SurveyUploadTest : public CloudAppTest {
protected:
    // Not owned: the engine takes the hub in SetUp, and this pointer only lets a test switch open
    // afterwards.
    HalfWindowHub* hub = nullptr;

    void SetUp() override {
        CloudAppTest::SetUp();
        auto h = std::make_unique<HalfWindowHub>(hooks);
        // Taken before the move below, which leaves h empty.
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        engine->provide<OnboardingService>(std::make_unique<OnboardingFacade>());
        startCloud();
        useDevice("A");
        answer(int(Constants::SurveyRole::Student), int(Constants::SurveyRole::High));
    }
    // The flags and answers are statics and outlive the test. A sent flag left true would keep the
    // next test's ticks from sending, so they go back to their unanswered state here.
    void TearDown() override {
        GameManager::hasFinishUserDataSurvey = GameManager::hasSentUserDataSurvey_uuid =
            GameManager::hasSentUserDataSurvey_email = false;
        GameManager::dataSurvey_0 = GameManager::dataSurvey_1 = -1;
        CloudAppTest::TearDown();
    }
    // Puts a finished survey straight into GameManager, without the survey pages. A stage of -1
    // stands for no second answer and reaches the sheet as "none".
    static void answer(int role, int stage) {
        GameManager::hasFinishUserDataSurvey = true;
        GameManager::dataSurvey_0 = role;
        GameManager::dataSurvey_1 = stage;
    }
    // One upload tick, run until it has come to rest. When the check decides to send nothing,
    // Sending() is already false and the wait ends at once, so this also serves the tests that
    // expect no record.
    void tick() {
        SurveyUpload::CheckSendDataSurvey();
        ASSERT_TRUE(pumpUntil([] { return !SurveyUpload::Sending(); }));
        settle();  // the tags go out after the record's reply
    }
    // Logs in with kEmail through the e-mail code flow. The dialog is a local handed over by
    // pointer, so the wait for "closed" also keeps it alive while the flow still reports to it.
    void login() {
        FakeDialog dialog;
        LoginFlowService::BeginEmailLogin(nullptr, true);
        requestAndVerify(kEmail, &dialog);
        ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed"; }));
        ASSERT_TRUE(loggedIn());
    }
    // The survey rows the cloud holds, oldest first, each as column -> value.
    std::vector<std::map<std::string, std::string>> rows(const char* table = "sheet_survey") const {
        return testing_support::tableRows(root / "cloud" / "cloud.db", table);
    }
    // Reads a key from the User table on a connection of its own, so a test sees what was really
    // stored and not just the static in memory. A missing key reads as an empty string.
    static std::string folderValue(const std::string& key) {
        std::string out;
        sqlite3* db = nullptr;
        sqlite3_open_v2(DataBaseScript::UserdbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM User WHERE key=?", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (s && sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }
    // Opens the store afresh on each call, so polling with pumpUntil sees tags as they arrive. A
    // store that does not open reads as no tags, and the poll simply goes on.
    std::vector<int64_t> tags() const {
        cloud::CloudStore store;
        return store.open(root / "cloud") ? store.tags(kEmail) : std::vector<int64_t>{};
    }
};

TEST(SurveyUploadSteps, TheFlagsAndTheLoginChooseTheRecord) {
    struct Case {
        bool loggedIn, sentForInstall, sentWithEmail;
        Step step;
    };
    // All eight mixes of the three flags. Once the e-mail record is sent, nothing follows; logged
    // in, the install flag makes no difference; logged out, either flag is enough to stop a send.
    const Case cases[] = {
        {false, false, false, Step::SendForInstall},
        {false, true, false, Step::Nothing},
        {false, false, true, Step::Nothing},
        {false, true, true, Step::Nothing},
        {true, false, false, Step::SendWithEmail},
        {true, true, false, Step::SendWithEmail},
        {true, false, true, Step::Nothing},
        {true, true, true, Step::Nothing},
    };
    for (const auto& c : cases) {
        SurveyUpload::Conditions k;
        k.answered = true;
        k.loggedIn = c.loggedIn;
        k.sentForInstall = c.sentForInstall;
        k.sentWithEmail = c.sentWithEmail;
        EXPECT_EQ(SurveyUpload::NextStep(k), c.step)
            << "logged in " << c.loggedIn << ", install " << c.sentForInstall << ", e-mail " << c.sentWithEmail;
        // No answer, no network or a half window open: nothing, whatever the flags.
        for (auto block : {&SurveyUpload::Conditions::answered, &SurveyUpload::Conditions::online}) {
            // Works on a copy, so that each pass turns off just one condition and k stays whole
            // for the next check.
            auto b = k;
            b.*block = false;
            EXPECT_EQ(SurveyUpload::NextStep(b), Step::Nothing);
        }
        auto h = k;
        h.halfWindowOpen = true;
        EXPECT_EQ(SurveyUpload::NextStep(h), Step::Nothing);
    }
}

TEST(SurveyUploadSteps, AnswerTexts) {
    // The answer texts come from the localization tables, so an engine with the onboarding service
    // and the packaged texts has to be in place before the first AnswerText.
    engine::Engine e;
    e.provide<OnboardingService>(std::make_unique<OnboardingFacade>());
    engine::Localization::loadPackaged();
    EXPECT_EQ(SurveyUpload::AnswerText(int(Constants::SurveyRole::Teacher)),
              engine::Localization::get("UserDataSurvey/A_2", "zh-TW"));
    EXPECT_FALSE(SurveyUpload::AnswerText(int(Constants::SurveyRole::Student)).empty());
    // The role None gives an empty text, while numbers that are no role, such as -1 and 42, give
    // the word "none". The two must not be merged, since the sheet tells them apart.
    EXPECT_EQ(SurveyUpload::AnswerText(int(Constants::SurveyRole::None)), "");
    EXPECT_EQ(SurveyUpload::AnswerText(-1), "none");
    EXPECT_EQ(SurveyUpload::AnswerText(42), "none");
}

TEST_F(SurveyUploadTest, TheInstallRecordThenTheEmailRecordAndItsTags) {
    // A half window holds the survey back.
    hub->open = true;
    // Everything else is ready to send here, with the survey answered and no flag set, so only the
    // half window can be what stops it.
    tick();
    EXPECT_TRUE(rows().empty());
    hub->open = false;

    tick();
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["uuid"], SupportId::Current()) << "the install id is the login's secret";
    EXPECT_EQ(r[0]["email"], "");
    EXPECT_EQ(r[0]["survey_0"], SurveyUpload::AnswerText(0));
    EXPECT_EQ(r[0]["platform"], "android");
    // rfind from position 0 can match only at the start: "v.1" gives 0, while "1v." gives npos.
    EXPECT_EQ(r[0]["version"].rfind("v.", 0), 0u);
    EXPECT_TRUE(GameManager::hasSentUserDataSurvey_uuid);
    EXPECT_FALSE(GameManager::hasSentUserDataSurvey_email);
    EXPECT_EQ(folderValue("hasSentUserDataSurvey_uuid"), "1");
    tick();
    // The row count cannot show a second send, because a new record for the same install replaces
    // its row. The receive time would change, so that is compared.
    EXPECT_EQ(rows()[0]["received"], r[0]["received"]) << "nothing more while logged out";

    login();
    tick();
    r = rows();
    ASSERT_EQ(r.size(), 1u) << "the install's row becomes the e-mail's";
    EXPECT_EQ(r[0]["email"], kEmail);
    EXPECT_TRUE(GameManager::hasSentUserDataSurvey_email);
    EXPECT_EQ(folderValue("hasSentUserDataSurvey_email"), "1");
    // The tags are a request of their own, made after the record's reply, so the record being
    // stored does not mean they are there yet.
    ASSERT_TRUE(pumpUntil([&] { return !tags().empty(); }));
    using T = Constants::MailingListTag;
    EXPECT_EQ(tags(), (std::vector<int64_t>{Constants::GetTagId(T::student_all), Constants::GetTagId(T::student_high)}));
}

TEST_F(SurveyUploadTest, LoggedInFirstSendsOneRecordWithTheEmail) {
    login();
    answer(int(Constants::SurveyRole::Teacher), -1);
    // Ticks come faster than replies: still one record on its way.
    SurveyUpload::CheckSendDataSurvey();
    // The first call's record is still under way, so this one must not start another. The tick
    // below calls a third time and then waits for the reply.
    SurveyUpload::CheckSendDataSurvey();
    EXPECT_TRUE(SurveyUpload::Sending());
    tick();
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["email"], kEmail);
    EXPECT_EQ(r[0]["survey_1"], "none");
    // The e-mail record counts for the install too. Were this flag left false, only the e-mail
    // flag would still hold back an install record after a logout.
    EXPECT_TRUE(GameManager::hasSentUserDataSurvey_uuid);
    using T = Constants::MailingListTag;
    ASSERT_TRUE(pumpUntil([&] { return !tags().empty(); }));
    EXPECT_EQ(tags(), (std::vector<int64_t>{Constants::GetTagId(T::teacher_all), Constants::GetTagId(T::teacher_none)}));
}

TEST_F(SurveyUploadTest, NoTagsInJapaneseOrKoreanOrForAWorker) {
    login();
    GameManager::languageCode = "ja";
    tick();
    EXPECT_EQ(rows().size(), 1u) << "the record still goes";
    // Gives a tag request time to arrive, so that the empty list means none was sent and not that
    // the check came too soon.
    settle();
    EXPECT_TRUE(tags().empty());

    std::optional<bool> tagged;
    GameManager::languageCode = "zh";
    answer(int(Constants::SurveyRole::Worker), -1);
    SurveyUpload::SendSurveyTags([&](bool ok) { tagged = ok; });
    // Nothing is pumped between the call and this line, so the callback must have run inside
    // SendSurveyTags: a worker is turned down without waiting for a reply.
    ASSERT_TRUE(tagged.has_value());
    EXPECT_FALSE(*tagged);
    std::optional<bool> empty;
    SurveyUpload::UpdateTagForEmail("", 3, true, [&](bool ok) { empty = ok; });
    // An unset optional does not equal false, so this checks both that the callback ran and that
    // it reported failure.
    EXPECT_EQ(empty, false);
}

TEST_F(SurveyUploadTest, AFailedRecordIsTriedAgainAtTheNextTick) {
    // Nothing listens on the closed port, so the send fails. The flag has to stay false then,
    // because it is what makes the next tick choose the record again.
    CloudSettings::setSheetUrl(closedPortUrl() + "/sheet");
    tick();
    EXPECT_FALSE(GameManager::hasSentUserDataSurvey_uuid);
    CloudSettings::setSheetUrl("");
    tick();
    EXPECT_TRUE(GameManager::hasSentUserDataSurvey_uuid);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(SurveyUploadTest, TheLoginListHearsOfAnAddressOnlyAfterTheLogin) {
    GameManager::languageCode = "ko";
    FakeDialog dialog;
    LoginFlowService::BeginEmailLogin(nullptr, true);
    requestAndVerify(kEmail, &dialog);
    ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed"; }));
    ASSERT_TRUE(pumpUntil([&] { return !rows("sheet_login_list").empty(); }));
    auto list = rows("sheet_login_list");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["email"], kEmail);
    EXPECT_EQ(list[0]["language"], "ko");

    // An address never verified: the cloud refuses the login and nothing is listed.
    useDevice("B");
    // A reference, so the edits below change the live login data that ProcessLogin uses.
    auto& l = *GameManager::User_Data_Login;
    l.email = "never@example.com";
    l.session_token.clear();
    // Drops what the first login recorded, so that "error" below can only come from this attempt.
    hooks->calls.clear();
    LoginFlowService::ProcessLogin(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return hooks->last() == "error"; }));
    settle();
    EXPECT_EQ(rows("sheet_login_list").size(), 1u);
}

}  // namespace
}  // namespace cloud_app_test
