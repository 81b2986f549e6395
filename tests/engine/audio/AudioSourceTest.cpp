/*
 * Drives audio sources against the silent backend and checks what would be heard: the peak of the
 * mix, the handles returned by each start, and the record of played sounds. Time moves in engine
 * frames through frame() and runFor(), so fades, clip ends and awaiting routines advance without
 * real waiting. Most clips are a constant level of 0.5, which makes the peak a direct reading of
 * the gains multiplied together. The tests go from mixer groups to one-shots, fades, loops and
 * pitch, and end with engine shutdown and the choice of backend.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

using namespace engine;
using audio_test::AudioTest;
using audio_test::level;

namespace {

struct DbCase {
    const char* parameter;
    float db;
    const char* group;
    float gain;
};

// Joins the engine fixture with the parameter list, so each case runs on a fresh engine and mixer.
class MixerGroups : public AudioTest, public ::testing::WithParamInterface<DbCase> {};

TEST_P(MixerGroups, ExposedVolumesSetTheGroupGainInDecibels) {
    const DbCase c = GetParam();
    ASSERT_TRUE(audio->setMixerFloat(c.parameter, c.db));
    EXPECT_NEAR(audio->groupGain(c.group), c.gain, 1e-3);
    // And the mix really follows it: a level of 0.5 comes out at 0.5 × gain.
    AudioSource src("probe", c.group);
    src.setClip(level(1.0));
    src.play();
    frame();
    // The expected peak is capped at full scale. For +3 dB it is 0.5 × 1.4125, about 0.706, which
    // stays below the cap.
    EXPECT_NEAR(audio->lastPeak(), std::min(1.0f, 0.5f * c.gain), 1e-3);
}

// At -80 dB the gain is 0.0001, which the tolerance counts as zero. The master case looks at the
// Ambience group to show that a parent's volume reaches the groups under it.
INSTANTIATE_TEST_SUITE_P(Cases, MixerGroups,
                         ::testing::Values(DbCase{"voice_volume", 0, "Voice", 1.0f},
                                           DbCase{"voice_volume", -6.0206f, "Voice", 0.5f},
                                           DbCase{"voice_volume", 3, "Voice", 1.4125f},
                                           DbCase{"bgm_volume", -80, "BGM", 0.0f},
                                           DbCase{"se_volume", -200, "SE", 0.0f},  // clamped to -80
                                           DbCase{"master_volume", -6.0206f, "Ambience", 0.5f}));

TEST_F(AudioTest, UnknownParametersAreRefusedAndValuesReadBack) {
    engine::Log::Capture cap;
    EXPECT_FALSE(audio->setMixerFloat("no_such", 1));
    EXPECT_TRUE(cap.contains("[Audio] no mixer parameter named no_such"));
    float v = 0;
    EXPECT_FALSE(audio->getMixerFloat("no_such", v));
    ASSERT_TRUE(audio->setMixerFloat("voice_pitch", 1.25f));
    ASSERT_TRUE(audio->getMixerFloat("voice_pitch", v));
    EXPECT_FLOAT_EQ(v, 1.25f);
    // A group added at run time gets a volume parameter named after it in lower case. It sits
    // under SE, so the two halvings multiply: 0.5 × 0.5 = 0.25.
    audio->addMixerGroup("Jingles", "SE");
    ASSERT_TRUE(audio->setMixerFloat("se_volume", -6.0206f));
    ASSERT_TRUE(audio->setMixerFloat("jingles_volume", -6.0206f));
    EXPECT_NEAR(audio->groupGain("Jingles"), 0.25f, 1e-3);
}

TEST_F(AudioTest, ListenerVolumeScalesEverything) {
    AudioSource src("music", "BGM");
    src.setClip(level(1.0));
    src.play();
    // Set after play(), so it must act on a sound that has already started: 0.5 × 0.5 = 0.25.
    audio->setListenerVolume(0.5f);
    frame();
    EXPECT_NEAR(audio->lastPeak(), 0.25f, 1e-3);
}

TEST_F(AudioTest, OneShotsOverlapAndTheSourceVolumeActsOnThoseStillSounding) {
    AudioSource se("se", "SE");
    se.playOneShot(level(1.0, 0.5f, 48000, "click_2"), 0.4f);
    se.playOneShot(level(0.2, 0.5f, 48000, "woosh3"), 0.2f);
    frame();
    EXPECT_EQ(se.soundingCount(), 2);
    // Constant levels simply add up: 0.2 from the first shot and 0.1 from the second give 0.3.
    EXPECT_NEAR(audio->lastPeak(), 0.5f * 0.4f + 0.5f * 0.2f, 1e-3);
    // The source volume multiplies each shot's own volume, bringing the sum down from 0.3 to 0.15.
    se.setVolume(0.5f);
    frame();
    EXPECT_NEAR(audio->lastPeak(), 0.5f * (0.5f * 0.4f + 0.5f * 0.2f), 1e-3);
    runFor(0.3);
    EXPECT_EQ(se.soundingCount(), 1);  // the short one ended, the other goes on
    // Records stay in starting order after a sound ends. Each keeps the volume passed to
    // playOneShot, so the first still reads 0.4 although the source is now at 0.5.
    auto rec = audio->played();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_TRUE(rec[0].oneShot);
    EXPECT_FLOAT_EQ(rec[0].volume, 0.4f);
    EXPECT_EQ(rec[0].group, "SE");
    EXPECT_TRUE(rec[0].sounding());
    EXPECT_FALSE(rec[1].sounding());
    // Running out is told apart from being stopped.
    EXPECT_FALSE(rec[1].stoppedEarly);
}

TEST_F(AudioTest, RapidOneShotsDropTheOldestPastTheLimit) {
    AudioSource se("se", "SE");
    auto clip = level(2.0);
    std::vector<std::shared_ptr<PlaybackHandle>> h;
    // Eight more than the limit are started, so handles 0 to 7 are dropped and handle 8 is the
    // oldest one left.
    for (size_t i = 0; i < AudioSource::kMaxOneShots + 8; ++i) h.push_back(se.playOneShot(clip, 0.01f));
    EXPECT_EQ(se.soundingCount(), static_cast<int>(AudioSource::kMaxOneShots));
    EXPECT_TRUE(h[7]->stopped());
    EXPECT_FALSE(h[8]->isDone());
}

TEST_F(AudioTest, SourcePitchSpeedsUpOneShotsAlreadySounding) {
    AudioSource se("se", "SE");
    auto h = se.playOneShot(level(1.0));
    runFor(0.25);
    se.setPitch(2.0f);  // 0.75 s left at double speed: 0.375 s
    // 0.35 s is just short of the 0.375 s remaining; the 0.05 s after it goes past the end.
    runFor(0.35);
    EXPECT_FALSE(h->isDone());
    runFor(0.05);
    EXPECT_TRUE(h->completed());
}

TEST_F(AudioTest, StopEndsTheClipAndEveryOneShot) {
    AudioSource se("se", "SE");
    se.setClip(level(5.0));
    auto main = se.play();
    auto shot = se.playOneShot(level(5.0));
    frame();
    se.stop();
    EXPECT_TRUE(main->stopped());
    EXPECT_TRUE(shot->stopped());
    EXPECT_EQ(se.soundingCount(), 0);
    for (const auto& r : audio->played()) {
        EXPECT_TRUE(r.stoppedEarly);
        // One frame of 1/60 s passed before the stop, and the record ends at that moment, not at
        // the clip's 5 s.
        EXPECT_NEAR(r.end, 1.0 / 60, 1e-9);
    }
    EXPECT_TRUE(audio->sounding().empty());
}

TEST_F(AudioTest, FadeMovesFrameByFrameAndCanStopAtTheEnd) {
    AudioSource se("se", "SE");
    se.setClip(level(5.0));
    se.play();
    se.fadeVolume(0.0f, 0.3, FadeEnd::Stop);
    runFor(0.1);
    // A third of the way through a 0.3 s fade from 1 to 0, the volume is 2/3.
    EXPECT_NEAR(se.volume(), 2.0f / 3, 1e-3);
    EXPECT_TRUE(se.isPlaying());
    runFor(0.2);
    EXPECT_FLOAT_EQ(se.volume(), 0.0f);
    EXPECT_FALSE(se.isPlaying());
    EXPECT_FALSE(se.fading());
    // The next start sets the volume again, as a new effect does.
    se.setVolume(1);
    se.play();
    // Without FadeEnd::Stop the source would keep playing at the fade's target.
    se.fadeVolume(0.2f, 1.0);
    runFor(0.5);
    se.setVolume(0.9f);  // setting the volume ends the fade
    // Long enough for the fade to have reached 0.2 if setVolume had not cancelled it.
    runFor(1.0);
    EXPECT_FLOAT_EQ(se.volume(), 0.9f);
    EXPECT_TRUE(se.isPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsTimeWithinItsLength) {
    AudioSource bgm("bgm", "BGM");
    bgm.setClip(level(0.5));
    bgm.setLoop(true);
    auto h = bgm.play();
    runFor(1.2);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_FALSE(h->isDone());
    // 1.2 s into a 0.5 s loop is two full rounds plus 0.2 s, give or take a frame. The handle
    // stays open across the rounds.
    EXPECT_NEAR(bgm.time(), 0.2, 1.0 / 60 + 1e-6);
    bgm.pause();
    runFor(1.0);
    // A paused source holds its position while engine time runs on.
    EXPECT_NEAR(bgm.time(), 0.2, 1.0 / 60 + 1e-6);
    bgm.unPause();
    bgm.setClip(level(0.5, 0.5f, 48000, "other"));  // swapping the clip stops the old one
    EXPECT_TRUE(h->stopped());
    EXPECT_FALSE(bgm.isPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipIsAlreadyStopped) {
    AudioSource voice("voice", "Voice");
    // A start with nothing to play still returns a handle, already stopped, and leaves no record.
    // Callers can check it without a null test.
    auto h = voice.play();
    EXPECT_TRUE(h->stopped());
    EXPECT_TRUE(audio->played().empty());
    EXPECT_TRUE(voice.playOneShot(nullptr)->stopped());
}

// Plays its source's clip inside a routine and notes when the wait ended. The source must be set
// before the routine starts; endedAt stays at -1 while the routine is waiting.
struct Waiter : Component {
    AudioSource* source = nullptr;
    bool completed = false;
    double endedAt = -1;
    Routine waitForClip() {
        auto h = source->play();
        // The handle is held in a local, so its result can still be read once the routine resumes.
        co_await h;
        completed = h->completed();
        endedAt = Engine::current().time().unscaledTime;
    }
};

TEST_F(AudioTest, RoutineAwaitsTheEndOfItsClip) {
    AudioSource voice("voice", "Voice");
    voice.setClip(level(0.5));
    auto* w = Node::create("w")->addComponent<Waiter>();
    w->source = &voice;
    w->startRoutine(w->waitForClip());
    runFor(0.45);
    EXPECT_LT(w->endedAt, 0);
    runFor(0.1);
    EXPECT_TRUE(w->completed);
    // The routine resumes on a frame after the clip ends, so up to two frames of delay are
    // accepted.
    EXPECT_NEAR(w->endedAt, 0.5, 2.0 / 60);
}

TEST_F(AudioTest, SlowVoiceLastsLongerAtTheSamePitch) {
    // The voice group's pitch shift of 1.25 against a source pitch of 0.8:
    // 80 % speed, pitch unchanged.
    AudioSource voice("voice", "Voice");
    ASSERT_TRUE(audio->setMixerFloat("voice_pitch", 1.25f));
    voice.setPitch(0.8f);
    voice.setClip(audio_test::sine(1.0, 440));
    auto h = voice.play();
    // At 80 % speed the 1 s clip lasts 1.25 s: still sounding at 1.2 s, finished by 1.3 s.
    runFor(1.2);
    EXPECT_FALSE(h->isDone());
    runFor(0.1);
    EXPECT_TRUE(h->completed());
    const auto rec = audio->played().back();
    // The two values are recorded separately, although their product is 1 and the pitch heard is
    // unchanged.
    EXPECT_FLOAT_EQ(rec.pitch, 0.8f);
    EXPECT_FLOAT_EQ(rec.pitchShift, 1.25f);
}

TEST_F(AudioTest, ConfigurationListenersHearOfOutputChanges) {
    std::vector<bool> heard;
    const int id = audio->addConfigurationListener([&](bool changed) { heard.push_back(changed); });
    audio->notifyConfigurationChanged(true);
    audio->removeConfigurationListener(id);
    audio->notifyConfigurationChanged(false);
    // Just the first notice arrives, because the listener was removed by its id before the second.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(audio->silent());
}

TEST_F(AudioTest, SourceOutlivingTheEngineStaysUsable) {
    auto src = std::make_unique<AudioSource>("late", "SE");
    src->setClip(level(1.0));
    src->play();
    // Destroys the audio system while the source still exists; stop() and isPlaying() must cope
    // without it. The fixture's audio pointer must not be used from here on.
    engine.reset();
    src->stop();
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace

namespace {

TEST(AudioSystemBackend, ManualClockAlwaysGetsTheSilentBackend) {
    // The fixture above sets this variable for the whole process, so it is cleared to let the
    // manual clock alone decide.
    unsetenv("QUILLAMO_AUDIO");
    engine::Engine e(std::make_shared<engine::ManualClock>());
    EXPECT_TRUE(e.service<engine::AudioSystem>().silent());
    EXPECT_EQ(e.service<engine::AudioSystem>().backendName(), "silent");
}

}  // namespace
