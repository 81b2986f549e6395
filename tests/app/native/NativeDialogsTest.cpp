/*
 * Checks that a native alert lowers the open-dialog count on the thread that answers it, while the
 * caller's action waits for the next main-thread frame. The alert tests install a recording fake,
 * open dialogs through the static calls, press buttons on the fake and then run a frame. The
 * remaining tests cover the close action by itself, the word file written for the home widget, and
 * the checks made before sharing. Platform services, paths and the application id are
 * process-wide, so each test that replaces one puts it back.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/native/JsonHomeWidget.h"
#include "app/native/NativeDialogState.h"
#include "app/native/NativeDialogs.h"
#include "app/native/NativeShare.h"
#include "engine/native/fake/FakeShare.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeAlerts.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "tests/support/EngineFixture.h"

namespace {

class NativeDialogsTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<engine::FakeAlerts> alerts = std::make_shared<engine::FakeAlerts>();
    void SetUp() override { engine::Platform::setAlerts(alerts); }
    void TearDown() override { engine::Platform::reset(); }
};

TEST_F(NativeDialogsTest, AnswerOnAForeignThreadRunsOnTheMainThread) {
    const int open0 = NativeDialogState::openCount();
    const unsigned v0 = NativeDialogState::version();
    std::thread::id ranOn;
    int runs = 0;
    NativeDialogs::showAlert("t", "m", "OK", [&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    EXPECT_TRUE(NativeDialogState::isOpen());
    std::thread platform([&] { alerts->press(true); });
    platform.join();
    EXPECT_EQ(NativeDialogState::openCount(), open0) << "the count closes at once, on the answering thread";
    EXPECT_EQ(runs, 0) << "the caller's action waits for the main thread";
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Opening raised the version by 1; closing does not move it.
    EXPECT_EQ(NativeDialogState::version(), v0 + 1);
}

TEST_F(NativeDialogsTest, TwoAlertsCountTwiceAndEachClosesOnce) {
    const int open0 = NativeDialogState::openCount();
    const unsigned v0 = NativeDialogState::version();
    int yes = 0, no = 0;
    // The fake answers the oldest dialog first. The "no" press below must therefore reach this
    // confirm and the "yes" press the alert; the other way round, the no counter would stay at 0.
    NativeDialogs::showConfirm("t", "m", "Yes", "No", [&] { ++yes; }, [&] { ++no; });
    // An alert may come without an action; answering it still lowers the count.
    NativeDialogs::showAlert("t", "m", "OK", nullptr);
    EXPECT_EQ(NativeDialogState::openCount(), open0 + 2);
    EXPECT_EQ(NativeDialogState::version(), v0 + 2);
    alerts->press(false);
    frame();
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(NativeDialogState::isOpen() || open0 > 0);
    alerts->press(true);
    frame();
    EXPECT_EQ(NativeDialogState::openCount(), open0);
}

TEST(NativeDialogState, CloseActionLowersTheCountOnce) {
    const int open0 = NativeDialogState::openCount();
    auto close = NativeDialogState::begin();
    close();
    // A platform may report the same dialog twice. Without the guard, the second call would leave
    // the count one below where it started.
    close();
    EXPECT_EQ(NativeDialogState::openCount(), open0);
}

TEST(JsonHomeWidget, WritesTheWordToAppStorage) {
    const std::string dir = testing::TempDir() + "/widget";
    // The widget's path is resolved from these directories, so they must be set before the word is
    // written.
    engine::AppPaths::configure(dir, dir);
    JsonHomeWidget w;
    w.setWordData("orchard", "ˈɔːtʃəd", "n.", "果園");
    auto text = engine::Files::readAll(JsonHomeWidget::path());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"orchard\""), std::string::npos);
    // Finding the characters themselves shows that the file holds plain UTF-8 and not escaped code
    // points.
    EXPECT_NE(text->find("果園"), std::string::npos);
    engine::AppPaths::reset();
}

}  // namespace

namespace {

// A failed check comes back as an error text, success as an empty optional. The file is looked at
// before the application id, and the platform is called last.
TEST(NativeShare, ChecksBeforeTheNativeCall) {
    auto share = std::make_shared<engine::FakeShare>();
    engine::Platform::setShare(share);
    const std::string missing = testing::TempDir() + "/no-such-shot.png";
    EXPECT_EQ(NativeShare::shareFile(missing, "s", "m", engine::ShareType::Image), "File not found at " + missing);
    // The id is static, so it is kept here and restored before the successful share.
    const std::string saved = NativeShare::applicationId;
    NativeShare::applicationId.clear();
    EXPECT_EQ(NativeShare::shareFile(missing, "s", "m", engine::ShareType::Image), "File not found at " + missing)
        << "the file is checked first";
    EXPECT_EQ(NativeShare::shareText("s", "m"), "Parameter 'authority' is null or empty!");
    NativeShare::applicationId = saved;
    EXPECT_EQ(NativeShare::shareText("s", "m"), std::nullopt);
    // One call, not two: the attempt with the empty id stopped before it reached the platform.
    EXPECT_EQ(share->calls.count("shareText"), 1u);
    engine::Platform::reset();
}

}  // namespace
