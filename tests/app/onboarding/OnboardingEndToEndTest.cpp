// The whole app started as main() starts it, headless on a stepped clock, on
// an empty data folder: a script walks the first-run road in each interface
// language onto the placed orchard, whose board's arrow leads into the
// orchard tour, and a second start goes straight to the placed orchard.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/CloudTransport.h"
#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/core/StartupScenes.h"
#include "app/runner/AppRunner.h"
#include "app/ui/UIController.h"
#include "app/wiring/AppWiring.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/native/Platform.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"
#include "support/AppTestFolder.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;

// One walk of the road: the language, the levels and ticks, and what the result shows.
struct Road {
    const char* language;
    bool survey;           // the survey is offered in Chinese only
    int level;             // the level toggle chosen
    std::vector<int> ticks;  // known words of each test, a retest after the first
    int orchard;           // the placement
    const char* range;     // the result page's word range
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.language; }

class OnboardingEndToEnd : public ::testing::TestWithParam<Road> {
protected:
    testing_support::AppTestFolder folder;
    fs::path dir, data, assets;
    int placedOrchard = -1;  // the orchard loaded when the last run ended

    void SetUp() override {
        folder.create("quillamo-onboarding-e2e");
        dir = folder.dir;
        data = folder.data;
        assets = folder.assets;
        // A device language the road does not offer: it starts on the language page.
        engine::SystemInfo::overrideLanguage(engine::SystemLanguage::English);
        testing_support::installRunningApp();
    }
    void TearDown() override { testing_support::uninstallRunningApp(); }

    int run(const std::string& name, const std::string& script) {
        const fs::path file = dir / name;
        std::ofstream(file) << script;
        const int code = quillamo::AppRunner(testing_support::packagedAssets())
                             .run({"--headless", "--unix-time", std::to_string(kStart), "--script", file.string(),
                                   "--data-dir", data.string(), "--assets-dir", assets.string()});
        placedOrchard = Data_Plot::orchard_id;
        testing_support::resetAfterLaunch();
        return code;
    }

    std::string stored(const std::string& key) { return folder.storedUserValue(key); }

    static std::string roadScript(const Road& r) {
        const std::string next = "tap **/startintro/Parent/ButtonContainer/NextButton\nwait 0.7\n";
        std::string s = "# The splash, the start-up and the loading screen's fade come first.\nwait 8\n";
        s += "expect **/startintro/**/Page_Language/Lang_" + std::string(r.language) + " active\n";
        s += "tap **/startintro/**/Lang_" + std::string(r.language) + "\nwait 1\n";
        s += "expect **/startintro/Parent/ExistingAccountLoginButton active\n";
        for (int i = 0; i < 4; ++i) s += next;  // the welcome page and three introduction pages
        if (r.survey) {
            const std::string role = "**/startintro/**/Page_UserSurvey/SurveyContent/";
            const std::string stage = "**/startintro/**/Page_UserSurveyStage/SurveyContent/";
            s += "tap " + role + "Options/Option_0\n";  // a student
            s += "tap " + role + "ButtonContainer/NextButton\nwait 0.7\n";
            s += "tap " + stage + "Options/Option_3\n";  // at high school
            s += "tap " + stage + "ButtonContainer/NextButton\nwait 0.7\n";
        }
        s += "expect **/startintro/Parent/ButtonContainer/NextButton inactive\n";
        s += "tap **/startintro/**/Page_Level/Level_" + std::to_string(r.level) + "\n" + next;
        for (size_t t = 0; t < r.ticks.size(); ++t) {
            if (t > 0) s += "wait 0.7\n";  // the words swap to the retest's
            for (int w = 0; w < r.ticks[t]; ++w) s += "tap **/startintro/**/Words/Word_" + std::to_string(w) + "\n";
            s += next;
        }
        s += "wait 3.2\n";  // the loading effect covers the page until then
        s += "expect **/startintro/**/Page_Result/ResultText2 text=" + std::string(r.range) + "\n";
        s += next;  // the login step
        s += "expect **/startintro/**/Page_Login/LoginEmailButton active\n";
        s += "tap **/startintro/**/Page_Login/LoginSkipButton\nwait 0.7\n";
        s += "expect **/startintro/**/Page_Login/LoginEmailButton inactive\n";
        s += "tap **/startintro/**/Page_LoginSuccess/GoToOrchardButton\nwait 0.5\n";
        s += "expect **/Field/Plot_0 active\n";
        // The orchard points the new learner at the board's info button, which opens the tour.
        s += "wait 1\nexpect **/OrchardBoardArrow active\ntap **/OrchardBoard/SceneInfoButton\n";
        s += "waitfor **/Windows/turtleintro/**/NextButton active 5\n";
        s += "expect **/Windows/turtleintro/**/Step_Text text=( 1/13 )\nexpect **/OrchardBoardArrow inactive\n";
        return s;
    }
};

TEST_P(OnboardingEndToEnd, WalksTheRoadAndASecondStartOpensThePlacedOrchard) {
    const Road& r = GetParam();
    {
        engine::Log::Capture cap;
        ASSERT_EQ(run("road.txt", roadScript(r)), 0);
        EXPECT_TRUE(cap.contains("[StartIntro] the first-run road opens on page 0"));
    }
    EXPECT_EQ(placedOrchard, r.orchard) << "the road closed onto the placed orchard";
    EXPECT_EQ(stored("hasShowStartIntro"), "1");
    EXPECT_EQ(stored("hasShowOrchardQuiz"), "1");
    EXPECT_EQ(stored("startOrchardID"), std::to_string(r.orchard));
    EXPECT_EQ(stored("languageCode"), r.language);
    EXPECT_EQ(stored("dataSurvey_0"), r.survey ? "0" : "");
    EXPECT_EQ(stored("dataSurvey_1"), r.survey ? "6" : "");
    EXPECT_EQ(stored("hasShowTurtleIntro"), "1");

    engine::Log::Capture cap;
    ASSERT_EQ(run("again.txt", "wait 6\nexpect **/Field/Plot_0 active\nexpect **/OrchardBoardArrow inactive\n"), 0);
    EXPECT_FALSE(cap.contains("[StartIntro]")) << "the road does not open again";
    EXPECT_EQ(placedOrchard, r.orchard);
    EXPECT_EQ(stored("startOrchardID"), std::to_string(r.orchard));
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguage, OnboardingEndToEnd,
    ::testing::Values(
        // Intermediate, 10 words known.
        Road{"zh-TW", true, 1, {10}, 5, "第 5,001-6,000 個單字"},
        // Beginner, 19 known: retested at intermediate, where 0 known places in orchard 4.
        Road{"zh", true, 0, {19, 0}, 4, "第 4,001-5,000 个单词"},
        // Advanced, 14 known: the highest level orchard.
        Road{"ja", false, 2, {14}, 9, " 9,001-10,000 番目の単語"},
        // Beginner, 5 known.
        Road{"ko", false, 0, {5}, 1, " 1,001-2,000 번째 단어"}),
    [](const ::testing::TestParamInfo<Road>& info) {
        std::string n = info.param.language;
        for (char& c : n)
            if (c == '-') c = '_';
        return n;
    });

}  // namespace
