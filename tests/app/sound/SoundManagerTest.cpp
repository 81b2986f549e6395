/*
 * Drives the sound manager's effect, music and ambience channels and reads back what was played
 * and how loud. The first fixture creates a manager for the test; the second builds on it with a
 * loopback server that offers a catalogue of one track, so that a chosen track can be downloaded,
 * not yet downloaded, tampered with or out of reach. Tests set the static switches and volumes in
 * GameManager, request an effect or a scene's music, then let time pass before they read the
 * channel, since loads and fades run over frames. Fades are given fixed times, while network work
 * is awaited by condition.
 */
#include "app/sound/SoundManager.h"

#include "SoundTest.h"
#include <atomic>

#include "app/sound/MusicDownloadService.h"
#include "app/sound/SoundPackDownload.h"
#include <nlohmann/json.hpp>

#include "engine/audio/RemoteCatalogue.h"
#include "engine/core/Log.h"
#include "tests/support/LoopbackServer.h"

namespace {
using sound_test::SoundTest;

class SoundManagerTest : public SoundTest {
protected:
    SoundManager* sm = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
        frame();
    }
    bool clipStartsWith(const engine::AudioSource& s, const std::string& prefix) {
        return s.clip() && s.clip()->name().rfind(prefix, 0) == 0;
    }
};

TEST_F(SoundManagerTest, EffectsFollowTheSwitchAndTheTable) {
    ASSERT_EQ(SoundManager::me.get(), sm);
    sm->PlaySoundEffect("woosh3", GameManager::volume_woosh, 0.8f);
    sm->PlaySoundEffect("click_2", GameManager::volume_toggle);  // overlaps the first
    auto played = playedOn("sfxSound");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f * GameManager::volume_woosh);
    EXPECT_FLOAT_EQ(played[0].pitch, 0.8f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f * GameManager::volume_toggle);
    EXPECT_EQ(sm->sfxSound.soundingCount(), 2);

    // An unknown key and a switched-off effect are both ignored without a log line, so the count
    // stays at 2.
    engine::Log::Capture cap;
    sm->PlaySoundEffect("no_such_key", 1);
    GameManager::openSoundEffect = false;
    sm->PlaySoundEffect("click_2", 1);
    EXPECT_EQ(playedOn("sfxSound").size(), 2u);
    EXPECT_TRUE(cap.lines().empty());

    // Stopping all effects waits a moment, fades them out and stops them.
    sm->StopAllCurrentSoundEffect();
    runFor(0.2);
    EXPECT_GT(sm->sfxSound.soundingCount(), 0);
    EXPECT_LT(sm->sfxSound.volume(), 0.5f * GameManager::volume_toggle);
    runFor(0.3);
    EXPECT_EQ(sm->sfxSound.soundingCount(), 0);
}

TEST_F(SoundManagerTest, EveryEffectKeyHasItsClip) {
    size_t n = 0;
    for (const auto& key : SoundManager::EffectKeys()) {
        sm->PlaySoundEffect(key, 1);
        // One more play is due per key. A key that plays nothing leaves the count behind for the
        // keys after it, so the first name reported is the one to look at.
        EXPECT_EQ(playedOn("sfxSound").size(), ++n) << key;
    }
}

TEST_F(SoundManagerTest, MusicFadesInAndDucks) {
    sm->StartBGM(3);
    frames(2);
    ASSERT_TRUE(clipStartsWith(sm->bgmSound, "bgm00"));
    EXPECT_EQ(GameManager::sceneBGM, 0);
    EXPECT_TRUE(sm->bgmSound.isPlaying());
    EXPECT_TRUE(sm->ambientSound.isPlaying());
    // Half way through the fade; the loose bounds of 0.1 and 0.4 leave room for the frame the
    // music started on. By 0.55 s it must rest at 0.5.
    runFor(0.25);
    EXPECT_GT(sm->bgmSound.volume(), 0.1f);
    EXPECT_LT(sm->bgmSound.volume(), 0.4f);
    runFor(0.3);
    EXPECT_FLOAT_EQ(sm->bgmSound.volume(), 0.5f);
    EXPECT_FLOAT_EQ(sm->ambientSound.volume(), 0.5f);

    // A full window ducks music and ambience, and its close restores them.
    sm->FadeBGMvalue(0.3f, 0.6f, true);
    runFor(0.7);
    EXPECT_NEAR(sm->bgmSound.volume(), 0.15f, 1e-4);
    EXPECT_NEAR(sm->ambientSound.volume(), 0.15f, 1e-4);
    // With false only the music returns, to 1 * 0.5; the ambience stays at 0.15.
    sm->FadeBGMvalue(1, 1, false);
    runFor(1.1);
    EXPECT_NEAR(sm->bgmSound.volume(), 0.5f, 1e-4);
    EXPECT_NEAR(sm->ambientSound.volume(), 0.15f, 1e-4);

    // The same track again restarts from silence without a load.
    const size_t starts = playedOn("bgmSound").size();
    const auto clip = sm->bgmSound.clip();
    sm->StartBGM(3);
    EXPECT_EQ(sm->bgmSound.volume(), 0);
    EXPECT_EQ(playedOn("bgmSound").size(), starts + 1);
    runFor(0.6);
    EXPECT_EQ(sm->bgmSound.clip(), clip);
    EXPECT_NEAR(sm->bgmSound.volume(), 0.5f, 1e-4);
}

TEST_F(SoundManagerTest, SwitchesAndTheMusicChoiceSession) {
    GameManager::openMusic = false;
    GameManager::openAmbient = false;
    sm->StartBGM(0);
    runFor(0.6);
    EXPECT_EQ(sm->bgmSound.volume(), 0);
    EXPECT_EQ(sm->ambientSound.volume(), 0);
    EXPECT_TRUE(sm->ambientSound.isPlaying());  // at volume 0

    // While choosing music it is heard, at 0.5 when switched off or at 0.
    sm->SetBGMSelectionPreview(true);
    sm->FadeBGMvalue(1, 0, false);
    EXPECT_FLOAT_EQ(sm->bgmSound.volume(), 0.5f);
    GameManager::openMusic = true;
    GameManager::volume_music = 0;
    EXPECT_FLOAT_EQ(SoundManager::GetBGMPreviewVolume(), 0.5f);
    GameManager::volume_music = 0.8f;
    EXPECT_FLOAT_EQ(SoundManager::GetBGMPreviewVolume(), 0.8f);
    sm->SetBGMSelectionPreview(false);
    EXPECT_FLOAT_EQ(sm->bgmSound.volume(), 0.8f);
}

TEST_F(SoundManagerTest, StopWinsOverALoadAndOutputChangesRestartOnlyActiveMusic) {
    sm->StartBGM(1);
    // Stops while the track is still loading, before any frame has run. The load must not start
    // playback when it finishes.
    sm->StopBGM();
    runFor(0.5);
    EXPECT_FALSE(sm->bgmSound.isPlaying());
    EXPECT_TRUE(playedOn("bgmSound").empty());

    sm->StartBGM(1);
    runFor(0.6);
    const size_t starts = playedOn("bgmSound").size();
    ASSERT_EQ(starts, 1u);
    audio().notifyConfigurationChanged(true);
    EXPECT_EQ(playedOn("bgmSound").size(), starts + 1);

    // After the stop an output change must start nothing: the count stays at 2, where playing
    // music took it from 1 to 2.
    sm->StopBGM();
    audio().notifyConfigurationChanged(true);
    EXPECT_EQ(playedOn("bgmSound").size(), starts + 1);
    EXPECT_FALSE(sm->bgmSound.isPlaying());
    EXPECT_FALSE(sm->ambientSound.isPlaying());
    sm->StartBGM();  // auto-play over: the track on the channel plays again
    EXPECT_TRUE(sm->bgmSound.isPlaying());
}

// The music pack on a loopback static host.
class MusicPackTest : public SoundManagerTest {
protected:
    testing_support::LoopbackServer server;
    std::string track = sound_test::asText(sound_test::wav(1.0));
    std::vector<int> resets;
    int subscription = 0;
    // Atomic because the request handlers run on the server's thread while the test flips it.
    std::atomic<bool> tamper{false};

    void SetUp() override {
        SoundManagerTest::SetUp();
        server.server().Get("/v2.7/addressables/Android/music_catalog.json", [this](const auto&, auto& res) {
            // Size and digest describe the intact track even when the bytes sent are tampered
            // with. The track's address is formed during the request, when the server is already
            // running.
            const std::vector<uint8_t> bytes(track.begin(), track.end());
            nlohmann::json doc = {{"format", 1}, {"label", "music"},
                                  {"entries", {{{"name", "bgm04"}, {"url", server.url("/bgm04.ogg")},
                                                {"size", track.size()},
                                                {"sha256", engine::RemoteCatalogue::sha256Hex(bytes)}}}}};
            res.set_content(doc.dump(), "application/json");
        });
        server.server().Get("/bgm04.ogg", [this](const auto&, auto& res) {
            std::string bytes = track;
            // Flipping bits in one middle byte leaves the length right, so only the digest gives
            // it away.
            if (tamper) bytes[bytes.size() / 2] ^= 0x55;
            res.set_content(bytes, "application/octet-stream");
        });
        ASSERT_TRUE(server.start());
        SoundSettings::setStaticHost(server.baseUrl());
        // The callback holds this fixture, so TearDown has to unsubscribe it again by this id.
        subscription = SoundManager::SubscribeBGMSelectionReset([this](int id) { resets.push_back(id); });
        // One digit per scene, counted from 0: digit 1 is 4, so StartBGM(1) asks for bgm04, while
        // digit 2 is 0 and StartBGM(2) gives bgm00.
        GameManager::orchardSceneBGM = "040000000000000";
    }
    void TearDown() override {
        SoundManager::UnsubscribeBGMSelectionReset(subscription);
        SoundManagerTest::TearDown();
    }
    void downloadPack() {
        bool ok = false;
        auto h = sm->startRoutine(MusicDownloadService::DownloadAll(nullptr, [&](bool r) { ok = r; }));
        ASSERT_TRUE(frameUntil([&] { return h.isDone(); }));
        ASSERT_TRUE(ok);
    }
};

TEST_F(MusicPackTest, AChoiceNotDownloadedGoesBackToTheBuiltInTrack) {
    sm->StartBGM(1);
    ASSERT_TRUE(frameUntil([&] { return sm->bgmSound.clip() != nullptr; }));
    EXPECT_TRUE(clipStartsWith(sm->bgmSound, "bgm00"));
    EXPECT_EQ(GameManager::sceneBGM, 0);
    // The choice is undone for good: digit 1 goes from 4 to 0, the new string is saved once, and
    // listeners are told scene 1, not track 4.
    EXPECT_EQ(GameManager::orchardSceneBGM, "000000000000000");
    ASSERT_EQ(hooks->saved.size(), 1u);
    EXPECT_EQ(hooks->saved[0], std::make_pair(std::string("orchardSceneBGM"), std::string("000000000000000")));
    EXPECT_EQ(resets, std::vector<int>{1});
}

TEST_F(MusicPackTest, ATamperedTrackIsNotStoredAndTheDialogFails) {
    tamper = true;
    std::vector<bool> results;
    // Refers to the local results, which is why the last line of the test clears it.
    DownloadSoundRequest::OnDownloadResult = [&](bool ok) { results.push_back(ok); };
    DownloadSoundRequest::downloadMusicPack = true;
    SoundPackDownload dialog;
    dialog.Open();
    EXPECT_TRUE(dialog.musicMode());
    EXPECT_EQ(dialog.title(), "下載背景音樂（…\u00a0MB）");
    auto title = sm->startRoutine(dialog.UpdateMusicPackDownloadTitle());
    ASSERT_TRUE(frameUntil([&] { return title.isDone(); }));
    EXPECT_EQ(dialog.title(), "下載背景音樂（0.0\u00a0MB）");  // 16 kB: above the ready threshold
    auto run = sm->startRoutine(dialog.Download());
    ASSERT_TRUE(frameUntil([&] { return run.isDone(); }));
    EXPECT_EQ(dialog.page(), SoundPackDownload::Page::Failed);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(MusicDownloadService::isTrackDownloaded("bgm04"));

    tamper = false;
    results.clear();
    dialog.Open();
    run = sm->startRoutine(dialog.Download());
    ASSERT_TRUE(frameUntil([&] { return run.isDone(); }));
    EXPECT_EQ(dialog.page(), SoundPackDownload::Page::Done);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(MusicDownloadService::isTrackDownloaded("bgm04"));
    DownloadSoundRequest::OnDownloadResult = nullptr;
}

TEST_F(MusicPackTest, AnUnreachableCatalogueKeepsTheChoice) {
    // Out of reach is not the same as missing: bgm00 plays for now, but the choice is neither
    // changed nor saved, and no reset goes out.
    server.stop();
    engine::Log::Capture cap;
    sm->StartBGM(1);
    ASSERT_TRUE(frameUntil([&] { return sm->bgmSound.clip() != nullptr; }));
    EXPECT_TRUE(clipStartsWith(sm->bgmSound, "bgm00"));
    EXPECT_TRUE(cap.contains("music catalogue unavailable"));
    EXPECT_EQ(GameManager::orchardSceneBGM, "040000000000000");
    EXPECT_TRUE(hooks->saved.empty());
    EXPECT_TRUE(resets.empty());
}

TEST_F(MusicPackTest, OnlyTheNewestRequestReachesTheChannel) {
    // With the pack in the cache, reported as 0 bytes left, both tracks can be played and only the
    // order of the requests decides.
    downloadPack();
    int64_t size = -1;
    auto h = sm->startRoutine(MusicDownloadService::GetDownloadSize([&](int64_t s) { size = s; }));
    ASSERT_TRUE(frameUntil([&] { return h.isDone(); }));
    EXPECT_EQ(size, 0);

    sm->StartBGM(1);  // bgm04
    sm->StartBGM(2);  // bgm00, asked later: it wins
    runFor(0.6);
    EXPECT_TRUE(clipStartsWith(sm->bgmSound, "bgm00"));
    // Looks at the whole history, so even a brief start of bgm04 would fail.
    for (const auto& r : playedOn("bgmSound")) EXPECT_EQ(r.clip.rfind("bgm04", 0), std::string::npos);

    // The reverse order rules out that one track wins merely because it loads faster.
    sm->StartBGM(2);
    sm->StartBGM(1);
    runFor(0.6);
    EXPECT_TRUE(clipStartsWith(sm->bgmSound, "bgm04"));
    EXPECT_EQ(GameManager::sceneBGM, 4);
    EXPECT_EQ(GameManager::orchardSceneBGM, "040000000000000");
    EXPECT_TRUE(resets.empty());
}

}  // namespace
