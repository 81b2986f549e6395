/*
 * Checks the studio's audio singleton on an audio service that makes no sound: its mute switches,
 * its music and lobby channels and its pool of effect channels. With a mixer a mute shows as a
 * group volume of -80, without one both switches share the single listener volume. The mutes are
 * stored in the preferences, so these are wiped before and after each test.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/Components/SimpleAudio/SimpleAudio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Preferences.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A mono clip of 8000 samples a second, so its length is exact: 20 s gives 160000 samples.
std::shared_ptr<AudioClip> tone(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f));
}

class SimpleAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Preferences::deleteAll(); }
    void TearDown() override { Preferences::deleteAll(); }
    AudioSystem& audio() { return engine->service<AudioSystem>(); }
    // The mixer's parameter is the group's name in lower case plus "_volume". `v` starts at 1,
    // which no test expects, so a lookup that leaves it untouched cannot pass for 0 or -80.
    float db(const char* group) {
        float v = 1;
        std::string p = group;
        // std::tolower is undefined for negative values, hence the cast through unsigned char.
        for (auto& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        audio().getMixerFloat(p + "_volume", v);
        return v;
    }
};

TEST_F(SimpleAudioTest, MuteSwitchesGoToTheirGroupsAndBack) {
    ASSERT_TRUE(audio().silent());
    SimpleAudio* s = SimpleAudio::Instance();
    ASSERT_TRUE(s->hasMixer());
    EXPECT_EQ(db(SimpleAudio::kMusicGroup), 0);
    SimpleAudio::SetMusicMute(true);
    EXPECT_EQ(Preferences::getInt("IsMusicMute"), 1);
    EXPECT_EQ(db(SimpleAudio::kMusicGroup), -80);
    // The music switch also covers the lobby group, and the effects switch further down covers the
    // voice group.
    EXPECT_EQ(db(SimpleAudio::kLobbyGroup), -80);
    EXPECT_EQ(db(SimpleAudio::kSfxGroup), 0);
    SimpleAudio::SetMusicMute(false);
    EXPECT_EQ(db(SimpleAudio::kMusicGroup), s->oriVolumeMusic());
    SimpleAudio::SetSfxMute(true);
    EXPECT_EQ(db(SimpleAudio::kSfxGroup), -80);
    EXPECT_EQ(db(SimpleAudio::kVoiceGroup), -80);
    float appVoice = 1;
    audio().getMixerFloat("voice_volume", appVoice);
    EXPECT_EQ(appVoice, 0);  // the app's own voice group is not the studio's
    Preferences::setInt("IsMusicMute", 2);
    // A stored 2 does not count as muted.
    EXPECT_FALSE(SimpleAudio::IsMusicMute());
}

TEST_F(SimpleAudioTest, WithoutAMixerTheEffectsSwitchKeepsTheMusicMute) {
    // Stored before Initiate, which has to pick it up.
    Preferences::setInt(SimpleAudio::PP_IsMusicMute, 1);
    SimpleAudio::Initiate(false);
    EXPECT_EQ(audio().listenerVolume(), 0);  // music muted, effects not: still muted
    // The listener may only be heard when neither switch is muted, so this call must not lift the
    // volume by itself.
    SimpleAudio::SetSfxMute(false);
    EXPECT_EQ(audio().listenerVolume(), 0);
    SimpleAudio::SetMusicMute(false);
    EXPECT_EQ(audio().listenerVolume(), 1);
    SimpleAudio::SetSfxMute(true);
    EXPECT_EQ(audio().listenerVolume(), 0);
}

TEST_F(SimpleAudioTest, MusicAndLobbyChannels) {
    SimpleAudio* s = SimpleAudio::Instance();
    EXPECT_EQ(s->GetMusicProgress(), 0);
    auto song = tone("song", 20), lobbySong = tone("lobby", 5);
    s->PlayLobbyMusic(lobbySong);
    s->PlayMusic(song);
    EXPECT_FALSE(s->IsLobbyMusicPlaying());
    EXPECT_TRUE(s->IsMusicPlaying(song));
    // The two channels are not symmetric: music stops the lobby, but the lobby leaves the music
    // playing.
    s->PlayLobbyMusic(lobbySong);
    EXPECT_TRUE(s->IsLobbyMusicPlaying());
    EXPECT_TRUE(s->IsMusicPlaying());
    s->PlayMusicPreview(song);
    // A preview starts halfway: 10 s into the 20 s song, a progress of 0.5.
    EXPECT_NEAR(s->GetMusicPlayTime(), 10, 0.05);
    EXPECT_NEAR(s->GetMusicProgress(), 0.5, 0.01);
    s->StopMusic();
    EXPECT_FALSE(s->IsMusicPlaying());
}

TEST_F(SimpleAudioTest, EffectChannelsAreRecycled) {
    SimpleAudio* s = SimpleAudio::Instance();
    s->PlaySFX(tone("short", 0.1));
    s->PlaySFX(tone("long", 0.3), SimpleAudio::AudioOutput::Voice);
    s->PlaySFX(std::shared_ptr<AudioClip>());  // nothing
    EXPECT_EQ(s->effectChannels(), 2u);
    runFor(0.5);
    // 0.5 s outlasts both clips, and their channels stay for reuse.
    EXPECT_EQ(s->idleEffectChannels(), 2u);
    s->PlaySFX(std::vector<std::shared_ptr<AudioClip>>{tone("a", 0.1), tone("b", 0.1)});
    EXPECT_EQ(s->effectChannels(), 2u);
    // The list of two clips took one idle channel and made no new one.
    EXPECT_EQ(s->idleEffectChannels(), 1u);
}

}  // namespace
