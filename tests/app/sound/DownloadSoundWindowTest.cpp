// The download dialog's pages as drawn, its buttons, and the hub's canvas
// over an activity window.
#include <cstdlib>
#include <filesystem>

#include "SoundTest.h"
#include "app/sound/DownloadSoundWindow.h"
#include "app/ui/UIController.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"

namespace {

constexpr int UK = static_cast<int>(languageID::UK);

class DownloadSoundWindowTest : public sound_test::SoundTest {
protected:
    engine::ui::Canvas* canvas = nullptr;
    sound_test::DialogOnCanvas* opener = nullptr;
    std::vector<bool> results;

    void SetUp() override {
        SoundTest::SetUp();
        // Needs QUILLAMO_ASSETS_DIR to be set. The terms are loaded because the tests compare
        // labels and titles with the translated text itself.
        engine::Localization::loadFile(
            (std::filesystem::path(std::getenv("QUILLAMO_ASSETS_DIR")) / "terms" / "ui.json").string());
        engine::ui::Screen::get().setSize(1080, 1920);
        canvas = engine::ui::UiFactory::canvas("Canvas");
        auto hub = std::make_unique<sound_test::DialogOnCanvas>([this] { return canvas->node(); });
        // Taken before the move below empties hub. The engine then owns the object, so opener is
        // valid only while that service lives.
        opener = hub.get();
        engine->provide<HubService>(std::move(hub));
        DownloadSoundRequest::OnDownloadResult = [this](bool ok) { results.push_back(ok); };
    }

    DownloadSoundWindow* open() {
        // Assigned, not appended, so a second open in the same test again asks for pack 15 in UK
        // and nothing else.
        DownloadSoundRequest::downloadPacks = {{15, UK}};
        HubService::get().openDownloadSound();
        frame();
        // Null stands for a dialog that was never made as well as for a node without the window
        // component.
        return opener->dialogNode() ? opener->dialogNode()->getComponent<DownloadSoundWindow>() : nullptr;
    }
    static std::string textOf(engine::ui::Button* b) {
        return b->node()->find("Text")->getComponent<engine::ui::Label>()->text;
    }
};

TEST_F(DownloadSoundWindowTest, AFailedCatalogueShowsTheFailureViewUntilItsButtonClosesIt) {
    // No static host: the catalogue cannot be fetched.
    DownloadSoundWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->SureToDownloadGO->activeInHierarchy());
    EXPECT_EQ(textOf(w->DownloadButton), "下載");
    w->DownloadButton->click();
    ASSERT_TRUE(frameUntil([&] { return w->FailGO->activeInHierarchy(); }));
    EXPECT_FALSE(w->SureToDownloadGO->activeInHierarchy());
    EXPECT_FALSE(w->DownloadingGO->activeInHierarchy());
    EXPECT_EQ(w->FailGO->find("FailText")->getComponent<engine::ui::Label>()->text, "下載失敗，請檢查網路後再試一次");
    // No button is pressed during these three seconds, so a page that closed itself on a timer
    // would fail the next check.
    runFor(3);
    EXPECT_TRUE(opener->dialogNode()->activeSelf()) << "the failure view waits for its button";
    w->FailCloseButton->click();
    frame();
    EXPECT_FALSE(opener->dialogNode()->activeSelf());
    // How many reports arrive is left open: at least one is required, and a single true among them
    // fails the test.
    ASSERT_FALSE(results.empty());
    for (bool r : results) EXPECT_FALSE(r);
    EXPECT_FALSE(Data_SSS::CheckAudio(15, UK));
}

TEST_F(DownloadSoundWindowTest, EachCloseButtonReportsFalseAndTheDialogReopensFresh) {
    struct Case {
        const char* name;
        // A pointer to member, because each pass opens the dialog again and the button has to be
        // looked up on that pass's window.
        engine::ui::Button* DownloadSoundWindow::*button;
    };
    const Case cases[] = {{"cancel", &DownloadSoundWindow::CancelButton}, {"close", &DownloadSoundWindow::CloseButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second pass would compare {false, false} with {false}, since the
        // fixture's callback keeps appending.
        results.clear();
        DownloadSoundWindow* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->TitleTextTMP->text, "切換為英式英語前，需要先下載單字語音（50\u00a0MB）");
        (w->*c.button)->click();
        frame();
        EXPECT_FALSE(opener->dialogNode()->activeSelf());
        EXPECT_EQ(results, std::vector<bool>{false});
    }
    EXPECT_EQ(hooks->opens, 0);  // the fake is replaced by the real opener
}

TEST_F(DownloadSoundWindowTest, OverAnActivityWindowTheHubCanvasListensOnlyWhileTheDialogShows) {
    auto* hub = engine::Node::create("Hub")->addComponent<UIController>();
    hub->CANVAS = canvas;
    canvas->inputEnabled = false;  // an activity window is open
    DownloadSoundWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(canvas->inputEnabled);
    w->CancelButton->click();
    frame();
    // The close puts back the value found at opening rather than a fixed one: false comes back as
    // false here, and true stays true in the second round below.
    EXPECT_FALSE(canvas->inputEnabled);
    // Without an activity window the canvas keeps listening after the close.
    canvas->inputEnabled = true;
    w = open();
    w->CloseButton->click();
    frame();
    EXPECT_TRUE(canvas->inputEnabled);
}

}  // namespace
