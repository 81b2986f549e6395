/*
 * Plays the detail page's auto-play against fake cards, a fake pager and fake sound and hub
 * services, and checks what was played, when, and what was put back afterwards. A test applies its
 * switches to the global settings, builds a page with openPage, starts it, then advances the
 * engine by hand in fine frames. Each fake card writes the start of its clip into a log shared
 * with the pager and the fixture, then waits out the clip's length. The expected times are sums of
 * those clip lengths and of the pauses between them, so changing either shifts the tables below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "GraphFixture.h"
#include "app/core/GameManager.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/ui/HubService.h"
#include "app/words/AutoPlayScript.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"

using engine::Node;
using engine::Routine;
using G = GameManager;

namespace {

// What the fake cards played: when (game seconds since play was pressed),
// which card, which sound.
struct Play {
    double at;
    int card;
    std::string sound;  // "en", "loc", "en-s", "loc-s"; "/slow" appended when slow
};
std::ostream& operator<<(std::ostream& os, const Play& p) { return os << p.at << " " << p.card << " " << p.sound; }
std::string text(const std::vector<Play>& plays) {
    std::ostringstream os;
    for (const Play& p : plays) os << "(" << p << ") ";
    return os.str();
}

// One frame is about 0.0017 s, so the 0.05 s tolerance in expectPlays leaves room for 30 frames of
// drift.
constexpr double kFps = 600;
// Clip lengths of the fake cards.
constexpr double kEn = 0.6, kLoc = 0.8, kEnSentence = 1.2, kLocSentence = 1.0;

// Held by shared pointer, so a card's pending wait can outlive the card without leaving the log
// dangling. Times are logged relative to start, which press and startPlaying set anew for each
// run; plays and pageTurns keep growing until the test puts a new log in place.
struct PlayLog {
    std::vector<Play> plays;
    double start = 0;
    int pageTurns = 0;
};

// Stands in for a word card: each call returns a routine that lasts as long as the clip would, so
// auto-play's own waiting is what spaces the entries in the log.
class FakeCard : public engine::Component, public AutoPlayCard {
public:
    int index = 0;
    std::shared_ptr<PlayLog> log;
    Routine PlaySoundAsync(bool slow, bool ignore) override {
        // Checked on each call, so a run that lets the card's own slow state decide fails here,
        // even if its times are right.
        EXPECT_TRUE(ignore);
        return play(slow ? "en/slow" : "en", kEn);
    }
    Routine PlaySentenceAsync(bool slow, bool ignoreSentenceSlow) override {
        EXPECT_TRUE(ignoreSentenceSlow) << "auto-play ignores the alternating slow state";
        return play(slow ? "en-s/slow" : "en-s", kEnSentence);
    }
    Routine PlaySoundLocalizeAsync() override { return play("loc", kLoc); }
    Routine PlaySentenceLocalizeAsync(bool ignoreSentenceSlow) override {
        EXPECT_TRUE(ignoreSentenceSlow);
        return play("loc-s", kLocSentence);
    }

private:
    // Touches nothing of the card once the wait has begun.
    Routine play(std::string sound, double seconds) {
        // The copy lives in the routine's own frame, as does the sound name, which is taken by
        // value; a reference to a caller's temporary would not last across the wait.
        std::shared_ptr<PlayLog> l = log;
        // Logged before the wait, so the time is the clip's start, and a clip that is cut short
        // still counts as one play.
        l->plays.push_back({engine::Engine::current().time().time - l->start, index, std::move(sound)});
        co_await engine::WaitSeconds{seconds};
    }
};

class FakePager : public engine::Component, public AutoPlayPager {
public:
    std::vector<FakeCard*> cards;
    int page = 0;
    std::shared_ptr<PlayLog> log;
    // Null without cards, but the page index itself is not checked; it stays in range because only
    // NextPage moves it.
    engine::Component* GetMainCard() const override { return cards.empty() ? nullptr : cards[size_t(page)]; }
    void NextPage(bool withSound) override {
        EXPECT_FALSE(withSound);
        // Wraps round, which is how a loop gets back to the start: with two cards, page 1 gives (1
        // + 1) % 2 = 0. Needs at least one card, as the modulo would otherwise divide by zero.
        page = (page + 1) % int(cards.size());
        ++log->pageTurns;
    }
    // With a single card this is true from the start, as is isOnePage.
    bool IsLastPage() const override { return page + 1 == int(cards.size()); }
    bool isOnePage() const override { return cards.size() == 1; }
};

// Owned by the fixture, while both fake services hold plain pointers to it. It can be reset by
// assigning to it, but must stay at the same address while the engine has those services.
struct MusicAndHub {
    int musicStops = 0, musicStarts = 0, downloadDialogs = 0;
    std::vector<std::string> halves;
};
struct FakeSound : SoundService {
    MusicAndHub* r;
    std::vector<std::string>* effects;
    FakeSound(MusicAndHub* m, std::vector<std::string>* e) : r(m), effects(e) {}
    void playEffect(const std::string& key, float, float) override { effects->push_back(key); }
    void stopMusic() override { ++r->musicStops; }
    void resumeMusic() override { ++r->musicStarts; }
};
struct FakeHub : HubService {
    MusicAndHub* r;
    explicit FakeHub(MusicAndHub* m) : r(m) {}
    void openDownloadSound() override { ++r->downloadDialogs; }
    void openHalf(const std::string& key) override { r->halves.push_back(key); }
};

// The default values are the learner's defaults as the first case uses them: the English word
// alone, once, at normal speed, without loop.
struct Switches {
    bool en = true, loc = false, enSentence = false, locSentence = false, slow = false, locFirst = false, enTwice = false,
         allTwice = false, longInterval = false, loop = false;
    // Writes all ten switches, not just the changed ones, so nothing is carried over from the case
    // before.
    void apply() const {
        G::playEn = en, G::playLoc = loc, G::playEnSentence = enSentence, G::playLocSentence = locSentence;
        G::playEnSlow = slow, G::playLocFirst = locFirst, G::playEnTwice = enTwice, G::playAllTwice = allTwice;
        G::playIntervalLong = longInterval, G::playLoop = loop;
    }
};

class AutoPlayTest : public graph_test::GraphTest {
protected:
    MusicAndHub rec;
    std::shared_ptr<PlayLog> log = std::make_shared<PlayLog>();
    Node* page = nullptr;
    AutoPlayScript* autoPlay = nullptr;
    FakePager* pager = nullptr;

    void SetUp() override {
        // The base comes first: it sets up the engine that the fakes are handed to.
        GraphTest::SetUp();
        engine->provide<SoundService>(std::make_unique<FakeSound>(&rec, &effects));
        engine->provide<HubService>(std::make_unique<FakeHub>(&rec));
        DataBaseScript::InitializeVariables();
    }
    void TearDown() override {
        // The switches and the list of packs to download are static and outlast the fixture, so
        // they are put back for the next test.
        Switches{}.apply();
        DownloadSoundRequest::downloadPacks.clear();
        GraphTest::TearDown();
    }
    // A detail page of `count` cards with its controls.
    void openPage(int count) {
        // Cards and controls hang under one page node, with the cards in a branch of their own.
        // That lets a test hide or destroy the whole page, or take away the pager and cards while
        // the controls stay.
        page = engine::ui::UiFactory::node(root, "WordDetail");
        Node* cards = engine::ui::UiFactory::node(page, "Cards");
        pager = cards->addComponent<FakePager>();
        pager->log = log;
        for (int i = 0; i < count; ++i) {
            auto* c = engine::ui::UiFactory::node(cards, "Card_" + std::to_string(i))->addComponent<FakeCard>();
            c->index = i;
            // The card keeps the log that is current now, so a test that wants a new log has to
            // create it before calling openPage.
            c->log = log;
            pager->cards.push_back(c);
        }
        autoPlay = AutoPlayScript::build(page);
        autoPlay->setPager(pager);
        autoPlay->obj_Next = engine::ui::UiFactory::node(page, "Next");
        // The count is captured by value because the function is called after openPage has
        // returned. The ids start at 2000, which puts them in orchard 2 for the sound-pack check.
        autoPlay->wordIds = [count] {
            std::vector<int32_t> ids;
            for (int i = 0; i < count; ++i) ids.push_back(2000 + i);
            return ids;
        };
        frame();
    }
    void press() {
        // Set before the toggle, since starting may play the first card within the same call; a
        // later start would make its time negative.
        log->start = engine->time().time;
        // Off means playing here: the toggle is on while idle. Setting it with notification takes
        // the learner's route, including the sound-pack check.
        autoPlay->toggle_Play->setIsOn(false);
    }
    // Started past the sound-pack check (the packs are taken as installed).
    void startPlaying() {
        log->start = engine->time().time;
        // Turned without notifying, so the check behind the toggle does not run and StartAutoPlay
        // is called just once. The switch cases need this, as some ask for packs that the check
        // would report missing.
        autoPlay->toggle_Play->setIsOnWithoutNotify(false);
        autoPlay->StartAutoPlay();
    }
    // Fine frames, so that the frame each wait ends on hardly moves the times.
    void runFor(double seconds) {
        // Rounded, not truncated, so that a product a hair under a whole number does not lose a
        // frame: 2.6 s is 1560 frames.
        for (int n = int(std::lround(seconds * kFps)); n > 0; --n) engine->stepManual(1.0 / kFps);
    }
    double now() const { return engine->time().time - log->start; }
    void expectIdleAndRestored() {
        EXPECT_FALSE(autoPlay->running());
        // Compares totals instead of expecting 1, so it also holds after several runs in one test;
        // a test that needs the exact count checks it separately.
        EXPECT_EQ(rec.musicStarts, rec.musicStops);
        EXPECT_EQ(engine::ui::Screen::get().sleepTimeout(), engine::ui::Screen::SystemSetting);
        EXPECT_TRUE(autoPlay->toggle_Play->isOn());
        EXPECT_TRUE(autoPlay->obj_Next->activeSelf());
        EXPECT_TRUE(autoPlay->btn_Setting->node()->activeSelf());
        EXPECT_FALSE(autoPlay->btn_ExitPlayBG->node()->activeSelf());
        EXPECT_FALSE(autoPlay->stopIcon->activeSelf()) << "the toggle shows play again";
    }
};

// Every sound starts within a few fine frames of its planned time (each wait may end a frame
// late), well inside the smallest difference of two gaps (0.25 s); nothing else plays.
void expectPlays(const std::vector<Play>& got, const std::vector<Play>& want) {
    // Asserted first because the loop indexes both lists by the length of want. A failure leaves
    // only this function, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << "got " << text(got) << "\nwant " << text(want);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].card, want[i].card) << i << ": " << text(got);
        EXPECT_EQ(got[i].sound, want[i].sound) << i << ": " << text(got);
        EXPECT_NEAR(got[i].at, want[i].at, 0.05) << i << ": " << text(got);
    }
}

// Runs each combination of switches to its end without loop. The gaps behind the times are 0.5 s
// between a word or sentence and its translation, 0.75 s before the sentences, 1 s before a card's
// repeat and 1.5 s between cards; the long interval makes the word's 0.5 s gap 1.75 s.
TEST_F(AutoPlayTest, TheTenSwitchesOverTwoCards) {
    struct Case {
        const char* name;
        Switches s;
        std::vector<Play> plays;
        double stopsAt;  // after the last card, without loop
    };
    Switches en;
    Switches enLoc;
    enLoc.loc = true;
    Switches locFirst = enLoc;
    locFirst.locFirst = true;
    Switches locFirstLong = locFirst;
    locFirstLong.longInterval = true;
    Switches enTwice;
    enTwice.enTwice = true;
    // With English off, the gap that belongs to the English word is still waited out: translation
    // first, the clip ends at 0.8, then 0.5 and 1.5 s pass, and card 1 starts at 2.8.
    Switches twiceNoEn;
    twiceNoEn.en = false, twiceNoEn.loc = true, twiceNoEn.enTwice = true;
    Switches twiceNoEnLocFirst = twiceNoEn;
    twiceNoEnLocFirst.locFirst = true;
    Switches sentence;
    sentence.enSentence = true;
    Switches sentenceOnly;
    sentenceOnly.en = false, sentenceOnly.enSentence = true;
    Switches all;
    all.loc = all.enSentence = all.locSentence = all.locFirst = true;
    Switches allTwice;
    allTwice.allTwice = true;
    Switches slow = sentence;
    slow.slow = true;
    Switches longOnlyEnglish;
    longOnlyEnglish.longInterval = true;  // no translation: no gap to lengthen
    // Word and sentence, traced: the word ends at 0.6, the sentence starts 0.75 later at 1.35 and
    // ends at 2.55, and card 1 follows after 1.5 at 4.05. Its sentence starts at 5.4 and ends at
    // 6.6, which is stopsAt: no pause follows the last card.
    const Case cases[] = {
        {"defaults: the English word", en, {{0, 0, "en"}, {2.1, 1, "en"}}, 2.7},
        {"word and translation", enLoc, {{0, 0, "en"}, {1.1, 0, "loc"}, {3.4, 1, "en"}, {4.5, 1, "loc"}}, 5.3},
        {"translation first", locFirst, {{0, 0, "loc"}, {1.3, 0, "en"}, {3.4, 1, "loc"}, {4.7, 1, "en"}}, 5.3},
        {"translation first, long gap", locFirstLong, {{0, 0, "loc"}, {2.55, 0, "en"}, {4.65, 1, "loc"}, {7.2, 1, "en"}}, 7.8},
        {"English twice", enTwice, {{0, 0, "en"}, {1.1, 0, "en"}, {3.2, 1, "en"}, {4.3, 1, "en"}}, 4.9},
        {"twice with English off keeps the gap", twiceNoEn, {{0.5, 0, "loc"}, {3.3, 1, "loc"}}, 4.1},
        {"the same, translation first: the gap after", twiceNoEnLocFirst, {{0, 0, "loc"}, {2.8, 1, "loc"}}, 4.1},
        {"word and sentence", sentence, {{0, 0, "en"}, {1.35, 0, "en-s"}, {4.05, 1, "en"}, {5.4, 1, "en-s"}}, 6.6},
        {"sentence only: the pause stays", sentenceOnly, {{0.75, 0, "en-s"}, {3.45 + 0.75, 1, "en-s"}}, 5.4},
        {"all four, translation first",
         all,
         {{0, 0, "loc"}, {1.3, 0, "en"}, {2.65, 0, "loc-s"}, {4.15, 0, "en-s"},
          {6.85, 1, "loc"}, {8.15, 1, "en"}, {9.5, 1, "loc-s"}, {11.0, 1, "en-s"}},
         12.2},
        {"the whole card twice", allTwice, {{0, 0, "en"}, {1.6, 0, "en"}, {3.7, 1, "en"}, {5.3, 1, "en"}}, 5.9},
        {"slow English", slow, {{0, 0, "en/slow"}, {1.35, 0, "en-s/slow"}, {4.05, 1, "en/slow"}, {5.4, 1, "en-s/slow"}}, 6.6},
        {"long gap without translation", longOnlyEnglish, {{0, 0, "en"}, {2.1, 1, "en"}}, 2.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.s.apply();
        log = std::make_shared<PlayLog>();
        // Emptied in place, because the fake services keep pointing at this object.
        rec = {};
        openPage(2);
        startPlaying();
        ASSERT_TRUE(autoPlay->running());
        EXPECT_EQ(rec.musicStops, 1);
        EXPECT_EQ(engine::ui::Screen::get().sleepTimeout(), engine::ui::Screen::NeverSleep);
        EXPECT_FALSE(autoPlay->obj_Next->activeSelf());
        EXPECT_TRUE(autoPlay->btn_ExitPlayBG->node()->activeSelf());
        EXPECT_TRUE(autoPlay->stopIcon->activeSelf()) << "the toggle shows its stop sign";
        // Brackets the end from both sides: still running 0.1 s before stopsAt, stopped 0.1 s
        // after it. A 1.5 s pause after the last card would fail the second check.
        runFor(c.stopsAt - 0.1);
        EXPECT_TRUE(autoPlay->running()) << "still at " << now();
        runFor(0.2);
        EXPECT_FALSE(autoPlay->running()) << "after the last card, at " << now();
        expectPlays(log->plays, c.plays);
        // From card 0 to card 1 only; without loop the last card does not turn back to the first.
        EXPECT_EQ(log->pageTurns, 1);
        expectIdleAndRestored();
        EXPECT_EQ(rec.musicStarts, 1);
        // Removed at once, so the next case does not build its page beside the old one.
        Node::destroyImmediate(page);
    }
}

TEST_F(AutoPlayTest, LoopGoesBackToTheFirstCardUntilTheExitButton) {
    Switches s;
    s.loop = true;
    s.apply();
    openPage(2);
    press();
    // The fourth clip ends at 6.9, so the exit button is pressed in the pause before the next
    // card. Without the stop, the 5 s run afterwards would add plays at 8.4 and 10.5.
    runFor(7.0);
    expectPlays(log->plays, {{0, 0, "en"}, {2.1, 1, "en"}, {4.2, 0, "en"}, {6.3, 1, "en"}});
    EXPECT_TRUE(autoPlay->running());
    autoPlay->btn_ExitPlayBG->onClick.invoke();
    expectIdleAndRestored();
    EXPECT_EQ(effects.back(), "click_2");
    runFor(5.0);
    EXPECT_EQ(log->plays.size(), 4u) << "nothing after the stop";

    // One word: the same card again and again, 1.5 s apart, no page turned.
    log = std::make_shared<PlayLog>();
    Node::destroyImmediate(page);
    openPage(1);
    press();
    runFor(5.0);
    expectPlays(log->plays, {{0, 0, "en"}, {2.1, 0, "en"}, {4.2, 0, "en"}});
    EXPECT_EQ(log->pageTurns, 0);
}

TEST_F(AutoPlayTest, DisablingOrDestroyingThePageStopsItAndPutsEverythingBack) {
    Switches s;
    s.loop = true;
    s.apply();
    openPage(3);
    press();
    runFor(0.3);  // mid-sound
    // No frame is stepped before the checks: hiding the page has to stop the run and restore music
    // and sleep within the call itself.
    page->setActive(false);
    EXPECT_FALSE(autoPlay->running());
    EXPECT_EQ(rec.musicStarts, 1);
    EXPECT_EQ(engine::ui::Screen::get().sleepTimeout(), engine::ui::Screen::SystemSetting);
    page->setActive(true);
    runFor(4.0);
    EXPECT_EQ(log->plays.size(), 1u) << "shown again, the page is idle";
    EXPECT_TRUE(autoPlay->toggle_Play->isOn());

    press();
    runFor(1.0);  // in the pause before the next card
    // The destruction is carried out by the following frame, hence the step before the checks. The
    // music totals are now 2, one for each press.
    Node::destroy(page);
    frame();
    EXPECT_EQ(rec.musicStops, 2);
    EXPECT_EQ(rec.musicStarts, 2);
    EXPECT_EQ(engine::ui::Screen::get().sleepTimeout(), engine::ui::Screen::SystemSetting);
    EXPECT_FALSE(AutoPlayScript::me);
    runFor(3.0);
    EXPECT_EQ(log->plays.size(), 2u);
}

TEST_F(AutoPlayTest, CardsGoneWhileItRunsEndTheLoop) {
    Switches s;
    s.loop = true;
    s.apply();
    openPage(2);
    press();
    runFor(0.2);
    Node::destroy(pager->node());  // the pager and its cards, with the page staying
    // Brings the run to 2.2 s, just past 2.1 s, when the second card would have started; by then
    // the loop must have noticed that there is no card left. The fixture's pager pointer is not to
    // be used after this.
    runFor(2.0);
    EXPECT_FALSE(autoPlay->running());
    expectIdleAndRestored();
    EXPECT_EQ(log->plays.size(), 1u);
}

TEST_F(AutoPlayTest, LeavingTheAppStopsItOneFrameLater) {
    openPage(2);
    press();
    runFor(0.2);
    // The first half pauses the app, the second takes its focus away. Each steps more than one
    // frame, since the stop is not immediate.
    engine->setPaused(true);
    frame();
    frame();
    engine->setPaused(false);
    frame();
    EXPECT_FALSE(autoPlay->running());
    EXPECT_EQ(rec.musicStarts, 1);
    press();
    runFor(0.2);
    engine->setFocused(false);
    frame();
    frame();
    EXPECT_FALSE(autoPlay->running());
    expectIdleAndRestored();
}

TEST_F(AutoPlayTest, MissingPacksOpenTheDownloadDialogAndTheToggleReturns) {
    // The defaults need no pack (the US word pack is always there).
    openPage(2);
    EXPECT_TRUE(autoPlay->CheckSoundDownload());
    Switches s;
    s.loc = true, s.enSentence = true;
    s.apply();
    // Goes through the toggle on purpose, so the pack check runs. It fails before anything has
    // started: the toggle springs back to on and the music is not stopped.
    press();
    EXPECT_FALSE(autoPlay->running());
    EXPECT_TRUE(autoPlay->toggle_Play->isOn());
    EXPECT_EQ(rec.downloadDialogs, 1);
    // The translated word pack and the English sentences of orchard 2, in the learner's voices.
    EXPECT_EQ(DownloadSoundRequest::downloadPacks,
              (std::set<SoundPackKey>{{2, int(languageID::US)}, {int(soundPackID::Word), int(languageID::CN)}}));
    EXPECT_EQ(rec.musicStops, 0);
    runFor(2.0);
    EXPECT_TRUE(log->plays.empty());
    autoPlay->btn_Setting->onClick.invoke();
    EXPECT_EQ(rec.halves, std::vector<std::string>{"setting_autoplay"});
}

TEST_F(AutoPlayTest, NotOfferedInJapaneseOrKoreanNorFromTheSearch) {
    for (const char* language : {"ja", "ko"}) {
        // Set before the page is built, and each language gets a page of its own.
        engine::Localization::setCurrentLanguage(language);
        openPage(2);
        EXPECT_FALSE(autoPlay->toggle_Play->node()->activeSelf()) << language;
        EXPECT_FALSE(autoPlay->btn_Setting->node()->activeSelf()) << language;
        // Hiding the toggle is not enough: turning it from code must not start playback either.
        autoPlay->toggle_Play->setIsOn(false);
        runFor(1.0);
        EXPECT_FALSE(autoPlay->running());
        EXPECT_TRUE(log->plays.empty());
        Node::destroyImmediate(page);
    }
    engine::Localization::setCurrentLanguage("zh");
    openPage(2);
    autoPlay->HideUI(true);  // opened from the search window
    EXPECT_FALSE(autoPlay->toggle_Play->node()->activeSelf());
    EXPECT_FALSE(autoPlay->btn_Setting->node()->activeSelf());
}

}  // namespace
