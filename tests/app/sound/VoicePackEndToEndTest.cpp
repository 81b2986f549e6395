// A word's sound button in the UK accent with no UK pack installed: the gate
// offers the download, the dialog's run fetches the catalogue and the pack
// from quillamo-cloud on loopback with progress, and the word then plays.
#include <nlohmann/json.hpp>

#include "SoundTest.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundPackDownload.h"
#include "server/CloudServer.h"

namespace {
using sound_test::SoundTest;
constexpr int UK = static_cast<int>(languageID::UK);

struct Host : engine::Component {};

// The hub's part: opening the dialog starts its download run at once, as a
// tap on its download button would.
struct DialogHooks : sound_test::FakeHooks {
    Host* host = nullptr;
    SoundPackDownload dialog;
    engine::RoutineHandle run;
    void openDownloadSound() override {
        ++opens;
        dialog.Open();
        run = host->startRoutine(dialog.Download());
    }
};

class VoicePackEndToEnd : public SoundTest {};

TEST_F(VoicePackEndToEnd, TapDownloadsTheUkPackAndPlaysTheWord) {
    const auto staticDir = root / "static";
    writeFile(staticDir / "voice" / "word_uk", sound_test::pack({"123", "124"}, 0.75));
    cloud::ServerOptions options;
    options.port = 0;
    options.dataDir = (root / "cloud").string();
    options.staticDir = staticDir.string();
    options.threads = 4;
    cloud::CloudServer server(options);
    ASSERT_TRUE(server.start());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    std::vector<std::string> uk(16, "");
    uk[15] = base + "/voice/word_uk";
    const std::string catalogue = nlohmann::json{{"version_uk", std::vector<int>(16, 28)}, {"android_url_uk", uk}}.dump();
    writeFile(staticDir / "V28.json", std::vector<uint8_t>(catalogue.begin(), catalogue.end()));
    SoundSettings::setStaticHost(base);

    auto dialogHooks = std::make_shared<DialogHooks>();
    dialogHooks->host = engine::Node::create("DownloadSound")->addComponent<Host>();
    SoundHooks::install(dialogHooks);
    auto* sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
    frame();

    GameManager::pronounce = 1;
    SoundPackGate gate;
    gate.InitData(123, false, false);
    ASSERT_TRUE(gate.showsDownload());
    gate.OnDownloadButton();
    ASSERT_EQ(dialogHooks->opens, 1);
    EXPECT_EQ(dialogHooks->dialog.title(), "切換為英式英語前，需要先下載單字語音（50 MB）");

    bool sawProgressPage = false;
    ASSERT_TRUE(frameUntil([&] {
        sawProgressPage |= dialogHooks->dialog.page() == SoundPackDownload::Page::Progress;
        return dialogHooks->run.isDone();
    }));
    EXPECT_TRUE(sawProgressPage);
    EXPECT_EQ(dialogHooks->dialog.page(), SoundPackDownload::Page::Done);
    EXPECT_TRUE(Data_SSS::CheckAudio(15, UK));
    ASSERT_TRUE(gate.showsSpeaker());

    const float seconds = sm->PlaySound(gate.binding()->soundString, gate.binding()->isLocalize, false);
    EXPECT_NEAR(seconds, 0.75f, 1e-3);
    auto played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip.rfind("123", 0), 0u);
    EXPECT_EQ(played[0].group, "Voice");
    EXPECT_EQ(sm->loaded_pronounce, languageID::UK);
    runFor(0.8);
    EXPECT_FALSE(playedOn("audioSourceForLearning")[0].sounding());
    // The engine's web client closes its kept-alive connection first, so the
    // server need not wait it out.
    engine.reset();
    server.stop();
}

}  // namespace
