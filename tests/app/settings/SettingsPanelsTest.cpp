// The settings' right panels (account, web view, about) and the screenshot
// share, on a real store with the neighbours faked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/Data_Login.h"
#include "app/core/GameManager.h"
#include "app/native/ScreenCapture.h"
#include "app/settings/AboutUsScript.h"
#include "app/settings/RightAccountScript.h"
#include "app/settings/RightWebViewScript.h"
#include "app/settings/ScreenshotShareScript.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/SettingsFakes.h"
#include "app/settings/SettingsScript.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/storage/AppPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::Localization;
using G = GameManager;
using namespace settings_test;

// Fixture whose fakes write into one shared record, so a test can read what the panels asked of
// sound, hub, cloud, browser and share sheet. SettingsFacade is the real one: calls from a panel
// to the settings page, or from a reply to a panel, pass through it as they do in the app.
class SettingsPanelsTest : public store_test::StoreTest {
protected:
    Record asked = std::make_shared<Asked>();
    engine::ui::Canvas* canvas = nullptr;

    // The base SetUp comes first because the steps below use its dir and engine. The language is
    // fixed to zh-TW so that texts and logos start from a known state whatever an earlier test
    // chose.
    void SetUp() override {
        StoreTest::SetUp();
        engine::AppPaths::configure(dir.string(), "");
        Localization::loadPackaged();
        Localization::setCurrentLanguage("zh-TW");
        engine->provide<SoundService>(std::make_unique<Sound>(asked));
        engine->provide<HubService>(std::make_unique<Hub>(hooks, asked));
        engine->provide<OrchardService>(std::make_unique<Orchard>(hooks, asked));
        engine->provide<CloudService>(std::make_unique<Cloud>(hooks, asked));
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        engine::Platform::setUrlOpener(std::make_shared<Opener>(asked));
        engine::Platform::setShare(std::make_shared<ShareSheet>(asked));
        DataBaseScript::InitializeVariables();
        canvas = engine::ui::UiFactory::canvas("Canvas");
        // Both are static and outlive a page, so a title or address set by one test would
        // otherwise reach the next one.
        RightWebViewScript::titleText.clear();
        RightWebViewScript::WebViewUrl.clear();
    }
    // The opener, share sheet, capture and language belong to the process and not to the fixture,
    // so each is put back here. The engine goes before the paths and the base, so nodes that are
    // still open are torn down while the folder set-up still stands.
    void TearDown() override {
        engine::Platform::setUrlOpener(nullptr);
        engine::Platform::setShare(nullptr);
        ScreenCapture::install(nullptr);
        Localization::setCurrentLanguage("zh-TW");
        engine.reset();
        engine::AppPaths::reset();
        StoreTest::TearDown();
    }
    void frame() { engine->stepManual(1.0 / 60.0); }
    // Steps whole frames of 1/60 s, so a wait is rounded to frames: 0.35 s is about 21 of them.
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) frame();
    }
    // Builds the panel under the canvas, activates it and steps one frame, so first-frame work is
    // done before a test looks at it. Static inputs of a panel must therefore be set before this
    // call.
    template <class T>
    T* open(engine::Node* (*build)(engine::Node*)) {
        engine::Node* root = build(canvas->node());
        root->setActive(true);
        frame();
        return root->getComponent<T>();
    }
    // Replaces the whole login record, so nothing from an earlier login remains. The type picks
    // the status icon (2 lights the icon at index 2); status 1 counts as logged in and a finished
    // logout leaves 0.
    void loginAs(int type, int status = 1) {
        Data_Login l;
        l.status_code = status;
        l.login_type = type;
        l.email = "learner@example.com";
        G::User_Data_Login = l;
    }
    // Looks at the whole chain of parents: a node whose own flag is on still counts as hidden
    // under an inactive parent, and so does a null one.
    static bool shown(engine::Node* n) { return n && n->activeInHierarchy(); }
};

// The settings page is opened before the panel and stays open, so the test can see a logout made
// in the panel switch the page from its status block to its login choice.
TEST_F(SettingsPanelsTest, TheAccountPanelLogsOutOnlyAfterItsYes) {
    loginAs(2);
    SettingsScript* settings = open<SettingsScript>(&SettingsScript::build);
    ASSERT_TRUE(settings->Login_Status_GO->activeSelf());
    auto* panel = open<RightAccountScript>(&RightAccountScript::build);
    ASSERT_NE(panel, nullptr);
    // Comparing the whole list also proves that the pause was asked for once, not repeated by
    // later steps of the opening.
    EXPECT_EQ(asked->pauses, std::vector<bool>{true}) << "no upload while the account may go";
    EXPECT_EQ(panel->Email_Text->text, "learner@example.com");
    EXPECT_EQ(panel->Info_Text->text, Localization::get("Setting/Info_Login"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->Status_Icons[size_t(i)]->activeSelf(), i == 2) << "Apple only";

    panel->Button_Logout->click();
    EXPECT_TRUE(shown(panel->GO_SureToLogout));
    panel->Button_Logout_No->click();
    EXPECT_FALSE(shown(panel->GO_SureToLogout));
    EXPECT_TRUE(G::User_Data_Login->is_login()) << "no changes nothing";

    // The question was closed by the no, so it has to be raised again before the yes can be
    // clicked.
    panel->Button_Logout->click();
    panel->Button_Logout_Yes->click();
    EXPECT_EQ(G::User_Data_Login->status_code, 0);
    EXPECT_EQ(panel->Text_FeedBack->text, Localization::get("Setting/Logout"));
    EXPECT_TRUE(shown(panel->GO_FeedBack));
    EXPECT_FALSE(shown(panel->GO_Email));
    EXPECT_FALSE(shown(panel->GO_Delete));
    EXPECT_TRUE(settings->Login_Select_GO->activeSelf()) << "the settings page shows the logged-out state";
    EXPECT_FALSE(settings->Login_Status_GO->activeSelf());

    // The frame after destroy lets the removal finish; the resume is expected on the record only
    // after it.
    engine::Node::destroy(panel->node());
    frame();
    EXPECT_EQ(asked->pauses, (std::vector<bool>{true, false})) << "the tick resumes when the panel goes";
}

// The deletion's reply reaches the panel through the settings facade: the
// feedback, and the login status the reply left (or the panel's own).
TEST_F(SettingsPanelsTest, TheDeletionRepliesShowTheirFeedback) {
    // The status is what the login record must hold at the end. loggedOutByReply tells whether the
    // test, playing the reply, has already changed the record before the facade is told.
    struct Case {
        bool deleted;
        bool loggedOutByReply;
        int status;
        const char* term;
    };
    // The middle case is the telling one: the reply leaves the login at 1, so the expected -1 can
    // come only from what accountDeletionFinished sets off. In the other two the reply has set 0
    // or -1 itself, and that value must survive.
    for (const Case& c : {Case{true, true, 0, "Setting/DeleteAcount"}, Case{false, false, -1, "Setting/CantDelete"},
                          Case{false, true, -1, "Setting/CantDelete"}}) {
        SCOPED_TRACE(c.term);
        // Each round needs a fresh login, because the round before it ended with status 0 or -1.
        loginAs(0);
        auto* panel = open<RightAccountScript>(&RightAccountScript::build);
        // The record is shared by all rounds; without clearing it the exact comparison below would
        // also see the question of the round before.
        asked->hub.clear();
        panel->Button_Delete->click();
        EXPECT_EQ(asked->hub, std::vector<std::string>{"sure 3"}) << "the deletion asks first";
        // The login changes before the facade hears of the result, so the panel finds the new
        // status when it shows its feedback.
        if (c.loggedOutByReply) G::User_Data_Login->LogoutFinish(c.status);
        SettingsService::get().accountDeletionFinished(c.deleted);
        EXPECT_EQ(G::User_Data_Login->status_code, c.status);
        EXPECT_EQ(panel->Text_FeedBack->text, Localization::get(c.term));
        EXPECT_TRUE(shown(panel->GO_FeedBack));
        engine::Node::destroy(panel->node());
        frame();
    }
    SettingsService::get().accountDeletionFinished(true);  // no panel open: nothing to show, nothing breaks
}

TEST_F(SettingsPanelsTest, TheWebViewShowsItsTitleAndOpensHttpsInTheBrowser) {
    auto* page = open<RightWebViewScript>(&RightWebViewScript::build);
    EXPECT_EQ(page->title->text, Localization::get("UI/Window_webview")) << "an empty title keeps the panel's own";
    EXPECT_TRUE(asked->opened.empty()) << "not before the panel has slid in";
    // The wait has to outlast the slide-in, since the page opens its address only afterwards.
    runFor(0.35);
    // No address was set, so this is the page's default one. The exact list shows it was opened a
    // single time.
    ASSERT_EQ(asked->opened, std::vector<std::string>{"https://quillamo.example/school?hidenav1=1&hidenav2=1"});
    EXPECT_EQ(page->status->text, Localization::get("WebView/OpenedInBrowser"));
    page->openAgain->click();
    EXPECT_EQ(asked->opened.size(), 2u);
    engine::Node::destroy(page->node());

    // The statics are filled before the second page is built. The title contains a tag on purpose:
    // the label's text must keep it character for character.
    RightWebViewScript::titleText = "Title <i>";
    RightWebViewScript::WebViewUrl = "http://example.com/page";
    page = open<RightWebViewScript>(&RightWebViewScript::build);
    runFor(0.35);
    EXPECT_EQ(page->title->text, "Title <i>");
    // The two openings are both from the first page, one on its own and one from the button; the
    // http address adds none.
    EXPECT_EQ(asked->opened.size(), 2u) << "only https is opened";
    EXPECT_EQ(page->status->text, Localization::get("WebView/NotOpened"));
    Localization::setCurrentLanguage("ko");
    EXPECT_EQ(page->title->text, "Title <i>") << "the opener's title stays through a language change";
    // The page is still open here, so its status line has to be translated in place while the
    // caller's title is left alone.
    EXPECT_EQ(page->status->text, Localization::get("WebView/NotOpened", "ko"));
}

TEST_F(SettingsPanelsTest, TheAboutPageShowsEnglishLogosOutsideChinese) {
    for (const char* code : {"zh-TW", "zh", "ja", "ko"}) {
        SCOPED_TRACE(code);
        Localization::setCurrentLanguage(code);
        auto* about = open<AboutUsScript>(&AboutUsScript::build);
        // rfind with position 0 is a prefix test: zh-TW and zh match at 0, while ja and ko give
        // npos.
        const bool chinese = std::string(code).rfind("zh", 0) == 0;
        EXPECT_EQ(about->quillamo_cn->activeSelf(), chinese);
        EXPECT_EQ(about->quillamo_en->activeSelf(), !chinese);
        EXPECT_EQ(about->brinmoor_cn->activeSelf(), chinese);
        EXPECT_EQ(about->brinmoor_en->activeSelf(), !chinese);
        // This logo is expected in every one of the four languages, unlike the two pairs above.
        EXPECT_TRUE(about->orvanta_en->activeSelf());
        engine::Node::destroy(about->node());
        frame();
    }
}

// A capture that writes a few bytes, or fails to, and counts its pictures alive.
struct FakeCapture : ScreenCapture {
    // alive rises and falls with the pictures, so 0 means that each was freed. taken only rises
    // and numbers the pictures, which lets a test tell from the file's bytes which capture wrote
    // it.
    int alive = 0, taken = 0;
    bool canWrite = true, canCapture = true;
    struct Shot : Picture {
        // A plain pointer used again in the destructor, so the FakeCapture must outlive its
        // pictures.
        FakeCapture* owner;
        int n;
        Shot(FakeCapture* o, int i) : owner(o), n(i) { ++owner->alive; }
        ~Shot() override { --owner->alive; }
        bool savePng(const std::string& path) override {
            // Returns before the file is opened, so a refused write leaves an earlier picture on
            // disk as it was.
            if (!owner->canWrite) return false;
            std::ofstream(path, std::ios::binary) << "shot " << n;
            return true;
        }
    };
    std::unique_ptr<Picture> capture() override {
        // A refused capture returns before a number is used up or a picture is made, so neither
        // counter moves.
        if (!canCapture) return nullptr;
        return std::make_unique<Shot>(this, ++taken);
    }
};

TEST_F(SettingsPanelsTest, AScreenshotShareWritesTheAppsOwnFileAndAlwaysFreesTheCapture) {
    // The test keeps its own reference beside the installed one to flip the switches and read the
    // counters between shares.
    auto capture = std::make_shared<FakeCapture>();
    ScreenCapture::install(capture);
    int shared = 0;
    std::vector<std::string> failures;
    size_t settled = 0;
    // Notes how many results exist, starts a share and checks that the call itself added none; the
    // two frames then let it finish. With withFailed false an empty failure action is passed,
    // which sends a failure to the log instead.
    auto share = [&](bool withFailed) {
        settled = shared + failures.size();
        ScreenshotShareScript::CaptureAndShare(
            nullptr, [&] { ++shared; },
            withFailed ? ScreenshotShareScript::Failed([&](const std::string& f) { failures.push_back(f); }) : nullptr);
        EXPECT_EQ(shared + failures.size(), settled) << "nothing happens before the frame ends";
        frame();
        frame();
    };
    const std::string path = ScreenshotShareScript::SharePath();
    EXPECT_EQ(path.rfind(dir.string(), 0), 0u) << "in the app's own folder, not a shared temporary one: " << path;

    share(true);
    share(true);
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(asked->shared, (std::vector<std::string>{"file|" + path, "file|" + path}));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "shot 2") << "the second share replaces the first";
    EXPECT_EQ(capture->alive, 0);

    capture->canWrite = false;
    share(true);
    EXPECT_EQ(failures.size(), 1u) << "a failure is reported once";
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(capture->alive, 0) << "the capture is freed after a failure too";

    // The log is captured from here on, so the count below covers just the share without a failure
    // action.
    engine::Log::Capture log;
    // canWrite is still false, but the share now fails earlier, with no picture at all.
    capture->canCapture = false;
    share(false);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(log.count("the screenshot was not shared"), 1u) << "without a failure action the log hears it, once";
    EXPECT_EQ(asked->shared.size(), 2u);
}

}  // namespace
