// A word's sound button in the UK accent with no UK pack installed: the gate
// offers the download, the dialog's run fetches the catalogue and the pack
// from quillamo-cloud on loopback with progress, and the word then plays.
#include <nlohmann/json.hpp>

#include "SoundTest.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundPackDownload.h"
#include "CloudStaticHost.h"
#include "app/sound/DownloadSoundWindow.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include <set>

namespace {
using sound_test::SoundTest;
constexpr int UK = static_cast<int>(languageID::UK);

struct Host : engine::Component {};

// The hub's part: opening the dialog starts its download run at once, as a
// tap on its download button would.
struct DialogHooks : sound_test::FakeHub {
    using FakeHub::FakeHub;
    // The override does not call FakeHub's version, so openings are counted here and the shared
    // Asked counter stays at 0.
    int opens = 0;
    Host* host = nullptr;
    // The run works on this object, so the hub has to live as long as the routine; the engine owns
    // both.
    SoundPackDownload dialog;
    engine::RoutineHandle run;
    void openDownloadSound() override {
        ++opens;
        dialog.Open();
        run = host->startRoutine(dialog.Download());
    }
};

class VoicePackEndToEnd : public SoundTest {
protected:
    std::unique_ptr<cloud::CloudServer> server;
    std::string base;

    // quillamo-cloud on loopback serving the catalogue and the UK word pack.
    void serveUkWordPack() {
        const auto staticDir = root / "static";
        // 0.75 s differs from the helper's default of 0.5 s, which lets the playback check
        // recognise these clips by length.
        writeFile(staticDir / "voice" / "word_uk", sound_test::pack({"123", "124"}, 0.75));
        // Started before the catalogue exists because the catalogue needs the server's address.
        // V28.json is added to the served folder afterwards, before the first request.
        server = sound_test::startStaticHost(staticDir, root / "cloud");
        ASSERT_TRUE(server);
        base = sound_test::addressOf(*server);
        std::vector<std::string> uk(16, "");
        // Slot 15 is the word pack. The other slots stay empty, so no sentence pack is on offer.
        uk[15] = base + "/voice/word_uk";
        const std::string catalogue =
            nlohmann::json{{"version_uk", std::vector<int>(16, 28)}, {"android_url_uk", uk}}.dump();
        writeFile(staticDir / "V28.json", std::vector<uint8_t>(catalogue.begin(), catalogue.end()));
        SoundSettings::setStaticHost(base);
    }

    void TearDown() override {
        // The engine's web client closes its kept-alive connection first, so the
        // server need not wait it out.
        engine.reset();
        // Null if the host failed to start. The base TearDown resets the engine again, which by
        // then does nothing.
        if (server) server->stop();
        SoundTest::TearDown();
    }
};

TEST_F(VoicePackEndToEnd, TapDownloadsTheUkPackAndPlaysTheWord) {
    serveUkWordPack();

    auto hub = std::make_unique<DialogHooks>(hooks);
    // Kept before the move: the engine takes ownership of the hub, and this pointer is good until
    // the engine is reset.
    DialogHooks* dialogHooks = hub.get();
    dialogHooks->host = engine::Node::create("DownloadSound")->addComponent<Host>();
    engine->provide<HubService>(std::move(hub));
    auto* sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
    frame();

    // Selects the UK accent, for which word 123 needs pack 15. The default 0 would not lead to a
    // download.
    GameManager::pronounce = 1;
    SoundPackGate gate;
    gate.InitData(123, false, false);
    ASSERT_TRUE(gate.showsDownload());
    gate.OnDownloadButton();
    ASSERT_EQ(dialogHooks->opens, 1);
    EXPECT_EQ(dialogHooks->dialog.title(), "切換為英式英語前，需要先下載單字語音（50\u00a0MB）");

    bool sawProgressPage = false;
    ASSERT_TRUE(frameUntil([&] {
        // Sampled between frames and accumulated, since the page has moved on to Done by the time
        // the loop ends.
        sawProgressPage |= dialogHooks->dialog.page() == SoundPackDownload::Page::Progress;
        return dialogHooks->run.isDone();
    }));
    EXPECT_TRUE(sawProgressPage);
    EXPECT_EQ(dialogHooks->dialog.page(), SoundPackDownload::Page::Done);
    EXPECT_TRUE(Data_SSS::CheckAudio(15, UK));
    // InitData is not called again: the download's success notification made the gate look once
    // more.
    ASSERT_TRUE(gate.showsSpeaker());

    const float seconds = sm->PlaySound(gate.binding()->soundString, gate.binding()->isLocalize, false);
    // The returned length is that of the clip packed above, so the sound comes from the downloaded
    // pack.
    EXPECT_NEAR(seconds, 0.75f, 1e-3);
    auto played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 1u);
    // rfind with position 0 is a prefix test, so the clip name may carry a suffix after the word's
    // id.
    EXPECT_EQ(played[0].clip.rfind("123", 0), 0u);
    EXPECT_EQ(played[0].group, "Voice");
    EXPECT_EQ(sm->loaded_pronounce, languageID::UK);
    runFor(0.8);
    // Asks again because playedOn returns copies; the record taken earlier would not show that the
    // sound has ended.
    EXPECT_FALSE(playedOn("audioSourceForLearning")[0].sounding());
}


// The same journey driven by a script on a test screen, through the real
// dialog: taps on the gate's download button, the dialog's download button
// and then the speaker.
TEST_F(VoicePackEndToEnd, ScriptTapsThroughTheDialogAndPlaysTheWord) {
    serveUkWordPack();
    // The fixture loads just the sound and scene terms; the dialog on screen needs the general
    // interface texts as well.
    engine::Localization::loadFile((std::filesystem::path(std::getenv("QUILLAMO_ASSETS_DIR")) / "terms" / "ui.json").string());
    engine::ui::Screen::get().setSize(1080, 1920);
    auto* canvas = engine::ui::UiFactory::canvas("Canvas");
    // The hub calls this when it first builds the dialog, so the dialog node ends up under this
    // canvas, where the script paths look for it.
    auto hub = std::make_unique<sound_test::DialogOnCanvas>([canvas] { return canvas->node(); });
    sound_test::DialogOnCanvas* opener = hub.get();
    engine->provide<HubService>(std::move(hub));
    auto* sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
    GameManager::pronounce = 1;
    SSSParentScript* holder = SoundButtonView::build(canvas->node(), "WordSound");
    holder->InitData(Data_EnglishContent(123, "apple"), false, false);
    frame();

    // Each call gets a fresh runner on the same engine and clock, so the steps carry on from the
    // current screen. A failed load skips the run, and the runner's message is printed in both
    // cases.
    auto script = [&](const std::string& text) {
        engine::ScriptRunner runner(*engine, *clock);
        EXPECT_TRUE(runner.loadText(text, "voicepack.script") && runner.run()) << runner.failure();
    };
    // Ends with the tap that starts the download. The frames after it are stepped from C++,
    // because the script could not collect values that change from frame to frame.
    script("expect Canvas/WordSound/SoundButton inactive\n"
           "tap Canvas/WordSound/DownloadButton\n"
           "wait 0.5\n"
           "expect Canvas/DownloadSound active\n"
           "expect **/SureToDownload/Title text=切換為英式英語前，需要先下載單字語音（50\u00a0MB）\n"
           "expect **/SureToDownload/CancelButton/Text text=取消\n"
           "tap **/SureToDownload/DownloadButton\n");

    // Available from here on: the hub built the dialog on the first tap and keeps the node when it
    // closes.
    auto* window = opener->dialogNode()->getComponent<DownloadSoundWindow>();
    std::set<std::string> percents;
    bool sawProgress = false;
    float doneScale = 0;
    ASSERT_TRUE(frameUntil([&] {
        // Overwritten in each frame that shows the done mark, so what remains is its scale in the
        // last frame seen before the dialog closed.
        if (window->DoneTrans->activeInHierarchy()) doneScale = window->DoneTrans->localScale.x;
        if (window->DownloadingGO->activeInHierarchy()) {
            sawProgress = true;
            percents.insert(window->PercentageText->text);
            EXPECT_EQ(window->DownloadingText->text, Data_SSS::GetPackageName(15, UK));
        }
        // The loop ends when the dialog deactivates itself; no close button is tapped.
        return !opener->dialogNode()->activeSelf();
    }));
    EXPECT_TRUE(sawProgress);
    EXPECT_NEAR(doneScale, 1.0f, 1e-3) << "the done mark reached full size before the dialog closed";
    EXPECT_TRUE(percents.count("100<size=40>%</size>")) << "the bar runs to full before the done mark";
    // Uses activeSelf because the closed dialog makes everything below it inactive in the
    // hierarchy, which would hide a fail page left switched on.
    EXPECT_FALSE(window->FailGO->activeSelf());

    // The 0.1 s wait stays well inside the 0.75 s clip, so the button is still playing when its
    // state and colour are checked.
    script("expect Canvas/DownloadSound inactive\n"
           "expect Canvas/WordSound/DownloadButton inactive\n"
           "tap Canvas/WordSound/SoundButton\n"
           "wait 0.1\n");
    auto played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip.rfind("123", 0), 0u);
    EXPECT_EQ(sm->loaded_pronounce, languageID::UK);
    auto* view = holder->soundButton->node()->getComponent<SoundButtonView>();
    EXPECT_TRUE(holder->soundButton->isPlaying);
    EXPECT_EQ(view->iconImage->color, view->color_yellow);
    // The clip's 0.75 s, then the icon eases back.
    script("wait 1.5\n");
    EXPECT_FALSE(holder->soundButton->isPlaying);
    EXPECT_FALSE(playedOn("audioSourceForLearning")[0].sounding());
    // iconScale is the resting size, so the playing animation has to bring the icon back to it and
    // not leave it enlarged or shrunk.
    EXPECT_NEAR(view->iconTrans->localScale.x, view->iconScale, 1e-3);
}

}  // namespace
