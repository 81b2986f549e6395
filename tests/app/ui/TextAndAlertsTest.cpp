// Line starts in CJK text, and the alerts the app draws for itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/native/NativeDialogState.h"
#include "app/native/NativeDialogs.h"
#include "app/ui/LineStartRule.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToastShare.h"
#include "engine/script/NodePath.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"
#include "engine/native/Platform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace ui = engine::ui;

// Checks how CJK text is wrapped when TextFit is attached, and what the app shows for a native
// alert and for a share on a desktop. The wrapping test reads label layouts directly, without
// running a frame. The other two build the UIController, go through the native calls and look for
// the resulting nodes by path. Logging to stderr is turned off for each test, and the platform
// services are reset after it.
class TextAndAlertsTest : public testing_support::EngineTest {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Platform::reset(); }
};

TEST_F(TextAndAlertsTest, NoLineStartsWithClosingPunctuation) {
    engine::Node* root = ui::UiFactory::canvas("C")->node();
    // Widths chosen so that a plain wrap puts each mark at a line start.
    const char* texts[] = {
        "我們今天一起去果園摘蘋果，然後回家做果醬。明天再見！",
        "單字一二三四五六七八九十，甲乙丙丁戊己庚辛壬癸。」》",
        "りんごとみかんとぶどうとももとなしとかき、すいかとめろん。",
    };
    for (const char* t : texts) {
        for (float width : {200.0f, 260.0f, 330.0f, 410.0f}) {
            ui::Label* l = ui::UiFactory::label(root, "L", t, 36);
            l->rectTransform()->sizeDelta = {width, 2000};
            // TextFit has to be attached before layout() is asked for, because the lines are read
            // straight from that result.
            l->node()->addComponent<TextFit>();
            const auto& lay = l->layout();
            // These texts contain no tags, so the plain code points line up with firstChar, which
            // indexes the label's characters.
            const auto cps = engine::utf8::toUtf32(t);
            // Guards against an empty check: with a single line the loop below would test nothing.
            // Even 410 units hold only about eleven characters of size 36, and the shortest text
            // has 26.
            ASSERT_GT(lay.lines.size(), 1u);
            // Starts at the second line, because the first one begins with the text itself and not
            // at a break.
            for (size_t i = 1; i < lay.lines.size(); ++i) {
                const int first = lay.lines[i].firstChar;
                ASSERT_LT(size_t(first), cps.size());
                EXPECT_FALSE(LineStartRule::isProhibited(cps[size_t(first)]))
                    << t << " at width " << width << ", line " << i;
            }
            engine::Node::destroyImmediate(l->node());
        }
    }
    // The rule covers fullwidth and ASCII closing marks alike, while an opening bracket may start
    // a line.
    EXPECT_TRUE(LineStartRule::isProhibited(U'，'));
    EXPECT_TRUE(LineStartRule::isProhibited(U')'));
    EXPECT_FALSE(LineStartRule::isProhibited(U'（'));
    EXPECT_FALSE(LineStartRule::isProhibited(U'a'));
}

TEST_F(TextAndAlertsTest, NativeAlertIsDrawnInTheWindowAndAnswersOnTheMainThread) {
    UIController* hub = UIController::build();
    frame();
    const int open0 = NativeDialogState::openCount();
    int yes = 0, no = 0;
    NativeDialogs::showConfirm("<b>Sync</b>", "Leave?", "Yes", "No", [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(NativeDialogState::openCount(), open0 + 1);
    hub->OpenOrCloseBlockGO(true);  // a transition is running: the alert still takes its tap
    engine::ScriptRunner r(*engine, *clock);
    // The title is expected with its tags exactly as passed in. The short wait after the tap gives
    // the answer frames in which to arrive before the counters are read.
    ASSERT_TRUE(r.loadText("expect **/NativeAlert/Card/Title text=<b>Sync</b>\n"
                           "tap **/NativeAlert/Card/Negative_Button\nwait 0.1\n",
                           "alert"));
    EXPECT_TRUE(r.run()) << r.failure();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(NativeDialogState::openCount(), open0);
}

}  // namespace

namespace {

TEST_F(TextAndAlertsTest, DesktopShareSavesTheTextAndSaysWhere) {
    const std::string dir = testing::TempDir() + "/share-test";
    // Sends the app's files to a temporary folder; this has to come before the share, which writes
    // its file at once.
    engine::AppPaths::configure(dir, dir);
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    if (!engine::Localization::has("UI/SharedTo"))
        engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/ui.json");
    UIController::build();
    frame();
    engine::Platform::share().shareText("Word", "orchard <b>");
    frame();
    engine::Node* toast = engine::NodePath::findActive("**/Toast/Text");
    ASSERT_TRUE(toast);
    const std::string shown = toast->getComponent<ui::Label>()->text;
    // The toast holds a whole sentence, so the path is cut out from the start of the share folder
    // to the end of ".txt". In "Saved to /tmp/s/a.txt now" the folder starts at 9 and ".txt" at
    // 17, which gives 17 + 4 - 9 = 12 characters: "/tmp/s/a.txt".
    const auto at = shown.find(ToastShare::folder());
    ASSERT_NE(at, std::string::npos) << shown;
    const std::string path = shown.substr(at, shown.find(".txt") + 4 - at);
    // The file holds the title, an empty line and the text, with the tag left as typed. A file
    // that cannot be read turns into an empty string and so fails the comparison.
    EXPECT_EQ(engine::Files::readAll(path).value_or(""), "Word\n\norchard <b>");
    // Runs well past the toast's display time, so that its node is no longer active when it is
    // looked up.
    runFor(3.5);
    EXPECT_FALSE(engine::NodePath::findActive("**/Toast")) << "the toast fades by itself";
    engine::AppPaths::reset();
}

}  // namespace
