// The frame of the turtles' games, played through the rock-paper-scissors
// window on a real store: launching, the reward gate, the treasure and the
// walker's return.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/pets/ActivityReward.h"
#include "app/pets/ActivityTurtle.h"
#include "app/pets/TreasureScript.h"
#include "app/pets/Turtle_Activity_RPS.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/app/pets/FakeWalker.h"
#include "tests/app/store/StoreFixture.h"

using pets_test::ComponentWalker;
using pets_test::FakeWalker;
using RPS = Turtle_Activity_RPS;

namespace {

// Keeps every key in call order, so a test can tell a window that was asked for from one that
// never was.
struct Hub : HubService {
    std::vector<std::string> opened;
    std::vector<bool> values;
    void openActivity(const std::string& key) override { opened.push_back(key); }
    void showValues(bool shown) override { values.push_back(shown); }
};

// Gives each test an emptied preference store, a freshly opened database, orchard 2 holding 100
// fruit, and a canvas to build windows on. The usual path is record, walker, open, then Pick on
// the game, after which the test compares the walker's log with what the database holds.
class ActivityFrameTest : public store_test::StoreTest {
protected:
    Hub* hub = nullptr;
    engine::Node* canvas = nullptr;
    // Walkers outlive the windows, which are torn down with the canvas.
    std::deque<FakeWalker> walkers;
    // Adding to the end of a deque leaves references to earlier elements valid. A vector could
    // move its walkers as it grows, and a window would be left holding a stale address.
    FakeWalker& walker(Data_Pet p) { return walkers.emplace_back(std::move(p)); }

    void SetUp() override {
        StoreTest::SetUp();
        auto h = std::make_unique<Hub>();
        // The raw pointer is taken before ownership moves to the engine; afterwards h is empty,
        // and hub stays usable only while the engine holds the service.
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
        DBManager::SetFruit(2, 100);
        canvas = engine::ui::UiFactory::canvas("Activities", 20)->node();
    }
    void TearDown() override {
        // The canvas goes first because destroying an open window still hands its walker back, and
        // that should happen while the orchard, the database and the engine are in place.
        engine::Node::destroyImmediate(canvas);
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    // The species number is the orchard times 100 plus the pet, so pet 3 of orchard 2 is 203.
    // Saving gives the row that storedStamp later looks up by db_id; played becomes its
    // play_timestamp, where 0 means no reward taken yet.
    static Data_Pet record(int petId, int64_t played = 0) {
        Data_Pet p(200 + petId, 24, 0, 0, played, "", 0);
        p.Save();
        return p;
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number
        // does not lose one: 0.3 seconds is 18 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    // The window as the sheet opens it for `walker`, shown and ready for a gesture.
    RPS* open(PetWalker& w) {
        // Launch only leaves the walker pending and asks the hub for the window after a delay. The
        // window must therefore be built after that wait, and becomes the walker's holder once it
        // is active and has run.
        EXPECT_TRUE(TurtleActivity::Launch(w));
        run(0.3);
        EXPECT_EQ(hub->opened.back(), RPS::kKey);
        engine::Node* root = RPS::build(canvas);
        root->setActive(true);
        run(0.6);
        return root->getComponent<RPS>();
    }
    // The turtle's next move, through the seeded random source.
    static void turtlePlays(bool rock) {
        // Tries seeds 1, 2, 3 and so on until the first draw gives the wanted move. Call this
        // right before Pick, since another draw from the same source in between would use up the
        // prepared value.
        for (uint64_t s = 1;; ++s) {
            engine::Random::seed(s);
            if (ObjectInSceenInfo::RandomBoolean() == rock) {
                // The trial draw has already advanced the generator, so the same seed is set again
                // to make the game's draw repeat it.
                engine::Random::seed(s);
                return;
            }
        }
    }
    static bool shown(engine::Node* n) { return n && n->activeInHierarchy(); }
    static bool shown(engine::ui::Button* b) { return b && shown(b->node()); }
    int64_t storedStamp(int dbId) {
        // Reads the rows back from the database instead of trusting the walker's copy. The result
        // -1 means no such row, which differs from 0, a saved turtle that has not been paid.
        std::vector<Data_Pet> rows;
        DataBaseScript::SelectPetDataRecord(2, rows);
        for (const Data_Pet& r : rows)
            if (r.db_id == dbId) return r.play_timestamp;
        return -1;
    }
};

// The turtle plays only rock or paper, so the table has six rows: scissors can never tie, rock can
// never win and paper can never lose.
TEST(RpsRules, EveryGestureAgainstBothTurtleMoves) {
    struct Case {
        int learner;
        bool rock;
        RPS::Outcome outcome;
    };
    const Case cases[] = {
        {RPS::Scissors, true, RPS::Outcome::Loss}, {RPS::Scissors, false, RPS::Outcome::Win},
        {RPS::Rock, true, RPS::Outcome::Tie},      {RPS::Rock, false, RPS::Outcome::Loss},
        {RPS::Paper, true, RPS::Outcome::Win},     {RPS::Paper, false, RPS::Outcome::Tie},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RPS::Judge(c.learner, c.rock), c.outcome) << c.learner << (c.rock ? " vs rock" : " vs paper");
}

// Pets 5, 7 and 10 have no game: Launch must return false, leave the walker unstarted and pending
// empty, and ask the hub for nothing.
TEST_F(ActivityFrameTest, LaunchOpensTheGameOfItsKindAfterTheSheetSlidesAway) {
    struct Case {
        int pet;
        const char* key;
    };
    const Case cases[] = {{0, "idiom_slang"}, {4, "idiom_slang"}, {11, "idiom_slang"}, {1, "spelling"},
                          {2, "part"},        {3, "rps"},         {5, ""},            {7, ""},
                          {10, ""}};
    for (const Case& c : cases) {
        hub->opened.clear();
        FakeWalker& w = walker(Data_Pet(200 + c.pet, 24, 0, 0, 0, "", 0));
        const bool active = *c.key != 0;
        EXPECT_EQ(TurtleActivity::Launch(w), active) << c.pet;
        EXPECT_EQ(w.starts, active ? 1 : 0) << c.pet;
        // After 12 frames nothing may have opened; 6 more, 18 in all, must be enough. Together the
        // two checks bracket the delay between 0.2 and 0.3 seconds.
        run(0.2);
        EXPECT_TRUE(hub->opened.empty()) << c.pet;
        run(0.1);
        EXPECT_EQ(hub->opened, active ? std::vector<std::string>{c.key} : std::vector<std::string>{}) << c.pet;
        EXPECT_EQ(TurtleActivity::pendingWalker(), active ? &w : nullptr) << c.pet;
        // The window takes the walker when it starts.
        if (active) {
            // The rock-paper-scissors window serves for every kind here, because only the handover
            // of the pending walker is being checked.
            engine::Node* root = RPS::build(canvas);
            root->setActive(true);
            run(0.1);
            EXPECT_EQ(root->getComponent<RPS>()->petPathScript_ref.get(), &w);
            EXPECT_EQ(TurtleActivity::pendingWalker(), nullptr);
            engine::Node::destroyImmediate(root);
        }
    }
}

// One window is played through loss, tie and win, so state left over from an earlier round would
// show up in the next one.
TEST_F(ActivityFrameTest, TiesAndLossesPlayAgainUntilAWinPaysTheTreasureAtThePick) {
    FakeWalker& w = walker(record(Data_Pet::Pet_RPS));
    RPS* g = open(w);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(shown(g->ExplainGO));
    for (auto* b : g->Buttons) EXPECT_TRUE(b->interactable);

    // A loss, then a tie: another try each time, the backdrop pulses the again button.
    turtlePlays(true);
    g->Pick(RPS::Scissors);
    EXPECT_EQ(g->last, RPS::Outcome::Loss);
    EXPECT_TRUE(shown(g->WrongGO));
    EXPECT_TRUE(shown(g->AgainButton));
    EXPECT_FALSE(shown(g->CloseButton_Fail));  // no way out but another try
    EXPECT_FALSE(g->halfWindowScript->can_BG_close);
    EXPECT_EQ(g->turtle->eyes(), "sad");
    for (auto* b : g->Buttons) EXPECT_FALSE(b->interactable);
    g->Pick(RPS::Paper);  // the gestures wait for the next round
    EXPECT_EQ(g->rounds, 1);
    g->Again();
    // The backdrop is released by Again itself, before any frame runs, while the result panel is
    // checked only after the wait.
    EXPECT_TRUE(g->halfWindowScript->can_BG_close);
    run(0.6);
    EXPECT_FALSE(shown(g->WrongGO));
    EXPECT_EQ(g->turtle->eyes(), "smile");
    turtlePlays(false);
    g->Pick(RPS::Paper);
    EXPECT_EQ(g->last, RPS::Outcome::Tie);
    EXPECT_TRUE(shown(g->TieGO));
    EXPECT_FALSE(g->is_win);
    g->Again();
    run(0.6);

    // The win: the reward is offered and the backdrop cannot close the window.
    turtlePlays(true);
    g->Pick(RPS::Paper);
    EXPECT_EQ(g->last, RPS::Outcome::Win);
    EXPECT_TRUE(g->is_win);
    EXPECT_TRUE(shown(g->GetRewardButton));
    EXPECT_FALSE(shown(g->CloseButton_Success));
    EXPECT_FALSE(g->halfWindowScript->can_BG_close);

    // Get reward stores nothing yet; the treasure comes behind the flash.
    g->GetReward();
    EXPECT_EQ(storedStamp(w.pet.db_id), 0);
    EXPECT_EQ(DBManager::GetFruit(2), 100);
    run(1);
    ASSERT_NE(g->treasure, nullptr);
    EXPECT_TRUE(shown(g->RewardGO));
    EXPECT_FALSE(shown(g->GAME));
    EXPECT_FALSE(shown(g->GetRewardButton));
    EXPECT_FALSE(shown(g->CloseButton_Success));  // only after the pick

    TreasureScript* t = g->treasure;
    // The amounts are shuffled over the boxes, so the expected sum is read from the box about to
    // be picked.
    const int amount = t->reward_nums[1];
    t->Pick(1);
    // If this second pick counted, the fruit would also include the amount of box 0 and the sum
    // below would fail.
    t->Pick(0);  // one box a treasure
    EXPECT_EQ(DBManager::GetFruit(2), 100 + amount);
    EXPECT_EQ(storedStamp(w.pet.db_id), now());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown(t->AmountGOs[i])) << i;
        EXPECT_FALSE(t->Buttons[i]->interactable) << i;
        // The picked box takes the first colour and the other two take the second; comparing the
        // red channel is enough to tell them apart.
        EXPECT_EQ(t->NumImages[i]->color.r, t->colors[i == 1 ? 0 : 1].r) << i;
    }
    run(1.5);
    EXPECT_TRUE(shown(g->CloseButton_Success));

    // Closing gives the walker back, with its win.
    g->CloseButton_Success->onClick.invoke();
    run(1);
    EXPECT_EQ(w.ends, std::vector<bool>{true});
    EXPECT_TRUE(w.playing);
}

TEST_F(ActivityFrameTest, ASecondWinThatDayOffersOnlyTheCloseButton) {
    // A stamp one minute old stands for a reward already taken, provided the fixture's clock is
    // not within a minute after local midnight.
    FakeWalker& w = walker(record(Data_Pet::Pet_RPS, now() - 60));
    RPS* g = open(w);
    turtlePlays(true);
    g->Pick(RPS::Paper);
    EXPECT_TRUE(g->is_win);
    EXPECT_FALSE(shown(g->GetRewardButton));
    EXPECT_TRUE(shown(g->CloseButton_Success));
    EXPECT_TRUE(g->halfWindowScript->can_BG_close);
}

TEST_F(ActivityFrameTest, LeavingBeforeThePickKeepsTheDaysReward) {
    FakeWalker& w = walker(record(Data_Pet::Pet_RPS));
    RPS* g = open(w);
    turtlePlays(false);
    g->Pick(RPS::Scissors);
    g->GetReward();
    run(1);
    // Destroying the window mid-treasure still reports the win to the walker, but payment and
    // stamp belong to the pick, so the reward can be won again the same day.
    engine::Node::destroyImmediate(g->node());
    EXPECT_EQ(DBManager::GetFruit(2), 100);
    EXPECT_EQ(storedStamp(w.pet.db_id), 0);
    EXPECT_TRUE(ActivityReward::Offered(w.pet));
    EXPECT_EQ(w.ends, std::vector<bool>{true});
}

TEST_F(ActivityFrameTest, AWalkerGoneWhileItsGameShowsIsLeftAlone) {
    // This walker must live on a node of its own, outside the canvas, so that it can be destroyed
    // while the window stays open. The deque's walkers last until the fixture ends.
    engine::Node* holder = engine::Node::create("Walker");
    auto* w = holder->addComponent<ComponentWalker>();
    w->pet = record(Data_Pet::Pet_RPS);
    RPS* g = open(*w);
    turtlePlays(false);
    g->Pick(RPS::Scissors);
    g->GetReward();
    run(1);
    // From here on w points to a destroyed component and must not be used; the window has to
    // notice the loss through its own reference.
    engine::Node::destroyImmediate(holder);
    // Nothing to pay the treasure to: the box stays closed, the window may close.
    g->treasure->Pick(0);
    EXPECT_EQ(DBManager::GetFruit(2), 100);
    EXPECT_TRUE(shown(g->CloseButton_Success));
    // Tearing down the window here also runs the walker's return when there is no walker left to
    // receive it.
    engine::Node::destroyImmediate(g->node());
}

}  // namespace
