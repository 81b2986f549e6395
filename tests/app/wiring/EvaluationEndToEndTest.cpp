// The level test as the wired app opens it by its key (no screen reaches it
// yet), from the app's own runner: level 0 with 19 known words asks the
// intermediate words, 3 of those suggest orchard 5 with its range, and the
// close button leaves the orchard and the stored start orchard as they were.
// With QUILLAMO_SHOTS_DIR set the pictures go there (docs/ keeps a copy).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/Data_Plot.h"
#include "app/runner/AppRunner.h"
#include "engine/script/NodePath.h"
#include "support/AppTestFolder.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;  // Tuesday 2026-03-17

struct Walk {
    const char* language;
    const char* retestLine;  // the intermediate words announced
    const char* orchard;     // orchard 5's name
    const char* range;       // its word range
    const char* shot;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.language; }

class EvaluationEndToEnd : public ::testing::TestWithParam<Walk> {
protected:
    testing_support::AppTestFolder folder;
    std::string shots;

    void SetUp() override {
        folder.create("quillamo-evaluation");
        testing_support::installRunningApp();
        const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
        shots = out ? out : folder.dir.string();
    }
    void TearDown() override {
        testing_support::uninstallRunningApp();
        if (!std::getenv("KEEPDIR")) fs::remove_all(folder.dir);
    }
};

TEST_P(EvaluationEndToEnd, LevelZeroRetestsOneLevelUpThenSuggestsAnOrchard) {
    const Walk& w = GetParam();
    ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
    const std::string words = shots + "/" + w.shot + "-words.png";
    const std::string result = shots + "/" + w.shot + "-result.png";
    const std::string e = "**/evaluation/**/";
    std::string s = "waitfor **/Field/Plot_0 active 30\nwait 1\n";
    s += "open evaluation\nwaitfor " + e + "Level_0 active 5\nwait 0.8\n";
    s += "expect " + e + "NextButton inactive\n";
    s += "tap " + e + "Level_0\nexpect " + e + "NextButton active\n";
    s += "tap " + e + "NextButton\nwait 0.8\n";
    s += "expect " + e + "Word_0/TextHolder/Text text=come\n";
    s += "expect " + e + "Word_19/TextHolder/Text text=neglect\n";
    for (int i = 0; i < 19; ++i) s += "tap " + e + "Word_" + std::to_string(i) + "\n";
    s += "expect " + e + "Word_18/ON active\n";
    s += "tap " + e + "NextButton\nwait 2\n";
    s += "expect sound flip01 played 1\n";
    s += "expect " + e + "MoreWordText text=" + w.retestLine + "\n";
    s += "expect " + e + "Word_0/TextHolder/Text text=cherish\n";
    s += "expect " + e + "Word_18/OFF active\n";
    for (int i : {0, 4, 9}) s += "tap " + e + "Word_" + std::to_string(i) + "\n";
    s += "wait 0.3\nscreenshot " + words + "\n";
    s += "tap " + e + "NextButton\nwait 0.6\n";
    s += "expect " + e + "ResultText text=" + w.orchard + "\n";
    s += "expect " + e + "ResultText2 text=" + w.range + "\n";
    s += "expect " + e + "PrevButton inactive\n";
    s += "wait 3\nexpect sound upgrade played 1\nexpect " + e + "CloseButton active\n";
    s += "screenshot " + result + "\n";
    s += "tap " + e + "CloseButton\nwait 1\n";
    const fs::path file = folder.dir / "evaluation.script";
    std::ofstream(file) << s;
    quillamo::AppRunner runner(testing_support::packagedAssets());
    bool closed = false;
    runner.afterScript = [&] { closed = engine::NodePath::findActive("**/evaluation") == nullptr; };
    const int code = runner.run({"--headless", "--scale", "2", "--draw-shots-only", "--lang", w.language, "--unix-time",
                                 std::to_string(kStart), "--script", file.string(), "--data-dir",
                                 folder.data.string(), "--assets-dir", folder.assets.string()});
    const int orchard = Data_Plot::orchard_id;
    testing_support::resetAfterLaunch();
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(closed);
    // It only suggests: the orchard on screen and the stored start orchard are untouched.
    EXPECT_EQ(orchard, 0);
    EXPECT_EQ(folder.storedUserValue("startOrchardID", "none"), "none");
    EXPECT_GT(fs::file_size(words), 20000u);
    EXPECT_GT(fs::file_size(result), 20000u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EvaluationEndToEnd,
    ::testing::Values(Walk{"zh-TW", "再試試中級的單字吧！", "果園5", "第 4,001-5,000 個單字", "learning-evaluation-zh-TW"},
                      Walk{"ja", "中級の単語も試してみましょう！", "果樹園5", " 4,001-5,000 番目の単語", "learning-evaluation-ja"}),
    [](const ::testing::TestParamInfo<Walk>& i) { return std::string(i.param.language[0] == 'z' ? "zhTW" : "ja"); });

}  // namespace
