// The real quillamo program against a quillamo-cloud on loopback: the
// first-run road with the survey answered sends the install's survey record;
// a later e-mail login sends it again with the address, which is then
// tagged; a restart sends nothing more.
#include <sqlite3.h>

#include <map>

#include <nlohmann/json.hpp>

#include "app/core/SupportId.h"
#include "app/onboarding/SurveyConstants.h"
#include "engine/core/Log.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/support/TableRows.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEmail = "survey@example.com";

class SurveyUploadEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override { startCloud("quillamo-cloud-survey"); }

    // The survey rows quillamo-cloud holds, oldest first.
    std::vector<std::map<std::string, std::string>> surveyRows() const {
        return testing_support::tableRows(folder.dir / "cloud" / "cloud.db", "sheet_survey");
    }
    std::string installId() const {
        std::ifstream in(folder.data / "preferences.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs.value("SECRET_GUID", "") : "";
    }

    // The road in Traditional Chinese: a student at high school, the login
    // skipped, then the orchard for a few upload ticks.
    static std::string roadScript() {
        const std::string next = "tap **/startintro/Parent/ButtonContainer/NextButton\nwait 0.7\n";
        const std::string role = "**/startintro/**/Page_UserSurvey/SurveyContent/";
        const std::string stage = "**/startintro/**/Page_UserSurveyStage/SurveyContent/";
        std::string s = "wait 8\n";
        s += "tap **/startintro/**/Lang_zh-TW\nwait 1\n";
        for (int i = 0; i < 4; ++i) s += next;
        s += "tap " + role + "Options/Option_0\n";
        s += "tap " + role + "ButtonContainer/NextButton\nwait 0.7\n";
        s += "tap " + stage + "Options/Option_3\n";
        s += "tap " + stage + "ButtonContainer/NextButton\nwait 0.7\n";
        s += "tap **/startintro/**/Page_Level/Level_1\n" + next;
        // Ten words known at the intermediate level: placed without a retest.
        for (int w = 0; w < 10; ++w) s += "tap **/startintro/**/Words/Word_" + std::to_string(w) + "\n";
        s += next + "wait 3.2\n" + next;  // the result, then the login step
        s += "tap **/startintro/**/Page_Login/LoginSkipButton\nwait 0.7\n";
        s += "tap **/startintro/**/Page_LoginSuccess/GoToOrchardButton\nwait 0.5\n";
        s += "expect **/Field/Plot_0 active\n";
        s += "wait 12\n";
        return s;
    }
};

TEST_F(SurveyUploadEndToEnd, TheInstallRecordThenTheEmailRecordAndTagsThenNothingMore) {
    const std::map<std::string, std::string> english{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}};
    run(folder.data, "road", roadScript(), {}, english, {});
    EXPECT_EQ(folder.storedUserValue("dataSurvey_0"), "0");
    EXPECT_EQ(folder.storedUserValue("dataSurvey_1"), "6");
    auto rows = surveyRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["uuid"], SupportId::Of(installId()));
    EXPECT_EQ(rows[0]["email"], "");
    EXPECT_FALSE(rows[0]["survey_0"].empty());
    EXPECT_FALSE(rows[0]["survey_1"].empty());
    EXPECT_NE(rows[0]["survey_1"], "none");
    EXPECT_EQ(rows[0]["platform"], "android");
    EXPECT_EQ(folder.storedUserValue("hasSentUserDataSurvey_uuid"), "1");
    EXPECT_EQ(folder.storedUserValue("hasSentUserDataSurvey_email"), "");
    const std::string firstAnswer = rows[0]["survey_0"];

    // A login by e-mail code (a new account); the next ticks send the record again.
    loginByEmail(folder.data, "login", kEmail,
                 "wait 0.1\n"
                 "waitfor **/Canvas_Top/Loading inactive 600\n"
                 "wait 12\n");
    EXPECT_EQ(loginStatus(folder.data), 1);
    rows = surveyRows();
    ASSERT_EQ(rows.size(), 1u) << "the install's row now carries the address";
    EXPECT_EQ(rows[0]["uuid"], SupportId::Of(installId()));
    EXPECT_EQ(rows[0]["email"], kEmail);
    EXPECT_EQ(rows[0]["survey_0"], firstAnswer);
    EXPECT_EQ(folder.storedUserValue("hasSentUserDataSurvey_email"), "1");
    {
        cloud::CloudStore store;
        ASSERT_TRUE(store.open(folder.dir / "cloud"));
        using T = Constants::MailingListTag;
        EXPECT_EQ(store.tags(kEmail), (std::vector<int64_t>{Constants::GetTagId(T::student_all),
                                                            Constants::GetTagId(T::student_high)}));
    }

    // A restart: nothing reaches the sheet or the mailing list again.
    const std::string received = rows[0]["received"];
    engine::Log::Capture cap;
    run(folder.data, "again", "wait 6\nexpect **/Field/Plot_0 active\nwait 15\n");
    EXPECT_FALSE(cap.contains("POST /sheet")) << "the survey was sent again";
    EXPECT_FALSE(cap.contains("POST /addTag"));
    EXPECT_TRUE(cap.contains("POST /realtimeData")) << "the run did reach its upload ticks";
    EXPECT_EQ(surveyRows()[0]["received"], received);
}

}  // namespace
