// The home screen as a learner acts on it, in the real quillamo program run
// with a script (headless, silent sound that keeps its record): the course
// window's first opening sounds once, a plot sheet left open while the app is
// away catches up with its plot, and each counter explains itself. The hub's
// look is checked by the same suite in another file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/NotBuiltYet.h"
#include "app/messages/MessagesService.h"
#include "app/settings/SettingsService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;

// Waits for the returning learner's orchard to take taps.
constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n"
    "wait 1\n";

class HubLooksEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-home-e2e");
        // Plot 0 green for a day, plot 1 green for two hours, the rest unsown.
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
    }
    std::string logOf(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }
    // One run of the program with `script`; every line must hold.
    void run(const std::string& name, const std::string& script) {
        const std::filesystem::path file = folder.dir / (name + ".txt");
        std::ofstream(file) << kReady << script;
        // No cloud or static host answers: the run is offline.
        const std::string nowhere = "http://127.0.0.1:9";
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(), "--data-dir", folder.data.string(),
             "--assets-dir", folder.assets.string(), "--unix-time", std::to_string(kNow), "--lang", "zh-TW"},
            {{"QUILLAMO_CLOUD_HOST", nowhere}, {"QUILLAMO_STATIC_HOST", nowhere}, {"QUILLAMO_SHEET_URL", nowhere},
             {"QUILLAMO_LOG", "debug"}},
            (folder.dir / (name + ".log")).string(), 240);
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logOf(name);
        EXPECT_EQ(r.exitCode, 0) << name << " failed:\n" << logOf(name);
    }
};

TEST_F(HubLooksEndToEnd, TheCourseWindowsFirstOpeningSoundsOnce) {
    run("course_open",
        "tap **/Field/Plot_2/Tile/Brown\n"
        "wait 1\n"
        "expect **/PlotBottomModal/Button_0 active\n"
        "expect sound woosh3 silent\n"
        "tap **/PlotBottomModal/Button_0\n"
        "wait 1.5\n"
        "expect **/course active\n"
        "expect sound woosh3 played 1\n");
    EXPECT_NE(logOf("course_open").find("D [Audio] played woosh3 on sfxSound"), std::string::npos)
        << "the debug log names the clip:\n" << logOf("course_open");
}

TEST_F(HubLooksEndToEnd, AGreenPlotsSheetLeftOpenPastItsDeadlineShowsTheDryPlot) {
    run("sheet_away",
        "tap **/Field/Plot_1/Tile/Green\n"
        "wait 1\n"
        "expect **/PlotBottomModal/TitleText text=[ 地塊2 ]\n"
        "expect **/PlotBottomModal/WaterCountDownText active\n"
        "expect **/PlotBottomModal/Button_1 inactive\n"
        // Two hours and a bit away, the sheet still open.
        "away 7300\n"
        "wait 1\n"
        "expect **/Field/Plot_1/Tile/Yellow active\n"
        "expect **/PlotBottomModal/TitleText text=[ 地塊2 ]\n"
        "expect **/PlotBottomModal/Button_1 active\n"
        "expect **/PlotBottomModal/WaterCountDownText inactive\n"
        "expect **/PlotBottomModal/DayInfo active\n"
        // Other tiles take their taps at once, and so does this one's sheet.
        "tap **/Field/Plot_0/Tile/Green\n"
        "wait 1\n"
        "expect **/PlotBottomModal/TitleText text=[ 地塊1 ]\n"
        "expect **/PlotBottomModal/WaterCountDownText active\n"
        "tap **/Field/Plot_1/Tile/Yellow\n"
        "wait 1\n"
        "expect **/PlotBottomModal/TitleText text=[ 地塊2 ]\n"
        "tap **/PlotBottomModal/Button_1\n"
        "wait 1.5\n"
        "expect **/BottomModal inactive\n"
        "expect **/course active\n");
}

TEST_F(HubLooksEndToEnd, EachCounterOpensItsOwnInfoAndTheSheetCloses) {
    run("counters",
        "tap **/Field/Plot_0/Tile/Green\n"
        "wait 1\n"
        "expect **/PlotBottomModal active\n"
        "tap **/Values/Seed_Button\n"
        "wait 1\n"
        "expect **/BottomModal inactive\n"
        "expect **/info_seedandfruit/**/Title text=種子\n"
        "tap **/info_seedandfruit/**/Close_Button\n"
        "wait 1.5\n"
        "tap **/Values/Fruit_Button\n"
        "wait 1\n"
        "expect **/info_seedandfruit/**/Title text=果實\n");
}

// What later parts of the app bring stands in quietly: noted once in the log,
// nothing shown, nothing queued.
TEST(NotBuiltYetDefaults, NoteOnceAndShowNothing) {
    engine::Log::Capture log;
    EXPECT_TRUE(NotBuiltYet::note("Test", "a feature of this test"));
    EXPECT_FALSE(NotBuiltYet::note("Test", "a feature of this test"));
    EXPECT_EQ(log.count("a feature of this test is not built yet"), 1u);
    MessagesService messages;
    SettingsService settings;
    HubService hub;
    bool queued = false;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(messages.postSessionPassesChance());
        settings.checkinReclaimOffer([&](const std::string&) { queued = true; });
        hub.playCelebration();
    }
    EXPECT_FALSE(queued);
    for (const char* feature : {"post-session message", "check-in repair offer", "celebration's confetti"})
        EXPECT_LE(log.count(feature), 1u) << feature;
}

}  // namespace
