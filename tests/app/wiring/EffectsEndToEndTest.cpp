// The feedback effects in the wired app, from its own runner: a returning
// learner waters a dry plot (answering blindly), stars a word on the word
// list, sees the rain over the plot, then the hub celebrates. Screenshots and
// a dump of every particle effect are taken at set times after each effect
// starts; a second run that only celebrates gives the same celebration, and
// every effect has ended and left no piece alive when its time is over. With
// QUILLAMO_SHOTS_DIR set the pictures go there (docs/ keeps a copy).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/AppRunner.h"
#include "app/ui/UIController.h"
#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ConfettiScript.h"
#include "app/ui/effects/Effect_Firework01.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/script/NodePath.h"
#include "support/AppTestFolder.h"
#include "support/ReturningLearner.h"
#include "support/RunningAppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kStart = 1773738000;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string celebrationScript(const std::string& shots, const std::string& dump);

// The script: its screenshots go to `shots`, its particle dumps to `dump`.
// `session`: the watering, the star and the rain before the celebration.
std::string effectsScript(const std::string& shots, const std::string& dump, bool session, bool frameRate) {
    std::string s =
        "waitfor **/Field/Plot_0 active 30\nwaitfor **/LoadingStart inactive 15\nwaitfor **/BlockGO inactive 5\nwait 2\n"
        // The development readout, by now 60 frames a second for a while (it steps no frame).
        + std::string(frameRate ? "expect **/ShowFPS text=FPS: 60\n" : "");
    if (!session) return s + celebrationScript(shots, dump);
    s += "tap **/Field/Plot_2/Tile/Yellow\nwait 1\ntap **/PlotBottomModal/Button_1\nwait 1.5\n";
    // Blind answers: a wrong one comes back later, so the loop runs past the last question.
    for (int i = 0; i < 120; ++i)
        s += "tapif **/course/**/Next_Button\nwait 0.3\ntapif **/course/**/Option_0\nwait 0.2\n"
             "tapif **/course/**/Option_1\nwait 0.2\ntapif **/course/**/Option_2\nwait 0.3\n";
    s += "expect **/course/WordListTrans active\n"
         // The list's rows in sight stand in display order: the first star a path finds is the top row's.
         "tap **/course/**/WordLilstItem/check_Multiple_Script\nwait 0.1\n"
         "screenshot " + shots + "/effects-star.png\n"
         "wait 0.4\nexpect **/course/**/WordLilstItem/check_Multiple_Script/TopImage/StarOn active\n"
         "expect sound bubble_break1 played\n"
         "tap **/course/BottomTrans/NextButton\nwait 1\ntap **/course/BottomTrans/EndButton\n"
         // The rain, timed from the frame it starts.
         "waitfor **/WaterEffect active 10\nwait 0.6\n"
         "expect **/WaterEffect/Rain/Drop0 active\nexpect **/WaterEffect/Rain/Drop1 active\n"
         "expect **/WaterEffect/Rain/Drop7 inactive\n"
         "screenshot " + shots + "/effects-watering.png\n"
         "particles " + dump + " rain-0.6\n"
         "wait 0.5\nexpect **/WaterEffect/Rain/Drop0 inactive\nexpect **/WaterEffect/Rain/Drop3 active\n"
         "expect **/WaterEffect/Rain/Drop7 inactive\n"
         "expect sound waterdrop_all played 1\n"
         "wait 0.9\nexpect **/WaterEffect inactive\n"
         // The check-in the session earned, then the watering banner's own time.
         "waitfor **/check/Window/Check/Button_GetFruit active 10\nwait 0.5\n"
         "tap **/check/Window/Check/Button_GetFruit\nwait 3\ntapif **/check/Window/Check/Button_Done\nwait 2\n"
         "waitfor **/BlockGO inactive 5\nwaitfor **/BulletScreen inactive 12\n";
    return s + celebrationScript(shots, dump);
}

std::string celebrationScript(const std::string& shots, const std::string& dump) {
    // The celebration, timed from its start.
    return "act celebrate\nwait 1.2\n"
         "expect **/BulletScreen active\n"
         "screenshot " + shots + "/effects-celebration.png\n"
         "particles " + dump + " celebration-1.2\n"
         "wait 1.0\nparticles " + dump + " celebration-2.2\n"
         "wait 1.9\nexpect **/Celebration/Fireworks inactive\nexpect sound firework played 6\n"
         "wait 0.2\nexpect **/Celebration/Confetti inactive\nexpect particles **/Celebration 0\n"
         "particles " + dump + " celebration-4.3\n";
}

class EffectsEndToEnd : public ::testing::Test {
protected:
    std::string shots;
    fs::path top;

    void SetUp() override {
        testing_support::installRunningApp();
        top = fs::temp_directory_path() / ("quillamo-effects-" + std::to_string(::getpid()));
        fs::create_directories(top);
        const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
        shots = out ? out : top.string();
    }
    void TearDown() override {
        ::unsetenv("QUILLAMO_SHOW_FPS");
        testing_support::uninstallRunningApp();
        fs::remove_all(top);
    }

    // One run on a fresh returning learner with plot 2 dry; its dump's text.
    std::string runOnce(int n, const std::function<void()>& look) {
        testing_support::AppTestFolder folder;
        folder.create("quillamo-effects-run");
        EXPECT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kStart));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT INTO PlotDataRecord VALUES (2, 2, 2, 1, " + std::to_string(kStart - 3600) + ", 0, 0, 0, 0);";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const fs::path dump = top / ("particles-" + std::to_string(n) + ".txt");
        const fs::path script = top / "effects.script";
        // The second run only celebrates, with the frame-rate readout on (the
        // first one's pictures go to docs/).
        if (n == 1) ::setenv("QUILLAMO_SHOW_FPS", "1", 1);
        std::ofstream(script) << effectsScript(n == 0 ? shots : (top / "shots").string(), dump.string(), n == 0, n == 1);
        fs::create_directories(top / "shots");
        quillamo::AppRunner runner(testing_support::packagedAssets());
        runner.afterScript = look;
        const int code = runner.run({"--headless", "--draw-shots-only", "--scale", "2", "--lang", "zh-TW", "--unix-time",
                                     std::to_string(kStart), "--script", script.string(), "--data-dir", folder.data.string(),
                                     "--assets-dir", folder.assets.string()});
        testing_support::resetAfterLaunch();
        EXPECT_EQ(code, 0) << "the script failed (see the log above)";
        fs::remove_all(folder.dir);
        return readAll(dump);
    }
};

TEST_F(EffectsEndToEnd, RainStarAndCelebrationPlayAlikeOnEveryRunAndEndWithNoPieceLeft) {
    std::vector<std::string> dumps;
    for (int n = 0; n < 2; ++n)
        dumps.push_back(runOnce(n, [] {
            // Every effect of the celebration has freed its pieces and kept its slots.
            Celebration* c = UIController::me ? UIController::me->celebration : nullptr;
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->confetti->pieces->aliveCount(), 0);
            EXPECT_LE(c->confetti->pieces->slotCount(), c->confetti->pieces->settings.capacity);
            for (Effect_Firework01* b : c->bursts) EXPECT_EQ(b->Prefab_AllShapeParent->aliveCount(), 0);
        }));
    // The celebration's part of the dump is the same on both runs.
    const auto celebration = [](const std::string& d) { return d.substr(d.find("celebration-1.2")); };
    ASSERT_NE(dumps[0].find("celebration-1.2"), std::string::npos);
    ASSERT_NE(dumps[1].find("celebration-1.2"), std::string::npos);
    EXPECT_TRUE(celebration(dumps[0]) == celebration(dumps[1])) << "the particles differ between two runs";
    // The dump names the pieces alive at each moment: at 1.2 s and 2.2 s the
    // confetti and some bursts, at 4.3 s none.
    const std::string& d = dumps[0];
    for (const char* line : {"rain-0.6 end", "celebration-1.2 UIRoot/Celebration/Confetti/Pieces alive=",
                             "celebration-2.2 UIRoot/Celebration/Confetti/Pieces alive=",
                             "celebration-1.2 UIRoot/Celebration/Fireworks/", "celebration-4.3 end"})
        EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d.substr(0, 2000);
    EXPECT_EQ(d.find("celebration-4.3 UIRoot"), std::string::npos) << "a piece outlived the celebration";
    EXPECT_GT(fs::file_size(fs::path(shots) / "effects-celebration.png"), 10000u);
}

}  // namespace
