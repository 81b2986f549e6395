// Two data folders and the real quillamo program: the first holds the full
// learner, logs in by e-mail code and uploads; the second logs in to the same
// account and restores. The two user databases are then equal table by table.
#include <optional>

#include "app/core/Data_Backup.h"
#include "tests/app/cloud/CloudProgramFixture.h"
#include "tests/server/CloudTestClient.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kEmail = "learner@example.com";

class CloudFullLearnerEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override { startCloud("quillamo-cloud-full"); }

    void login(const fs::path& data, const std::string& name, const std::string& afterVerify) {
        loginByEmail(data, name, kEmail, afterVerify);
    }
};

TEST_F(CloudFullLearnerEndToEnd, TheSecondDeviceRestoresTheWholeLearner) {
    std::string error;
    const auto learner = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(learner) << error;
    const fs::path a = device("A", learner);
    {
        const auto rows = cloud_program_test::tableRows(a / "quillamo_user.db");
        ASSERT_EQ(rows.at("LearningRecord").size(), size_t{fulllearner::kWords});
        ASSERT_EQ(rows.at("PlotDataRecord").size(), size_t{1500});
    }
    // A new account: the login uploads the whole learner.
    login(a, "A-login",
          "wait 0.1\n"
          "waitfor **/Canvas_Top/Loading inactive 600\n"
          "wait 10\n");
    EXPECT_EQ(loginStatus(a), 1);
    ASSERT_FALSE(storedCopy(kEmail).empty());

    // The second device confirms the download twice and reloads.
    const fs::path b = device("B", std::nullopt);
    login(b, "B-login",
          "waitfor **/SureToDownloadPage/Yes_Button active 600\n"
          "wait 1\n"
          "tap **/SureToDownloadPage/Yes_Button\n"
          "waitfor **/DoubleCheckPage/Yes_Button active 10\n"
          "wait 1\n"
          "tap **/DoubleCheckPage/Yes_Button\n"
          "waitfor **/ReloadPage/Reload_Button active 600\n"
          "wait 1\n"
          "tap **/ReloadPage/Reload_Button\n"
          "wait 5\n");
    EXPECT_EQ(loginStatus(b), 1);

    const auto ra = cloud_program_test::tableRows(a / "quillamo_user.db");
    const auto rb = cloud_program_test::tableRows(b / "quillamo_user.db");
    ASSERT_EQ(ra.size(), rb.size());
    for (const auto& [table, rows] : ra) {
        ASSERT_TRUE(rb.count(table)) << table;
        EXPECT_EQ(rows.size(), rb.at(table).size()) << table;
        EXPECT_TRUE(rows == rb.at(table)) << table << " differs";
    }
    EXPECT_EQ(ra.at("LearningRecord").size(), size_t{fulllearner::kWords});
    EXPECT_EQ(ra.at("PetDataRecord").size(), size_t{fulllearner::kTurtles});
    EXPECT_EQ(ra.at("StatsDataRecord").size(), size_t{fulllearner::kDays});
}

}  // namespace
