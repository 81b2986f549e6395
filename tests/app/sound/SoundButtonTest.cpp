/*
 * Plays generated voice packs through speaker buttons and checks which one counts as playing, at
 * what pitch and for how long. The fixture writes the packs before it creates the manager and the
 * two buttons, and a button is given its sound before it is played, directly or through a holder.
 * Both buttons play on the manager's one learning channel and share the record of the last button,
 * so starting one stops the other. Clip lengths set the waits: words last 1 s, sentences 2 s.
 */
#include "app/sound/SoundButton.h"

#include "SoundTest.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Log.h"

namespace {
using sound_test::SoundTest;
constexpr int US = static_cast<int>(languageID::US), CN = 0;

class SoundButtonTest : public SoundTest {
protected:
    SoundManager* sm = nullptr;
    SoundButton* a = nullptr;
    SoundButton* b = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        writeFile(Data_SSS::GetFilePath(15, US), sound_test::pack({"3001", "3002"}, 1.0));
        for (auto [pack, lang] : {std::pair{3, US}, std::pair{3, CN}}) {
            writeFile(Data_SSS::GetFilePath(pack, lang), sound_test::pack({"3001"}, 2.0));
        }
        sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
        a = engine::Node::create("A")->addComponent<SoundButton>();
        b = engine::Node::create("B")->addComponent<SoundButton>();
        frame();
    }
    // Lists every play since the test began, not just the latest, so the expected lists below grow
    // from check to check.
    std::vector<float> voicePitches() {
        std::vector<float> out;
        for (auto& r : playedOn("audioSourceForLearning")) out.push_back(r.pitch);
        return out;
    }
};

TEST_F(SoundButtonTest, OneButtonPlaysAtATime) {
    a->SetSound("3001", false);
    b->SetSound("3002", false);
    a->OnTap();
    EXPECT_TRUE(a->isPlaying);
    b->OnTap();
    EXPECT_FALSE(a->isPlaying);
    EXPECT_TRUE(b->isPlaying);
    EXPECT_EQ(SoundButton::lastSoundButton().get(), b);
    b->OnTap();  // a tap on the playing button stops it
    EXPECT_FALSE(b->isPlaying);
    EXPECT_EQ(sm->audioSourceForLearning.soundingCount(), 0);
    // Three taps but two plays: the tap that stopped b started nothing.
    EXPECT_EQ(playedOn("audioSourceForLearning").size(), 2u);

    a->OnTap();
    runFor(1.1);  // the tap form rests by itself after the clip
    EXPECT_FALSE(a->isPlaying);
}

TEST_F(SoundButtonTest, EnglishSentencesAlternateWithTheSpeedSetting) {
    GameManager::sentenceSpeed = 1;
    a->SetSentence(3, "3001", false);
    std::vector<float> seconds;
    std::vector<bool> turtle;
    for (int i = 0; i < 3; ++i) {
        // Returns the time at the chosen speed: 2 s at pitch 0.8 gives 2 / 0.8 = 2.5 s. The wait
        // adds 0.1 s so the turtle sign has gone before the next play.
        seconds.push_back(a->PlaySoundDo(false, false));
        turtle.push_back(a->turtleSignShown());
        runFor(seconds.back() + 0.1);
        EXPECT_FALSE(a->turtleSignShown());
    }
    EXPECT_EQ(voicePitches(), (std::vector<float>{1, 0.8f, 1}));
    EXPECT_NEAR(seconds[1], 2.5f, 1e-3);
    EXPECT_EQ(turtle, (std::vector<bool>{false, true, false}));

    // Setting 0: normal unless the caller asks for slow.
    GameManager::sentenceSpeed = 0;
    a->SetSentence(3, "3001", false);
    a->PlaySoundDo(false, false);
    a->PlaySoundDo(false, false);
    a->PlaySoundDo(true, false);
    // The first three pitches are left from the loop; only the last three belong to this setting.
    EXPECT_EQ(voicePitches(), (std::vector<float>{1, 0.8f, 1, 1, 1, 0.8f}));
}

TEST_F(SoundButtonTest, NativeSentencesSlowOnlyWhenAwaited) {
    a->SetSentence(3, "3001", true);
    a->PlaySoundDo(true, false);
    // The first argument asks for slow, yet this direct call plays a native sentence at pitch 1;
    // the awaited form below obeys it.
    EXPECT_EQ(voicePitches(), std::vector<float>{1});

    auto h = a->startRoutine(a->PlaySoundAsync(true, false));
    EXPECT_EQ(voicePitches(), (std::vector<float>{1, 0.8f}));
    // The slowed clip takes 2.5 s, so the routine is still waiting at 2.4 s and over by 2.6 s.
    runFor(2.4);
    EXPECT_FALSE(h.isDone());
    runFor(0.2);
    EXPECT_TRUE(h.isDone());
    EXPECT_TRUE(a->isPlaying);  // keeps its look until the next play or stop
    SoundButton::StopLastSoundButton();
    EXPECT_FALSE(a->isPlaying);
}

TEST_F(SoundButtonTest, StopCancelsTheAwaitedPlay) {
    a->SetSound("3001", false);
    auto h = a->startRoutine(a->PlaySoundAsync(false, false));
    frame();
    engine::Log::Capture cap;
    b->SetSound("3002", false);
    b->OnTap();  // another button stops the first
    frame();
    EXPECT_TRUE(h.isDone());
    // The stop is handled inside the routine, which still counts as completed.
    EXPECT_TRUE(h.completed());
    EXPECT_TRUE(cap.contains("PlaySoundAsync() 被取消！"));
    EXPECT_FALSE(a->isPlaying);

    // A missing clip plays for no time.
    b->SetSound("9999", false);
    EXPECT_EQ(b->PlaySoundDo(false, false), 0);
    frame();
    EXPECT_FALSE(b->isPlaying);
}

}  // namespace

#include "app/sound/SSSParentScript.h"

namespace {

TEST_F(SoundButtonTest, HolderShowsSpeakerOrDownload) {
    auto* holder = engine::Node::create("Holder")->addComponent<SSSParentScript>();
    holder->soundButton = a;
    holder->DownloadButtonGO = engine::Node::create("Download");
    frame();
    holder->InitData(Data_EnglishContent(3001, "word"), false, false);
    EXPECT_TRUE(a->node()->activeSelf());
    EXPECT_FALSE(holder->DownloadButtonGO->activeSelf());
    EXPECT_EQ(a->soundString, "3001");
    auto h = holder->startRoutine(holder->PlaySound(false, false));
    EXPECT_TRUE(a->isPlaying);
    runFor(1.1);
    EXPECT_TRUE(h.isDone());

    GameManager::pronounce = 1;  // UK word pack not installed
    holder->InitData(Data_EnglishContent(3002, "other"), false, false);
    EXPECT_FALSE(a->node()->activeSelf());
    EXPECT_TRUE(holder->DownloadButtonGO->activeSelf());
    // Counted beforehand, as the channel already holds the play from the first half; the second
    // must add none.
    const size_t plays = playedOn("audioSourceForLearning").size();
    h = holder->startRoutine(holder->PlaySound(false, false));
    frame();
    EXPECT_TRUE(h.isDone());
    EXPECT_EQ(playedOn("audioSourceForLearning").size(), plays);

    GameManager::languageCode = "en";
    holder->InitData(Data_EnglishContent(3001, "word"), true, false);
    // Pronounce is still 1, so the missing UK pack alone would show the download button; here the
    // sound string is empty and the button stays hidden too.
    EXPECT_EQ(a->soundString, "");
    EXPECT_FALSE(holder->DownloadButtonGO->activeSelf());
}

}  // namespace
