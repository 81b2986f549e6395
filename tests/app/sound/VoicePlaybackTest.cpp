/*
 * Exercises voice playback through a live SoundManager: pack files are written to disk,
 * GameManager's static settings choose between them, and each play call returns a duration that is
 * compared along with mixer values, audio source state and the record of what was played. The
 * fixture puts a US word pack in place before the manager exists, and tests add further packs
 * together with a version entry in the saved data. Language settings have to be set before a play
 * call, because the manager picks and swaps packs at that moment.
 */
#include "SoundTest.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Log.h"

namespace {
using sound_test::SoundTest;
constexpr int US = static_cast<int>(languageID::US), UK = static_cast<int>(languageID::UK);
// Plain ints because install() takes an int; KO has to equal languageID::KO, which the pack test
// compares against.
constexpr int JA = 1, KO = 2;

class VoicePlaybackTest : public SoundTest {
protected:
    SoundManager* sm = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        writeFile(Data_SSS::GetFilePath(15, US), sound_test::pack({"123", "124"}, 1.0));
        sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
        frame();
    }
    float mixer(const char* name) {
        // The -1 survives if getMixerFloat leaves v untouched, and since no test expects -1, an
        // unset parameter shows up as a mismatch.
        float v = -1;
        audio().getMixerFloat(name, v);
        return v;
    }
    // Reads the whole saved record, changes one entry and saves it again, so earlier installs in
    // the same test keep their versions. A failed ASSERT here returns from install() only; the
    // calling test carries on.
    void install(int pack, int language, double seconds, int version = Data_SSS::kOnlineVersion) {
        writeFile(Data_SSS::GetFilePath(pack, language), sound_test::pack({"123", "2005"}, seconds));
        Data_SSS r = Data_SSS::GetData();
        // Language comes first here and pack second, the reverse of GetFilePath's arguments.
        r.versions[language][pack] = version;
        ASSERT_TRUE(r.Save());
    }
};

TEST_F(VoicePlaybackTest, VolumeCurve) {
    struct Case {
        float slider, volume;
    };
    // The points fit two straight pieces meeting at 0.5: slider 0.25 gives 0.25, halfway between
    // 0.1 and 0.4, and 0.75 gives 0.7, halfway between 0.4 and 1. Values outside 0 to 1 take the
    // nearer end, and NAN takes the middle value.
    for (const Case c : {Case{0, 0.1f}, Case{0.25f, 0.25f}, Case{0.5f, 0.4f}, Case{0.75f, 0.7f}, Case{1, 1.0f},
                         Case{-1, 0.1f}, Case{2, 1.0f}, Case{NAN, 0.4f}})
        EXPECT_NEAR(SoundManager::GetVoiceVolume(c.slider), c.volume, 1e-6) << c.slider;
}

TEST_F(VoicePlaybackTest, SlowSentenceKeepsItsPitchAndLastsLonger) {
    install(2, UK, 2.0);
    GameManager::pronounce = 1;
    // The 2 second clip runs at source pitch 0.8, so it lasts 2 / 0.8 = 2.5 seconds; the mixer's
    // shift of 1.25 = 1 / 0.8 brings the heard pitch back.
    EXPECT_NEAR(sm->PlaySentence(2, "2005", true, false), 2.5f, 1e-3);
    EXPECT_FLOAT_EQ(mixer("voice_volume"), 5);
    EXPECT_FLOAT_EQ(mixer("voice_pitch"), 1.25f);
    EXPECT_FLOAT_EQ(sm->audioSourceForLearning.pitch(), 0.8f);
    EXPECT_FLOAT_EQ(sm->audioSourceForLearning.volume(), 0.4f);
    auto played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].group, "Voice");
    // rfind with position 0 can match only at the start, so this is a prefix test and the clip
    // name may go on after the key.
    EXPECT_EQ(played[0].clip.rfind("2005", 0), 0u);
    EXPECT_FLOAT_EQ(played[0].pitchShift, 1.25f);

    // Playing at normal speed must undo the slow settings, as both calls share one source and one
    // mixer.
    EXPECT_NEAR(sm->PlaySentence(2, "2005", false, false), 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(mixer("voice_volume"), 3);
    EXPECT_FLOAT_EQ(mixer("voice_pitch"), 1);
    EXPECT_FLOAT_EQ(sm->audioSourceForLearning.pitch(), 1);
    // The first play was stopped by the second.
    played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[0].stoppedEarly);
}

TEST_F(VoicePlaybackTest, MissingPackOrClipIsSilent) {
    GameManager::pronounce = 1;  // UK, not installed
    engine::Log::Capture cap;
    EXPECT_EQ(sm->PlaySound("123", false, false), 0);
    EXPECT_TRUE(cap.contains("NO SOUND:123"));
    // A pack that failed to open must not be noted as the loaded language.
    EXPECT_EQ(sm->loaded_pronounce, languageID::none);
    GameManager::pronounce = 0;
    // Here the US pack is present and only the clip is absent, a different path to the same
    // silence.
    EXPECT_EQ(sm->PlaySound("999", false, false), 0);
    EXPECT_TRUE(cap.contains("NO SOUND:999"));
    EXPECT_TRUE(playedOn("audioSourceForLearning").empty());

    // A damaged pack file is refused whole and plays nothing.
    writeFile(Data_SSS::GetFilePath(3, UK), {'Q', 'V', 'P', 'K', 1, 0});
    GameManager::pronounce = 1;
    EXPECT_EQ(sm->PlaySentence(3, "3001", false, false), 0);
    EXPECT_TRUE(playedOn("audioSourceForLearning").empty());
}

TEST_F(VoicePlaybackTest, PacksFollowTheVoiceLanguage) {
    install(15, UK, 0.5);
    GameManager::pronounce = 1;
    EXPECT_GT(sm->PlaySound("123", false, false), 0);
    EXPECT_EQ(sm->loaded_pronounce, languageID::UK);
    // Keeping a reference lets the test ask the old pack whether it was unloaded after the manager
    // has let go of it.
    auto uk = sm->assetBundle_pronounce;
    GameManager::pronounce = 0;
    EXPECT_GT(sm->PlaySound("123", false, false), 0);
    EXPECT_EQ(sm->loaded_pronounce, languageID::US);
    EXPECT_FALSE(uk->loaded());

    // Sentence packs stay open per orchard until the native language changes.
    GameManager::languageCode = "ja";
    install(2, JA, 0.5);
    install(5, JA, 0.5);
    // Korean gets orchard 2 only, so one entry is expected in the map after the switch.
    install(2, KO, 0.5);
    sm->PlaySentence(2, "2005", false, true);
    sm->PlaySentence(5, "2005", false, true);
    ASSERT_EQ(sm->sentenceAssetBundle_localize.size(), 2u);
    auto ja2 = sm->sentenceAssetBundle_localize[2], ja5 = sm->sentenceAssetBundle_localize[5];
    EXPECT_TRUE(ja2->loaded() && ja5->loaded());
    GameManager::languageCode = "ko";
    // One sentence in the new language drops the Japanese packs of both orchards, including 5,
    // which this call does not ask for.
    EXPECT_GT(sm->PlaySentence(2, "2005", false, true), 0);
    EXPECT_FALSE(ja2->loaded());
    EXPECT_FALSE(ja5->loaded());
    EXPECT_EQ(sm->loaded_sentence_localize, languageID::KO);
    EXPECT_EQ(sm->sentenceAssetBundle_localize.size(), 1u);
}

TEST_F(VoicePlaybackTest, VoiceSliderTestSoundsWithEffectsOff) {
    GameManager::openSoundEffect = false;
    sm->PlaySoundEffectWithLearningSettings("hi");
    auto played = playedOn("audioSourceForLearning");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip.rfind("hi", 0), 0u);
    sm->StopSound();
    EXPECT_EQ(sm->audioSourceForLearning.clip(), nullptr);
    // An unknown key adds nothing, so the history still holds just the earlier "hi".
    sm->PlaySoundEffectWithLearningSettings("no_such_key");
    EXPECT_EQ(playedOn("audioSourceForLearning").size(), 1u);
}

TEST_F(VoicePlaybackTest, OpeningWordPacksFallsBackToUS) {
    struct Case {
        const char* name;
        bool file;
        int version;
        int pronounceAfter;
        bool saved;
    };
    // A missing pack changes the setting to 0 and saves it. An outdated one also plays from US,
    // but the player's choice of 1 stays and nothing is saved.
    for (const Case& c : {Case{"missing", false, 0, 0, true}, Case{"outdated", true, 27, 1, false},
                          Case{"current", true, Data_SSS::kOnlineVersion, 1, false}}) {
        SCOPED_TRACE(c.name);
        hooks->saved.clear();
        std::filesystem::remove(Data_SSS::GetFilePath(15, UK));
        if (c.file) install(15, UK, 0.5, c.version);
        // The cases share one manager, so the open pack and its language are cleared to make
        // LoadSoundAsset choose afresh.
        sm->assetBundle_pronounce.reset();
        sm->loaded_pronounce = languageID::none;
        GameManager::pronounce = 1;
        sm->LoadSoundAsset();
        EXPECT_EQ(GameManager::pronounce, c.pronounceAfter);
        EXPECT_EQ(!hooks->saved.empty(), c.saved);
        if (c.saved) {
            EXPECT_EQ(hooks->saved[0], std::make_pair(std::string("pronounce"), std::string("0")));
        }
        EXPECT_EQ(sm->loaded_pronounce, c.version == Data_SSS::kOnlineVersion ? languageID::UK : languageID::US);
        EXPECT_TRUE(sm->assetBundle_pronounce);
    }
}

TEST_F(VoicePlaybackTest, DestroyUnloadsEveryPack) {
    install(4, UK, 0.5);
    GameManager::pronounce = 1;
    sm->PlaySentence(4, "123", false, false);
    sm->PlaySound("123", true, false);  // no CN pack: nothing opens
    // operator[] would insert an empty entry for an absent orchard, so the pointer itself is
    // asserted before use.
    auto pack = sm->sentenceAssetBundle_pronounce[4];
    ASSERT_TRUE(pack && pack->loaded());
    engine::Node::destroy(sm->node());
    frame();
    EXPECT_FALSE(pack->loaded());
    EXPECT_EQ(SoundManager::me.get(), nullptr);
}

}  // namespace
