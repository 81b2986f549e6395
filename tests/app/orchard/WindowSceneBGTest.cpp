// The scenery window: the background toggles (the one shown does nothing,
// another changes only the orchard on screen's digit, then the scenery and
// the plots), the music toggles (the built-in track at once, a pack track
// once the pack is present, the download dialog otherwise, its failures
// putting the toggles back), the session that drops late answers and the
// preview volume with music switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/cloud/CloudService.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/StoreService.h"
#include "app/orchard/OrchardService.h"
#include "app/orchard/WindowSceneBG.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/SoundFacade.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/app/sound/SoundTest.h"
#include "tests/support/EngineFixture.h"

namespace {

// One record that the fake services write to by reference, so a test can still read the calls
// after the engine has taken the services over. Assigning an empty Asked clears it without new
// fakes, because they keep referring to the same object.
struct Asked {
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<int> sceneries, plots, musicStarts;
    std::vector<bool> previews;
    std::vector<std::string> counters;
    int clicks = 0, sizeAsks = 0, dialogs = 0;
    // Empty keeps the query pending. 0 means the pack is present, and the other values the tests
    // use (100, 16000000 and -1) lead to the dialog.
    std::optional<int64_t> sizeAnswer;  // the pack's size query waits for it
    std::function<void(int)> resetHandler;
    int unsubscribed = 0;
};

struct FakeSound : SoundService {
    Asked& a;
    explicit FakeSound(Asked& asked) : a(asked) {}
    // The comparison adds 1 for the expected click sound and 0 for another key.
    void playEffect(const std::string& key, float, float) override { a.clicks += key == "click_2"; }
    void startMusic(int orchardId) override { a.musicStarts.push_back(orchardId); }
    bool musicReady() const override { return true; }
    engine::Routine musicPackDownloadSize(std::function<void(int64_t)> done) override {
        // Counted before the wait, so a test can see a query that has been asked but not answered.
        ++a.sizeAsks;
        // The wait condition reads the shared record through this pointer, so a test releases the
        // coroutine by setting sizeAnswer. The callback is taken by value and stays alive in the
        // coroutine while it waits.
        Asked* asked = &a;
        co_await engine::WaitUntil{[asked] { return asked->sizeAnswer.has_value(); }};
        done(*a.sizeAnswer);
    }
    void setMusicChoicePreview(bool on) override { a.previews.push_back(on); }
    int subscribeMusicChoiceReset(std::function<void(int)> handler) override {
        a.resetHandler = std::move(handler);
        // The number has no meaning beyond being handed back: unsubscribing counts only when the
        // window returns this same id.
        return 7;
    }
    void unsubscribeMusicChoiceReset(int id) override {
        if (id == 7) ++a.unsubscribed;
        a.resetHandler = nullptr;
    }
};
struct FakeStore : StoreService {
    Asked& a;
    explicit FakeStore(Asked& asked) : a(asked) {}
    void saveUserValue(const std::string& key, const std::string& value) override { a.saved.emplace_back(key, value); }
};
struct FakeHub : HubService {
    Asked& a;
    explicit FakeHub(Asked& asked) : a(asked) {}
    void changeSceneBackground(int orchardId) override { a.sceneries.push_back(orchardId); }
    void openDownloadSound() override { ++a.dialogs; }
};
struct FakeOrchard : OrchardService {
    Asked& a;
    explicit FakeOrchard(Asked& asked) : a(asked) {}
    void loadPlots(int orchardId) override { a.plots.push_back(orchardId); }
};
struct FakeCloud : CloudService {
    Asked& a;
    explicit FakeCloud(Asked& asked) : a(asked) {}
    // Only the event's name is kept; its parameters are not checked here.
    void logEventCounter(const std::string& name, const std::vector<std::pair<std::string, std::string>>&) override {
        a.counters.push_back(name);
    }
};

// Goes through the notifying setter, as a press would. On a toggle that is already on it asks for
// off, which is how the tests press the current choice.
void tap(engine::ui::Toggle* t) { t->setIsOn(!t->isOn()); }

std::vector<bool> states(const std::vector<engine::ui::Toggle*>& toggles) {
    std::vector<bool> out;
    for (auto* t : toggles) out.push_back(t->isOn());
    return out;
}
// The expected marks of a group with one choice: n toggles with just the given index on. The index
// has to be below n.
std::vector<bool> only(size_t n, size_t on) {
    std::vector<bool> v(n, false);
    v[on] = true;
    return v;
}

class WindowSceneBGTest : public testing_support::EngineTest {
protected:
    Asked asked;
    // Destroying the parent takes root and w with it. A test that does so sets it to null, or
    // TearDown would destroy it a second time.
    engine::Node* parent = nullptr;
    engine::Node* root = nullptr;
    WindowSceneBG* w = nullptr;

    void SetUp() override {
        // The fakes are in place before open() builds a window, so its calls land in the record.
        engine->provide<SoundService>(std::make_unique<FakeSound>(asked));
        engine->provide<StoreService>(std::make_unique<FakeStore>(asked));
        engine->provide<HubService>(std::make_unique<FakeHub>(asked));
        engine->provide<OrchardService>(std::make_unique<FakeOrchard>(asked));
        engine->provide<CloudService>(std::make_unique<FakeCloud>(asked));
        // Each orchard has one digit, found at its own index. Index 3 of the background string is
        // '3', which agrees with sceneBG, and the music digit there is '0'.
        Data_Plot::orchard_id = 3;
        GameManager::orchardSceneBG = "012301230123012";
        GameManager::orchardSceneBGM = "000000000000000";
        GameManager::sceneBG = 3;
        GameManager::sceneBGM = 0;
        // The download request is static, so a handler left by one test could otherwise be called
        // in the next.
        DownloadSoundRequest::OnDownloadResult = nullptr;
        DownloadSoundRequest::downloadMusicPack = false;
    }
    void TearDown() override {
        if (parent) engine::Node::destroyImmediate(parent);
        Data_Plot::orchard_id = -1;
        GameManager::orchardSceneBG = GameManager::orchardSceneBGM = "000000000000000";
        GameManager::sceneBG = GameManager::sceneBGM = -1;
        DownloadSoundRequest::OnDownloadResult = nullptr;
        DownloadSoundRequest::downloadMusicPack = false;
    }
    void open() {
        parent = engine::Node::create("Windows");
        root = WindowSceneBG::build(parent);
        w = root->getComponent<WindowSceneBG>();
        root->setActive(true);
        frames(2);
    }
    // Closing hides the window but does not destroy it, so late answers can be tried on a window
    // that still exists, and it can be opened again.
    void close() {
        w->CloseButton->click();
        root->setActive(false);
    }
    // Track 0 is the built-in one and needs no download; the others come from the pack.
    engine::ui::Toggle* track(int m) { return w->TGs2[static_cast<size_t>(m)]; }
};

TEST_F(WindowSceneBGTest, TheShownBackgroundIsMarkedFromTheStoredDigit) {
    const struct {
        const char* stored;
        size_t on;
    } cases[] = {
        {"012301230123012", 3},  // orchard 3's digit
        {"0120", 0},             // a short string: orchard 3 is there
        {"012", 0},              // too short: the default
        {"012x01230123012", 0},  // a stray character
        {"012901230123012", 0},  // past the four sceneries
    };
    // Each string gets a window of its own, because the marks are taken from it on opening. Only
    // index 3 matters: a missing character, a non-digit or a digit above 3 ends on toggle 0.
    for (const auto& c : cases) {
        GameManager::orchardSceneBG = c.stored;
        open();
        EXPECT_EQ(states(w->TGs), only(4, c.on)) << c.stored;
        engine::Node::destroyImmediate(parent);
        parent = nullptr;
    }
}

TEST_F(WindowSceneBGTest, AnotherBackgroundChangesOnlyThisOrchardsDigitThenTheSceneryAndPlots) {
    open();
    tap(w->TGs[3]);  // the one shown: nothing at all
    // Longer than a real change takes below, so a delayed save or scenery change would have shown
    // up by now.
    runFor(2);
    EXPECT_TRUE(asked.saved.empty());
    EXPECT_EQ(asked.clicks, 0);
    EXPECT_TRUE(asked.sceneries.empty());
    EXPECT_FALSE(w->CoverGO->activeSelf());

    tap(w->TGs[1]);
    EXPECT_EQ(asked.clicks, 1);
    EXPECT_TRUE(w->CoverGO->activeSelf());
    // The cover is up at once but the save waits: nothing after 0.3 seconds, everything after 0.6.
    // The change of scenery therefore happens while the field is hidden.
    runFor(0.3);
    EXPECT_TRUE(asked.saved.empty());  // under the veil first
    runFor(0.3);
    ASSERT_EQ(asked.saved.size(), 1u);
    // Only the character at index 3 differs, '3' having become '1'; the other fourteen orchards
    // keep theirs.
    EXPECT_EQ(asked.saved[0], std::make_pair(std::string("orchardSceneBG"), std::string("012101230123012")));
    EXPECT_EQ(GameManager::orchardSceneBG, "012101230123012");
    EXPECT_EQ(asked.sceneries, std::vector<int>{3});
    EXPECT_EQ(asked.plots, std::vector<int>{3});
    EXPECT_TRUE(w->CoverGO->activeSelf());
    // Two seconds after the tap the veil has faded out and its nodes are inactive, so it no longer
    // covers the window.
    runFor(1.4);
    EXPECT_FALSE(w->CoverGO->activeSelf());
    EXPECT_FLOAT_EQ(w->loadingCG->alpha, 0);
    EXPECT_FALSE(w->loadingCG->node()->activeSelf());
    EXPECT_EQ(states(w->TGs), only(4, 1));
}

TEST_F(WindowSceneBGTest, TheBuiltInTrackOrAPresentPackTrackPlaysAtOnceAndIsCountedOnceAtClose) {
    open();
    EXPECT_EQ(states(w->TGs2), only(10, 0));
    tap(track(0));  // playing already
    frames(3);
    EXPECT_TRUE(asked.saved.empty());
    EXPECT_EQ(asked.sizeAsks, 0);

    asked.sizeAnswer = 0;  // the pack is on the device
    tap(track(4));
    frames(3);
    EXPECT_EQ(asked.dialogs, 0);
    ASSERT_EQ(asked.saved.size(), 1u);
    EXPECT_EQ(asked.saved[0], std::make_pair(std::string("orchardSceneBGM"), std::string("000400000000000")));
    EXPECT_EQ(asked.musicStarts, std::vector<int>{3});
    EXPECT_EQ(asked.previews, std::vector<bool>{true});
    // The fake startMusic only records the call, so the test itself moves sceneBGM to the track
    // that would now be playing. Without this the next tap would be judged against the old track.
    GameManager::sceneBGM = 4;
    tap(track(0));  // back to the built-in one: no size asked
    frames(2);
    // Still the single query made for track 4.
    EXPECT_EQ(asked.sizeAsks, 1);
    EXPECT_EQ(GameManager::orchardSceneBGM, "000000000000000");
    GameManager::sceneBGM = 0;
    tap(track(7));
    frames(3);
    EXPECT_EQ(GameManager::orchardSceneBGM, "000700000000000");

    close();
    // Three choices were made, 4, 0 and then 7, but only the last is counted, and not before the
    // window closes.
    EXPECT_EQ(asked.counters, std::vector<std::string>{"bgm_change_7"});
    // Closing also ends the preview and gives back the subscription, so the sound side holds no
    // handler of a closed window.
    EXPECT_EQ(asked.previews.back(), false);
    EXPECT_EQ(asked.unsubscribed, 1);
}

TEST_F(WindowSceneBGTest, AMissingPackOpensTheDialogAndOnlyItsSuccessStoresTheChoice) {
    const struct {
        int64_t size;
        bool ok;  // the dialog's report: a cancel, a failed download or a wrong digest report false
    } cases[] = {{16'000'000, false}, {-1, false}, {16'000'000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.ok ? " ok" : " failed"));
        // Cleared before open(), since opening subscribes again and writes the new handler into
        // the record. This also empties the last case's size answer.
        asked = {};
        GameManager::orchardSceneBGM = "000000000000000";
        open();
        // A size of -1 takes the same way as a real size: it is not read as a present pack, so the
        // dialog opens.
        asked.sizeAnswer = c.size;
        tap(track(5));
        frames(3);
        EXPECT_EQ(asked.dialogs, 1);
        // The flag asks the dialog for the music pack, and the list of single sound packs stays
        // empty.
        EXPECT_TRUE(DownloadSoundRequest::downloadMusicPack);
        EXPECT_TRUE(DownloadSoundRequest::downloadPacks.empty());
        EXPECT_TRUE(asked.saved.empty());  // nothing before the dialog reports
        // Plays the dialog's part, calling the handler the window left in the request.
        DownloadSoundRequest::ReportResult(c.ok);
        // The handler serves one report and is gone afterwards, whether the download worked or
        // not.
        EXPECT_FALSE(DownloadSoundRequest::OnDownloadResult);
        if (c.ok) {
            EXPECT_EQ(GameManager::orchardSceneBGM, "000500000000000");
            EXPECT_EQ(asked.musicStarts, std::vector<int>{3});
            EXPECT_EQ(states(w->TGs2), only(10, 5));
        } else {
            EXPECT_TRUE(asked.saved.empty());
            EXPECT_TRUE(asked.musicStarts.empty());
            // The tapped toggle was on while the dialog was open, so a failure has to move the
            // mark back to the stored track.
            EXPECT_EQ(states(w->TGs2), only(10, 0));  // back on the stored choice
        }
        engine::Node::destroyImmediate(parent);
        parent = nullptr;
    }
}

TEST_F(WindowSceneBGTest, AnswersThatComeAfterTheWindowClosedAreDropped) {
    // Closed while the size is asked.
    open();
    tap(track(2));
    frames(2);
    ASSERT_EQ(asked.sizeAsks, 1);
    close();
    // The query is answered with the pack present, which would store track 2 if the window were
    // still open. The closed session has to ignore it.
    asked.sizeAnswer = 0;
    frames(3);
    EXPECT_TRUE(asked.saved.empty());
    EXPECT_EQ(asked.dialogs, 0);
    engine::Node::destroyImmediate(parent);
    parent = nullptr;

    // Closed while the dialog downloads, then gone altogether.
    asked.sizeAnswer = 100;
    open();
    tap(track(2));
    frames(3);
    ASSERT_EQ(asked.dialogs, 1);
    close();
    // A successful report after closing must store nothing, and the request must not keep the
    // handler.
    DownloadSoundRequest::ReportResult(true);
    EXPECT_TRUE(asked.saved.empty());
    EXPECT_FALSE(DownloadSoundRequest::OnDownloadResult);

    // Reopened: the earlier opening's handler is not this one's.
    root->setActive(true);
    frames(2);
    tap(track(3));
    frames(3);
    ASSERT_EQ(asked.dialogs, 2);
    // This time the window is destroyed without being closed first. The report that follows must
    // not reach the destroyed component.
    engine::Node::destroyImmediate(parent);
    parent = nullptr;
    DownloadSoundRequest::ReportResult(true);
    EXPECT_TRUE(asked.saved.empty());
    EXPECT_EQ(GameManager::orchardSceneBGM, "000000000000000");
}

TEST_F(WindowSceneBGTest, AChoiceWhileOneIsFetchedIsNotTakenAndAResetReMarksTheToggles) {
    open();
    tap(track(2));
    frames(2);
    // The query for track 2 is unanswered, so this tap starts no second one and the mark returns
    // to track 2. Once the answer comes, track 2 is what gets stored.
    tap(track(6));  // the first is still being asked about
    frames(2);
    EXPECT_EQ(asked.sizeAsks, 1);
    EXPECT_EQ(states(w->TGs2), only(10, 2));  // the track being fetched
    asked.sizeAnswer = 0;
    frames(3);
    EXPECT_EQ(GameManager::orchardSceneBGM, "000200000000000");  // the first choice, as asked

    // The sound manager fell back to the built-in track for this orchard.
    GameManager::orchardSceneBGM = "000000000000000";
    // Calling an empty std::function throws, so the test stops here if the window never
    // subscribed.
    ASSERT_TRUE(asked.resetHandler);
    asked.resetHandler(5);  // another orchard: the toggles stay
    EXPECT_EQ(states(w->TGs2), only(10, 2));
    // Changing the stored string does not move the toggles by itself. The reset for the orchard on
    // screen makes the window read its digit again, now '0'.
    asked.resetHandler(3);
    EXPECT_EQ(states(w->TGs2), only(10, 0));
}

// The real sound manager: with music switched off, a chosen track is heard
// at the preview volume while the window is open and silent once it closes.
class WindowSceneBGSoundTest : public sound_test::SoundTest {
protected:
    SoundManager* sm = nullptr;
    void SetUp() override {
        SoundTest::SetUp();
        // The window reaches the sound manager through the engine's SoundService, so the real
        // facade is provided in place of a fake.
        engine->provide<SoundService>(std::make_unique<SoundFacade>());
        sm = engine::Node::create("SoundManager")->addComponent<SoundManager>();
        frame();
    }
};

TEST_F(WindowSceneBGSoundTest, WithMusicOffTheChoiceIsHeardOnlyWhileTheWindowIsOpen) {
    GameManager::openMusic = false;
    GameManager::volume_music = 0.8f;
    Data_Plot::orchard_id = 2;
    GameManager::sceneBGM = -1;  // nothing loaded yet: the built-in track is a change
    engine::Node* parent = engine::Node::create("Windows");
    engine::Node* root = WindowSceneBG::build(parent);
    auto* w = root->getComponent<WindowSceneBG>();
    root->setActive(true);
    frames(2);
    // Track 1 is marked silently so that toggle 0 is off. Turning it on is then a real change that
    // notifies the window, which setting an already marked toggle would not be.
    w->TGs2[1]->setIsOnWithoutNotify(true);
    w->TGs2[0]->setIsOn(true);
    runFor(1.0);
    // Here the real manager updates sceneBGM, which the tests with the fake have to do by hand.
    EXPECT_EQ(GameManager::sceneBGM, 0);
    EXPECT_TRUE(sm->bgmSound.isPlaying());
    EXPECT_NEAR(sm->bgmSound.volume(), SoundManager::MutedBGMPreviewVolume, 1e-3);
    w->CloseButton->click();
    // No frame runs between the click and this check, so the preview has to stop within the click
    // itself, without a fade.
    EXPECT_EQ(sm->bgmSound.volume(), 0);
    engine::Node::destroyImmediate(parent);
    // Both statics go back to -1, the value for nothing loaded, so later tests do not start with
    // orchard 2.
    Data_Plot::orchard_id = -1;
    GameManager::sceneBGM = -1;
}

TEST(SceneryTerms, EveryShownTextInFourLanguages) {
    // QUILLAMO_ASSETS_DIR has to be set when the tests run, because a std::string cannot be made
    // from the null that getenv returns otherwise.
    const std::string dir = std::string(std::getenv("QUILLAMO_ASSETS_DIR")) + "/terms/";
    ASSERT_TRUE(engine::Localization::loadFile(dir + "orchard_scenery.json"));
    ASSERT_TRUE(engine::Localization::loadFile(dir + "ui.json"));
    std::vector<std::string> terms = {"UI/Window_scenebg", "UI/Close", "OrchardScenery/Heading_Scenery",
                                      "OrchardScenery/Heading_Music"};
    // The loops follow the window's own constants, so a background or track added there needs its
    // term in all four languages before this passes.
    for (int i = 0; i < WindowSceneBG::kBackgrounds; ++i) terms.push_back("OrchardScenery/Scenery_" + std::to_string(i));
    for (int m = 0; m < WindowSceneBG::kTracks; ++m) terms.push_back("OrchardScenery/Music_" + std::to_string(m));
    for (const char* code : {"zh-TW", "zh", "ja", "ko"}) {
        // A set keeps equal texts once, so its size falls below the number of terms as soon as two
        // of them read the same. It starts empty for each language, as the same text in two
        // languages is allowed.
        std::set<std::string> names;
        for (const auto& t : terms) {
            const std::string text = engine::Localization::get(t, code);
            EXPECT_FALSE(text.empty()) << t << " " << code;
            names.insert(text);
        }
        EXPECT_EQ(names.size(), terms.size()) << code << ": two choices read alike";
    }
}

}  // namespace
