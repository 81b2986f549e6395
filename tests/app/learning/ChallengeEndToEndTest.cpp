// The challenge in the real quillamo program, run by script on a prepared
// data folder against a quillamo-cloud on loopback: ten starred words, the
// word book's Start, the count, the 3-2-1 countdown, a ten-question meaning
// challenge answered with known right and wrong options, a sentence-blank
// question left to time out, and a practice with not sure, Next and a
// question report that quillamo-cloud stores. Nothing of a run is stored in
// the learner's database.
#include <sqlite3.h>

#include "app/ui/StartupPopups.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/support/TableRows.h"

namespace {

namespace fs = std::filesystem;

class ChallengeEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override {
        startCloud("quillamo-challenge-e2e");
        fs::copy_file(fs::path(testing_support::packagedAssets()) / "terms" / "words-00.json",
                      folder.assets / "terms" / "words-00.json");
        fs::copy_file(folder.assets / "quillamo_user.db", folder.data / "quillamo_user.db",
                      fs::copy_options::overwrite_existing);
        std::string sql = "INSERT INTO User VALUES ('hasShowStartIntro', '1'), ('hasShowTurtleIntro', '1'), "
                          "('newsVersion', '" + std::to_string(StartupPopups::kNewsVersion) + "');"
                          "INSERT INTO PlotDataRecord VALUES (0, 0, 1, 2, " + std::to_string(fulllearner::kNow + 86400) +
                          ", 0, 0, 0, 0);";
        for (int id = 0; id < 10; ++id)
            sql += "INSERT INTO LearningRecord VALUES (" + std::to_string(id) + ", 1, 3, 1, 0, " +
                   std::to_string(fulllearner::kNow - 86400) + ");";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::ofstream(folder.data / "preferences.json") << R"({"data":"{\"Currency\":{\"seed\":50}}"})";
    }
};

std::string repeat(int n, const std::string& lines) {
    std::string s;
    for (int i = 0; i < n; ++i) s += lines;
    return s;
}

TEST_F(ChallengeEndToEnd, MeaningChallengeTimedOutBlankAndAPracticeReportStoredByTheCloud) {
    const std::string c = "**/challenge/";
    const std::string start = "tap " + c + "**/NextButtonGO/NextButton\n";
    std::string s = "waitfor **/LoadingStart inactive 60\nwaitfor **/BlockGO inactive 10\nwait 1\n";
    s += "open myword\nwait 1.5\ntap **/myword/StartButton\nwait 1.5\n";
    s += "expect " + c + "**/ChallengeNumText text=10題 (全部)\n";
    s += "expect " + c + "**/SliderParent inactive\n";
    // The countdown, then the first of ten meaning questions.
    s += start + "wait 0.1\nexpect " + c + "**/CountDownText text=3\n";
    s += "wait 1\nexpect " + c + "**/CountDownText text=2\n";
    s += "wait 1\nexpect " + c + "**/CountDownText text=1\n";
    s += "wait 1\nexpect " + c + "**/CountDownText text=開始！\n";
    s += "wait 1.2\nexpect " + c + "**/QuestionNumText text=0/10\nexpect " + c + "CloseButton_X active\n";
    // One right, one wrong, eight right: won with two stars.
    const std::string right = "tap " + c + "**/CorrectButton\nwait 1.5\n";
    s += right + "tap " + c + "**/WrongButton1\nwait 1.5\n" + repeat(8, right) + "wait 2.5\n";
    s += "expect " + c + "**/ResultTitleText text=挑戰成功\n";
    s += "expect " + c + "**/ResultScoreText text=答對：9 題\n";
    s += "expect " + c + "**/StarsGO_0 active\nexpect " + c + "**/StarsGO_1 active\nexpect " + c + "**/StarsGO_2 inactive\n";
    s += "tap " + c + "**/CloseButtonGO\nwait 1\n";
    // A sentence blank left alone: it times out and costs a star.
    s += "tap " + c + "**/Button_NextQuestionType\nwait 0.6\ntap " + c + "**/Button_NextQuestionType\nwait 0.6\n";
    s += start + "waitfor " + c + "**/QuestionNumText text=0/10 6\n";
    s += "expect " + c + "**/GO_Question_Blank active\n";
    s += "waitfor " + c + "**/QuestionNumText text=1/10 40\n";
    s += "expect " + c + "**/ProgressStarParentGO/StarsGO_2 inactive\nexpect " + c + "**/CorrectSign active\n";
    s += "wait 1.5\ntap " + c + "CloseButton_X\nwait 0.8\ntap **/suretoquit/**/Yes_Button\nwait 2.5\n";
    s += "expect " + c + "**/ResultTitleText text=挑戰中斷\nexpect " + c + "**/ResultScoreText text=答對：0 題\n";
    s += "tap " + c + "**/CloseButtonGO\nwait 1\n";
    // A practice: not sure, a report the cloud keeps, Next, a right answer.
    s += "tap " + c + "**/Toggle_Challenge\nwait 0.3\n" + start + "wait 4.3\n";
    s += "expect " + c + "**/ProgressStarParentGO inactive\n";
    s += "tap " + c + "**/NotSureButton\nwait 0.5\n";
    s += "tap " + c + "**/ReportButtonGO\nwait 1\ntap **/suretoaction/**/Yes_Button\n";
    s += "waitfor " + c + "**/ReportDoneGO active 10\nwait 1\n";  // the dialog has gone
    s += "tap " + c + "**/ButtonParentPractiseGO/NextButton\nwait 0.6\n";
    s += "expect " + c + "**/QuestionNumText text=1/10\nexpect " + c + "**/CorrectSign inactive\n";
    s += "expect " + c + "**/ReportDoneGO inactive\n";
    s += "tap " + c + "**/CorrectButton\nwait 0.3\ntap " + c + "**/ButtonParentPractiseGO/NextButton\nwait 0.6\n";
    s += "tap " + c + "CloseButton_X\nwait 0.8\ntap **/suretoquit/**/Yes_Button\nwait 2.5\n";
    s += "expect " + c + "**/ResultTitleText text=練習中斷\nexpect " + c + "**/ResultScoreText text=答對：1/2 (50%)\n";
    s += "tap " + c + "**/CloseButtonGO\nwait 1\ntap " + c + "CloseButtonGO_top\nwait 1\n";
    run(folder.data, "challenge", s);

    const auto reports = testing_support::tableRows(folder.dir / "cloud" / "cloud.db", "sheet_question_report");
    ASSERT_EQ(reports.size(), 1u) << logTail("challenge");
    const auto& r = reports[0];
    EXPECT_EQ(r.at("selected"), "") << "not sure chose nothing";
    EXPECT_NE(r.at("question").find("______"), std::string::npos);
    EXPECT_EQ(r.at("question").find("<color"), std::string::npos);
    EXPECT_EQ(std::count(r.at("options").begin(), r.at("options").end(), '\n'), 2);
    EXPECT_EQ(r.at("version").rfind("v.", 0), 0u);
    EXPECT_EQ(r.at("language"), "zh-TW");
    EXPECT_FALSE(r.at("uuid").empty());
    // A run stores nothing of the learner's: the ten rows are as they were.
    for (const auto& row : testing_support::tableRows(folder.data / "quillamo_user.db", "LearningRecord")) {
        EXPECT_EQ(row.at("correct_answer"), "3") << row.at("id");
        EXPECT_EQ(row.at("incorrect_answer"), "1") << row.at("id");
    }
    const auto user = testing_support::tableRows(folder.data / "quillamo_user.db", "User");
    for (const auto& row : user) EXPECT_NE(row.at("key"), "challengeMusic") << "the switch was never touched";
}

}  // namespace
