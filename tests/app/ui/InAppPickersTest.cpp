// The pickers and the rate-us card the app draws for itself on a desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/native/NativeDialogState.h"
#include "app/native/NativeDialogs.h"
#include "app/native/NativePickers.h"
#include "app/ui/UIController.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/script/NodePath.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

// Opens the app's own date picker, list picker, rate-us card and toast, taps them through scripts
// that address nodes by path, and checks the answers that come back. The fixture loads the UI
// terms when they are absent, selects Japanese and builds the UIController before any dialog is
// shown, so the scripts can expect Japanese titles. Callbacks write into locals of the test, which
// are read once a script has ended. Pickers and platform are global, so they are cleared after
// each test.
class InAppPickersTest : public testing_support::EngineTest {
protected:
    UIController* hub = nullptr;
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
        if (!engine::Localization::has("UI/PickDate"))
            engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/ui.json");
        engine::Localization::setCurrentLanguage("ja");
        hub = UIController::build();
        frame();
    }
    void TearDown() override {
        NativePickers::install(nullptr);
        engine::Platform::reset();
    }
    void run(const std::string& script) {
        engine::ScriptRunner r(*engine, *clock);
        // A failed ASSERT leaves only this helper, so a script that does not load marks the test
        // as failed while the test body carries on.
        ASSERT_TRUE(r.loadText(script, "pickers")) << r.failure();
        EXPECT_TRUE(r.run()) << r.failure();
    }
};

TEST_F(InAppPickersTest, DateStepsAcrossTheMonthEndAndCancelCallsNothing) {
    // The count is global, so the test compares against the value at its start and does not assume
    // zero.
    const int open0 = NativeDialogState::openCount();
    std::vector<std::string> got;
    auto keep = [&](const std::string& d) { got.push_back(d); };
    NativeDialogs::showDatePicker("", "", keep);
    EXPECT_EQ(NativeDialogState::openCount(), open0 + 1);
    // Today, then 40 days on by the day's plus: the month and year follow.
    std::string taps;
    // No month has more than 31 days, so 40 steps cross at least one month end whatever day the
    // test runs on.
    for (int i = 0; i < 40; ++i) taps += "tap **/NativeDatePicker/Card/Day/Plus\n";
    hub->OpenOrCloseBlockGO(true);  // a transition runs: the picker still takes its taps
    run("expect **/NativeDatePicker/Card/Title text=日付を選択\n" + taps +
        "tap **/NativeDatePicker/Card/Positive_Button\nwait 0.1\n");
    hub->OpenOrCloseBlockGO(false);
    // The expected day comes from the test clock and the calendar arithmetic of DateTime, which
    // makes it independent of the picker's own stepping.
    const engine::DateTime d = engine::localNow(*clock).addDays(40);
    char want[16];
    std::snprintf(want, sizeof want, "%04d/%02d/%02d", d.year, d.month, d.day);
    EXPECT_EQ(got, std::vector<std::string>{want});
    EXPECT_EQ(NativeDialogState::openCount(), open0);

    NativeDialogs::showDatePicker("", "", keep);
    run("tap **/NativeDatePicker/Card/Negative_Button\nwait 0.1\n");
    // The vector still holds the date from the first half, so a size of 1 means that the second
    // picker added nothing.
    EXPECT_EQ(got.size(), 1u) << "a cancelled date calls nothing";
    EXPECT_EQ(NativeDialogState::openCount(), open0);
    EXPECT_FALSE(engine::NodePath::findActive("**/NativeDatePicker"));
}

TEST_F(InAppPickersTest, ListShowsTheDefaultAndAnswersOnce) {
    int chosen = -1, cancelled = 0;
    // The default index is 3 and chosen starts at -1, so the 2 checked below can only come from
    // the tap on Option_2.
    NativeDialogs::showListPicker("<b>Level</b>", {"A1", "A2", "B1", "B2", "C1", "C2", "X", "Y"}, 3, "",
                                  [&](int i) { chosen = i; }, [&] { ++cancelled; });
    run("expect **/NativeListPicker/Card/Title text=<b>Level</b>\n"
        "expect **/NativeListPicker/**/Negative_Button/Text text=キャンセル\n"
        "tap **/NativeListPicker/**/Option_2\nwait 0.1\n");
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(engine::NodePath::findActive("**/NativeListPicker"));
    NativeDialogs::showListPicker("t", {"a"}, 0, "", [&](int i) { chosen = i; }, [&] { ++cancelled; });
    run("tap **/NativeListPicker/**/Negative_Button\nwait 0.1\n");
    EXPECT_EQ(cancelled, 1);
}

TEST_F(InAppPickersTest, RateUsThanksForAStarAndToastShows) {
    NativeDialogs::showRateUsDialog();
    // Capturing starts after the card is opened, so the rating line has to be logged by the tap.
    engine::Log::Capture cap;
    run("tap **/NativeRateUs/Card/Star_4\nwait 0.1\nexpect **/Toast/Text text=評価ありがとうございます！\n");
    EXPECT_TRUE(cap.contains("Rated 4 of 5"));
    NativeDialogs::showToast("保存しました");
    frame();
    run("expect **/Toast/Text active\n");
    EXPECT_TRUE(NativeDialogs::checkPermission(NativeDialogs::AndroidPermission::CAMERA));
}

}  // namespace
