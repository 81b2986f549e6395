// The real quillamo program by script against a quillamo-cloud on loopback:
// the learner searches the help, opens an answer, goes on to the contact
// form and sends a message, which the cloud stores with the device's
// diagnostics under the install's support id, never its install id.
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/core/SupportId.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/support/ReturningLearner.h"
#include "tests/support/TableRows.h"

namespace {

class HelpEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override { startCloud("quillamo-help"); }

    std::string installId() const {
        std::ifstream in(folder.data / "preferences.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs.value("SECRET_GUID", "") : "";
    }
    // A help term's text as the learner reads it.
    std::string term(const std::string& name, const std::string& lang) const {
        std::ifstream in(folder.assets / "terms" / "help.json");
        const auto j = nlohmann::json::parse(in);
        return j["terms"][name][lang].get<std::string>();
    }
};

TEST_F(HelpEndToEnd, SearchTheHelpReadAnAnswerAndSendAContactMessage) {
    ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, fulllearner::kNow));
    const std::string q = "**/faq/**/FAQListItem/Header/QuestionText";
    const std::string message = "The <b>sound</b> & music stop — 聲音停了";
    std::string s =
        "waitfor **/LoadingStart inactive 60\n"
        "waitfor **/BlockGO inactive 10\n"
        "wait 1\n"
        "open faq\n"
        "wait 1.5\n"
        "tap **/faq/**/FAQSearchTab/InputField\n"
        "type 備份碼\n"
        "wait 0.5\n"
        // The question that holds the word first, then the one whose answer does.
        "expect " + q + " texts=" + term("FAQ/Q5_2", "zh-TW") + "|" + term("FAQ/Q8_2", "zh-TW") + "\n"
        "tapon " + q + " " + term("FAQ/Q5_2", "zh-TW") + "\n"
        "wait 0.5\n"
        "expect **/faq/**/FAQListItem/AnswerText has=" + term("FAQ/A5_2", "zh-TW") + "\n"
        "expect **/faq/**/FAQContactFooter/NoAnswer active\n"
        "tap **/faq/**/FAQContactFooter/ContactButton\n"
        "wait 1.5\n"
        "tap **/contactus/**/InputField_email\n"
        "type learner@example.com\n"
        "tap **/contactus/**/SubmitButton\n"
        "wait 0.5\n"
        // No message: its sign, and nothing goes.
        "expect **/contactus/**/AlertSign_content active\n"
        "tap **/contactus/**/InputField_content\n"
        "expect **/contactus/**/AlertSign_content inactive\n"
        "type " + message + "\n"
        "tap **/contactus/**/SubmitButton\n"
        "waitfor **/suretoaction/**/Yes_Button active 5\n"
        "wait 0.5\n"
        "tap **/suretoaction/**/Yes_Button\n"
        "waitfor **/contactus/**/ThanksText active 60\n"
        "expect **/contactus/**/InputField_content inactive\n"
        "wait 0.5\n";
    run(folder.data, "help", s);

    const auto rows = testing_support::tableRows(folder.dir / "cloud" / "cloud.db", "sheet_contact");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    const std::string id = installId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(r.at("email"), "learner@example.com");
    EXPECT_EQ(r.at("title"), "");
    EXPECT_EQ(r.at("content"), message);
    EXPECT_EQ(r.at("login_email"), "");
    EXPECT_EQ(r.at("info").rfind("os: android\nresolution: ", 0), 0u) << r.at("info");
    EXPECT_NE(r.at("info").find("\nsupport_id: " + SupportId::Of(id) + "\n"), std::string::npos) << r.at("info");
    EXPECT_EQ(r.at("numbers"), "plots: 2\ncheck-in: 0");
    for (const auto& [column, value] : r) EXPECT_EQ(value.find(id), std::string::npos) << column;

    // The snapshot the start-up stored carries the same id, and no install id either.
    const std::string snapshot = folder.storedUserValue("supportContactSnapshot");
    ASSERT_FALSE(snapshot.empty());
    EXPECT_NE(snapshot.find("support_id: " + SupportId::Of(id)), std::string::npos);
    EXPECT_EQ(snapshot.find(id), std::string::npos);
}

}  // namespace
