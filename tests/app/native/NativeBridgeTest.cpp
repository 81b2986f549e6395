// The dialog bridge's pickers, toast, rate-us and permissions against the
// recording fake, with answers from a platform thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/core/Data_EnglishContent.h"
#include "app/native/FakeNativePickers.h"
#include "app/native/LoggedVibration.h"
#include "app/native/QuillamoWidget.h"
#include "app/native/NativeDialogState.h"
#include "app/native/NativeDialogs.h"
#include "engine/native/Platform.h"
#include "engine/core/Log.h"
#include "engine/native/fake/FakeHomeWidget.h"
#include "engine/native/fake/FakeVibration.h"
#include "engine/storage/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace {

using P = NativeDialogs::AndroidPermission;

// Puts a recording fake behind the static dialog calls for each test. The picker and the stored
// request count are shared by the whole process, so both are reset on each side of a test.
class NativeBridgeTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<FakeNativePickers> fake = std::make_shared<FakeNativePickers>();
    void SetUp() override {
        NativePickers::install(fake);
        engine::Preferences::deleteKey(NativeDialogs::PP_PERMISSION_REQUEST_TIME);
    }
    void TearDown() override {
        // Installing null brings back the fallback that the test without a platform relies on.
        NativePickers::install(nullptr);
        engine::Preferences::deleteKey(NativeDialogs::PP_PERMISSION_REQUEST_TIME);
    }
};

TEST_F(NativeBridgeTest, DatePickerAnswersOnTheMainThreadAndAnEmptyDateCallsNothing) {
    // The open count and version are process-wide, so the tests compare against their starting
    // values rather than against 0.
    const int open0 = NativeDialogState::openCount();
    const unsigned v0 = NativeDialogState::version();
    std::vector<std::string> dates;
    std::thread::id ranOn;
    // Captures locals by reference and runs later, inside frame(), so those locals must still be
    // alive then.
    auto keep = [&](const std::string& d) {
        dates.push_back(d);
        ranOn = std::this_thread::get_id();
    };
    NativeDialogs::showDatePicker("OK", "Cancel", keep);
    NativeDialogs::showDatePicker("OK", "Cancel", keep);
    EXPECT_EQ(NativeDialogState::openCount(), open0 + 2);
    EXPECT_EQ(NativeDialogState::version(), v0 + 2);
    std::thread platform([&] {
        fake->answerDate("2026/12/27");
        fake->answerDate("");
    });
    // Joining first makes sure both answers have been handed over, and lets this thread read the
    // results without a race.
    platform.join();
    EXPECT_EQ(NativeDialogState::openCount(), open0) << "both closed on the answering thread";
    EXPECT_TRUE(dates.empty()) << "nothing runs off the main thread";
    frame();
    // The empty date has closed its dialog and lowered the count like the other, but it never
    // reaches the callback.
    EXPECT_EQ(dates, std::vector<std::string>{"2026/12/27"});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(NativeBridgeTest, ListPickerFillsAbsentTextsAndClosesOnceOnChoiceOrCancel) {
    const int open0 = NativeDialogState::openCount();
    int chosen = -1, cancelled = 0;
    // The empty cancel text is replaced by a default, while the empty title is passed on as it is.
    NativeDialogs::showListPicker("", {}, 0, "", [&](int i) { chosen = i; }, [&] { ++cancelled; });
    const engine::NativeCall* call = fake->calls.last("showListPicker");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args, (std::vector<std::string>{"", "0", "0", "Cancel"})) << "no term table loaded: the key's own text";
    NativeDialogs::showListPicker("Level", {"A", "B"}, 1, "Back", [&](int i) { chosen = i; }, [&] { ++cancelled; });
    EXPECT_EQ(NativeDialogState::openCount(), open0 + 2);
    // Both lists share the same two callbacks, so the checks hold whichever list takes which
    // answer. Index -1 goes to the cancel callback and is not reported as a choice.
    std::thread platform([&] {
        fake->chooseItem(-1);
        fake->chooseItem(1);
    });
    platform.join();
    EXPECT_EQ(NativeDialogState::openCount(), open0);
    frame();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(chosen, 1);
}

TEST_F(NativeBridgeTest, PermissionStateIsDeniedUntilARequestWasCounted) {
    // The fake would answer "never ask again", so getting plain denied shows that the stored count
    // is looked at first.
    fake->state = NativeDialogs::PERMISSION_DENIED_NEVER_ASK;
    EXPECT_EQ(NativeDialogs::checkPermissionState(P::CAMERA), NativeDialogs::PERMISSION_DENIED);
    EXPECT_EQ(fake->calls.count("permissionState"), 0u) << "never asked: no platform call";
    // The request raises the stored count from 0 to 1; from then on the platform's own answer
    // comes through.
    NativeDialogs::requestPermission(P::CAMERA);
    EXPECT_EQ(NativeDialogs::permissionRequestTime(), 1);
    EXPECT_EQ(fake->calls.last("requestPermission")->args, std::vector<std::string>{"android.permission.CAMERA"});
    EXPECT_EQ(NativeDialogs::checkPermissionState(P::CAMERA), NativeDialogs::PERMISSION_DENIED_NEVER_ASK);
    // This check asks the platform directly and does not depend on the request count, which no
    // request for storage has raised.
    fake->granted = true;
    EXPECT_TRUE(NativeDialogs::checkPermission(P::WRITE_EXTERNAL_STORAGE));
    EXPECT_EQ(fake->calls.last("hasPermission")->args,
              std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"});
    EXPECT_FALSE(NativeDialogs::checkPermissionNeedShowDialog(P::ACCESS_COARSE_LOCATION));
    EXPECT_EQ(NativeDialogs::permissionName(P::ACCESS_COARSE_LOCATION), "android.permission.ACCESS_COARSE_LOCATION");
}

// No frame() is needed: neither call has an answer to wait for, and both reach the picker at once
// on the calling thread.
TEST_F(NativeBridgeTest, ToastAndRateUsReachThePlatform) {
    NativeDialogs::showToast("Saved");
    NativeDialogs::showRateUsDialog();
    EXPECT_EQ(fake->calls.last("showToast")->args, std::vector<std::string>{"Saved"});
    EXPECT_EQ(fake->calls.count("showRateUs"), 1u);
}

TEST_F(NativeBridgeTest, FallbackWithoutAPlatformAnswersPickersAsCancelled) {
    NativePickers::install(nullptr);
    const int open0 = NativeDialogState::openCount();
    // An unwanted date or choice would add 1 and a list cancel adds 10, so exactly 10 means one
    // cancel and nothing else.
    int calls = 0;
    NativeDialogs::showDatePicker("", "", [&](const std::string&) { ++calls; });
    NativeDialogs::showListPicker("t", {"a"}, 0, "", [&](int) { ++calls; }, [&] { calls += 10; });
    // Even the fallback's answers are delivered through the main thread's queue, so the total is
    // read after a frame.
    frame();
    EXPECT_EQ(NativeDialogState::openCount(), open0);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(NativeDialogs::checkPermission(P::CAMERA)) << "a desktop asks no permission";
}

TEST_F(NativeBridgeTest, VibrationsFollowTheMasterSwitch) {
    auto vib = std::make_shared<engine::FakeVibration>();
    engine::Platform::setVibration(vib);
    NativeDialogs::VibrationAsLight();
    NativeDialogs::VibrationAsMedium();
    NativeDialogs::VibrationAsRigid();
    // The call returns a reference to the shared switch. It is set back to true below because it
    // would otherwise stay off for later tests.
    NativeDialogs::isVibrationEnable() = false;
    NativeDialogs::VibrationAsHeavy();
    NativeDialogs::Vibration(500);
    NativeDialogs::isVibrationEnable() = true;
    std::vector<std::string> ms;
    for (const auto& c : vib->calls.all())
        if (c.method == "vibrate") ms.push_back(c.args[0]);
    // Light, medium and rigid give 20, 40 and 200 ms. The heavy one and the explicit 500 ms were
    // asked while the switch was off and never reach the device.
    EXPECT_EQ(ms, (std::vector<std::string>{"20", "40", "200"}));
    EXPECT_TRUE(NativeDialogs::HasVibrator());
    engine::Platform::reset();
}

TEST_F(NativeBridgeTest, WidgetGetsTheWordsFourTextsInOrderAndADesktopVibrationIsLogged) {
    auto widget = std::make_shared<engine::FakeHomeWidget>();
    engine::Platform::setHomeWidget(widget);
    Data_EnglishContent w(1001, "orchard", "ˈɔːtʃəd", "ˈɔrtʃɚd", "", "n.", "", "");
    QuillamoWidget::SetWord(w);
    const engine::NativeCall* call = widget->calls.last("setWordData");
    ASSERT_TRUE(call);
    // The expected texts come from the word's own getters, so the test fixes their order without
    // deciding which of the two phonetics is used.
    EXPECT_EQ(call->args, (std::vector<std::string>{"orchard", w.phonetic(), w.one_pos(), w.one_definition()}));

    // The capture has to exist before the vibration, or the logged line would be missed.
    engine::Log::Capture cap;
    engine::Platform::setVibration(std::make_shared<LoggedVibration>());
    NativeDialogs::VibrationAsMedium();
    EXPECT_TRUE(cap.contains("[Vibration] 40 ms asked"));
    EXPECT_FALSE(NativeDialogs::HasVibrator());
    engine::Platform::reset();
}

}  // namespace
