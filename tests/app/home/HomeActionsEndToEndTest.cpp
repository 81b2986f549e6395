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
#include "tests/support/OfflineScriptRun.h"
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
    std::string logOf(const std::string& name) const { return testing_support::runLogTail(folder, name, 4000); }
    // One run of the program with `script`; every line must hold.
    void run(const std::string& name, const std::string& script) {
        testing_support::runOfflineScript(QUILLAMO_PROGRAM, folder, name, kReady + script, kNow, "zh-TW",
                                          {{"QUILLAMO_LOG", "debug"}});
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
    bool queued = false;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(messages.postSessionPassesChance());
        settings.checkinReclaimOffer([&](const std::string&) { queued = true; });
    }
    EXPECT_FALSE(queued);
    for (const char* feature : {"post-session message", "check-in repair offer"})
        EXPECT_LE(log.count(feature), 1u) << feature;
}

}  // namespace
