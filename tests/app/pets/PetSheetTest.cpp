// The turtle's sheet on a real store: what it shows for a turtle's energy
// and kind, feeding, the game button, stepping through the turtles with the
// camera, and closing on a tap beside it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Plot.h"
#include "app/pets/PetFeeding.h"
#include "app/pets/PetPathScript.h"
#include "app/pets/PetsFacade.h"
#include "app/pets/TurtleManager.h"
#include "app/pets/TurtleActivity.h"
#include "app/pets/TurtleBottomModalScript.h"
#include "app/ui/HubService.h"
#include "app/core/ObjectInSceenInfo.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/app/pets/FakeWalker.h"
#include "tests/app/store/StoreFixture.h"
#include "tests/support/AppTestFolder.h"

using pets_test::FakeWalker;
using Sheet = TurtleBottomModalScript;
using State = PetFeeding::State;

namespace {

// Stands in for the hub and keeps a record of what the sheet asked of it, so a test can check the
// requests without any real windows.
struct Hub : HubService {
    std::vector<std::string> opened;
    int blocks = 0, closes = 0, celebrations = 0;
    std::vector<std::string> banners;
    void openActivity(const std::string& key) override { opened.push_back(key); }
    // Counts instead of keeping a flag: two calls with true need two with false before blocked()
    // turns false again.
    void block(bool on) override { blocks += on ? 1 : -1; }
    bool blocked() const override { return blocks > 0; }
    // Runs `then` within the same call, so whatever the caller chained to the closing has happened
    // by the time this returns. An empty function is accepted.
    void closeBottomSheet(std::function<void()> then) override {
        ++closes;
        if (then) then();
    }
    void playCelebration() override { ++celebrations; }
    void showBulletScreen(const std::string& text) override { banners.push_back(text); }
};

// The store tests' orchard with the camera, fruit and re-timing calls recorded on top. Its
// inherited constructor takes the fixture's `hooks`.
struct Orchard : store_test::StoreOrchard {
    std::vector<float> cameraTo;
    std::vector<int> fruitShown;
    int gods = 0;
    int godsAtFirstFeed = -1;
    using StoreOrchard::StoreOrchard;
    // Moves nothing: it notes the target column and hands back the requested seconds as the length
    // of the glide, so the sheet still waits its full time.
    float moveCameraToCellX(float x, float seconds) override {
        cameraTo.push_back(x);
        return seconds;
    }
    void showFruitChange(int delta) override { fruitShown.push_back(delta); }
    void godUpdateAllShowTime() override { ++gods; }
};

// Puts one sheet on a canvas over a test database, with orchard 2 current. Tests use either
// FakeWalker turtles, which count the calls they get, or real ones loaded by a TurtleManager
// through walking().
class PetSheetTest : public store_test::StoreTest {
protected:
    // Borrowed, like `orchard` below: the engine owns both once they are provided.
    Hub* hub = nullptr;
    Orchard* orchard = nullptr;
    std::shared_ptr<TurtleManager> pets;
    // A deque, because turtle() hands out references and the sheet keeps one to the turtle it
    // shows. emplace_back on a deque leaves earlier elements where they are, while a vector could
    // move them.
    std::deque<FakeWalker> owned;
    engine::Node* canvas = nullptr;
    Sheet* sheet = nullptr;

    // The base set-up comes first because it supplies the engine, hooks and clock used here. The
    // services, database, fruit and texts are then in place before the sheet is created.
    void SetUp() override {
        StoreTest::SetUp();
        auto h = std::make_unique<Hub>();
        // The plain pointer has to be taken before the move on the next line, which leaves `h`
        // empty.
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        auto o = std::make_unique<Orchard>(hooks);
        orchard = o.get();
        engine->provide<OrchardService>(std::move(o));
        engine->provide<PetsService>(std::make_unique<PetsFacade>());
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
        DBManager::SetFruit(2, 100);
        for (const char* f : {"object_in_scene.json", "ui.json", "pets_sheet.json"})
            engine::Localization::loadFile(testing_support::packagedAssets() + "/terms/" + f);
        engine::Localization::setCurrentLanguage("zh-TW");
        canvas = engine::ui::UiFactory::canvas("Orchard", 10)->node();
        sheet = Sheet::create(canvas);
    }
    void TearDown() override {
        // The sheet goes first, while the walkers it may still refer to exist; `owned` is a member
        // and outlives TearDown. The manager is uninstalled before the fixture drops its own share
        // of it.
        engine::Node::destroyImmediate(canvas);
        PetManager::install(nullptr);
        pets.reset();
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    // A turtle of the orchard with its stored row, walking at column `x`.
    FakeWalker& turtle(int petId, int satiety, float x = 3, int64_t played = 0) {
        Data_Pet p(200 + petId, satiety, now(), 0, played, "", 0);
        p.Save();
        FakeWalker& w = owned.emplace_back(p);
        w.x = x;
        return w;
    }
    // The orchard's own turtles, walking: rows of `kinds` loaded by the manager the sheet asks.
    TurtleManager& walking(std::initializer_list<int> kinds, int satiety = 24) {
        for (int k : kinds) Data_Pet(200 + k, satiety, now(), 0, 0, "", 0).Save();
        pets = std::make_shared<TurtleManager>();
        PetManager::install(pets);
        pets->Initialize(2);
        return *pets;
    }
    // Steps whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame, so 0.4
    // s is 24 frames even if the product lands just under 24.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    // Asks for the whole chain of parents, so a button that is itself active still counts as
    // hidden once the sheet is closed.
    static bool shown(engine::Node* n) { return n->activeInHierarchy(); }
    // Reads the database again instead of the walker's own data, which shows whether a meal was
    // really saved. Gives -1 when orchard 2 has no such row.
    int storedSatiety(int dbId) {
        std::vector<Data_Pet> rows;
        DataBaseScript::SelectPetDataRecord(2, rows);
        for (const Data_Pet& r : rows)
            if (r.db_id == dbId) return r.satiety_val;
        return -1;
    }
    static std::string label(engine::Node* n) { return n->getComponentInChildren<engine::ui::Label>(true)->text; }
};

TEST_F(PetSheetTest, FeedingTakesAtMostFivePointsATapAndOneFruitAPoint) {
    FakeWalker& w = turtle(Data_Pet::Pet_RPS, 12);
    sheet->Open(w);
    EXPECT_TRUE(shown(sheet->node()));
    EXPECT_FALSE(w.playing);  // paused while its sheet shows
    // Each meal is the smaller of 5 and the room left up to 24: energy goes 12, 17, 22, 24 and
    // fruit 100, 95, 90, 88.
    const int taps[] = {5, 5, 2};
    int fruit = 100;
    for (int fed : taps) {
        // The offer is read before the tap, since Feed() works out the next one. A wrong offer
        // ends the test here, as the sums after it would mean nothing.
        ASSERT_EQ(sheet->feed_num, fed);
        EXPECT_TRUE(shown(sheet->FeedButtonGO));
        EXPECT_EQ(sheet->FeedText->text, "X " + std::to_string(fed));
        sheet->Feed();
        fruit -= fed;
        EXPECT_EQ(DBManager::GetFruit(2), fruit);
        EXPECT_EQ(storedSatiety(w.pet.db_id), w.pet.satiety_val);
    }
    EXPECT_EQ(w.pet.satiety_val, 24);
    EXPECT_EQ(w.eats, 3);
    EXPECT_EQ(orchard->fruitShown, (std::vector<int>{-5, -5, -2}));
    // Full: the grey button, and a tap that comes anyway feeds nothing.
    EXPECT_EQ(sheet->feed_state, State::Full);
    EXPECT_TRUE(shown(sheet->FeedGreyButtonGO));
    EXPECT_FALSE(shown(sheet->FeedButtonGO));
    sheet->Feed();
    EXPECT_EQ(DBManager::GetFruit(2), fruit);
    EXPECT_EQ(w.eats, 3);
    // The glow comes some frames after the meal that filled the turtle, so time has to pass before
    // it is counted. One refresh for three meals shows that only the last one caused it.
    run(0.4);
    EXPECT_EQ(w.refreshes, 1);  // its "full" glow
}

TEST_F(PetSheetTest, TooLittleFruitShowsTheNotEnoughButtonAndFeedsNothing) {
    struct Case {
        int fruit;
        State state;
    };
    // At 21 the turtle has room for 24 - 21 = 3 points. With 2 fruit the offer stays at 3 and is
    // Short, not cut down to 2; exactly 3 fruit is enough.
    for (const Case& c : {Case{2, State::Short}, Case{3, State::Ready}}) {
        DBManager::SetFruit(2, c.fruit);
        Data_Pet pet(203, 21, now(), 0, 0, "", 0);
        const PetFeeding::Offer o = PetFeeding::Offered(pet, c.fruit);
        EXPECT_EQ(o.feed_num, 3) << c.fruit;
        EXPECT_EQ(o.state, c.state) << c.fruit;
    }
    DBManager::SetFruit(2, 2);
    FakeWalker& w = turtle(Data_Pet::Pet_RPS, 21);
    sheet->Open(w);
    EXPECT_TRUE(shown(sheet->FeedGreyNotEnoughGO));
    EXPECT_FALSE(shown(sheet->FeedButtonGO));
    EXPECT_FALSE(shown(sheet->FeedGreyButtonGO));
    sheet->Feed();
    // Calls the feeding code directly as well, so the refusal is shown to hold there and not just
    // in the sheet's button handling.
    EXPECT_EQ(PetFeeding::Feed(w.pet), 0);
    EXPECT_EQ(DBManager::GetFruit(2), 2);
    EXPECT_EQ(storedSatiety(w.pet.db_id), 21);
    EXPECT_EQ(w.eats, 0);
}

TEST_F(PetSheetTest, AMealTheStoreRefusesLeavesTheTurtleAsHungryAsBefore) {
    FakeWalker& w = turtle(Data_Pet::Pet_RPS, 12);
    const int64_t drop = w.pet.reduce_timestamp;
    // Moves the clock on, so that a meal which wrongly restamped the turtle would leave a
    // different time. Without this the timestamp check below would pass either way.
    clock->advance(600);
    // Set up only after turtle() has saved its row, since the trigger refuses each later insert
    // into the table. The refused meal must undo energy, timestamp and payment together.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON PetDataRecord BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(PetFeeding::Feed(w.pet), 0);
    EXPECT_EQ(w.pet.satiety_val, 12);
    EXPECT_EQ(w.pet.reduce_timestamp, drop);  // its hour runs on as it was
    EXPECT_EQ(DBManager::GetFruit(2), 100);
    EXPECT_EQ(storedSatiety(w.pet.db_id), 12);
}

TEST_F(PetSheetTest, WhatTheSheetShowsByKindAndEnergy) {
    struct Case {
        const char* what;
        int pet, satiety;
        int64_t played;
        // Pointers to members, so the table can be written before a sheet is opened and each row
        // names the node it expects.
        engine::Node* Sheet::*button;  // the one button beside feeding
        engine::Node* Sheet::*mark;    // its done mark, or none
        bool status;
    };
    const int64_t today = now() - 60;
    const Case cases[] = {
        {"full active turtle", Data_Pet::Pet_RPS, 24, 0, &Sheet::ActivityButton, nullptr, false},
        {"full, played today", Data_Pet::Pet_Idiom, 24, today, &Sheet::ActivityButton, &Sheet::ActivityButtonDoneMark, false},
        {"hungry active turtle", Data_Pet::Pet_Part, 10, 0, &Sheet::ActivityButton_Grey, nullptr, false},
        {"hungry, played today", Data_Pet::Pet_Spelling, 10, today, &Sheet::ActivityButton_Grey,
         &Sheet::ActivityButtonDoneMark_Grey, false},
        {"working farmer", Data_Pet::Pet_Land, 5, 0, &Sheet::InfoButtonGO, nullptr, true},
        {"sleeping farmer", Data_Pet::Pet_Land, 0, 0, &Sheet::InfoButtonGO, nullptr, true},
        {"graduate awake", Data_Pet::Pet_Graduate, 3, 0, &Sheet::CelebrateButtonGO, nullptr, true},
        {"graduate asleep", Data_Pet::Pet_Graduate, 0, 0, &Sheet::CelebrateButton_Grey, nullptr, true},
    };
    for (const Case& c : cases) {
        FakeWalker& w = turtle(c.pet, c.satiety, 3, c.played);
        sheet->Open(w);
        engine::Node* all[] = {sheet->ActivityButton, sheet->ActivityButton_Grey, sheet->InfoButtonGO,
                               sheet->CelebrateButtonGO, sheet->CelebrateButton_Grey};
        // Checks all five buttons, not just the expected one, so two showing at once fails too.
        for (engine::Node* b : all) EXPECT_EQ(shown(b), b == sheet->*c.button) << c.what << " " << b->name();
        // `c.mark` is tested first because a null member pointer must not be applied to the sheet.
        // Rows without a mark thus expect both marks hidden.
        for (engine::Node* m : {sheet->ActivityButtonDoneMark, sheet->ActivityButtonDoneMark_Grey})
            EXPECT_EQ(shown(m), c.mark && m == sheet->*c.mark) << c.what;
        EXPECT_EQ(shown(sheet->StatusText->node()), c.status) << c.what;
        // The bar's width is the share of 24: energy 10 gives 10/24, about 0.42 of kBarWidth.
        EXPECT_FLOAT_EQ(sheet->FullRTrans->sizeDelta.x, c.satiety / 24.0f * Sheet::kBarWidth) << c.what;
        EXPECT_EQ(shown(sheet->FullImage->node()), c.satiety > 0) << c.what;
        // A passive kind lights its bar at any energy above 0, the others only at a full 24. So
        // the farmer is lit at 5 while the hungry active turtle at 10 is gray.
        const bool lit = Data_Pet::CheckIsPassive(c.pet) ? c.satiety > 0 : c.satiety == 24;
        // Compares the red channel alone, which tells the two colours apart only while they differ
        // in red. The status text below is compared by blue in the same way.
        EXPECT_EQ(sheet->FullImage->color.r, (lit ? sheet->full_normal_color : sheet->full_gray_color).r) << c.what;
        if (c.status) {
            EXPECT_EQ(sheet->StatusText->color.b, (c.satiety ? sheet->text_working_color : sheet->text_sleeping_color).b)
                << c.what;
        }
        EXPECT_EQ(sheet->BarText->text, "能量：" + std::to_string(c.satiety) + "/24") << c.what;
        EXPECT_EQ(sheet->NameText->text, ObjectInSceenInfo::GetTurtleText(c.pet)) << c.what;
    }
}

TEST_F(PetSheetTest, FeedingTheTimeAndGodTurtles) {
    FakeWalker& time = turtle(Data_Pet::Pet_Time, 0);
    sheet->Open(time);
    // Taken after opening, so that only the meal can account for the one extra speed-up.
    const int before = hooks->speedUps;
    sheet->Feed();
    EXPECT_EQ(hooks->speedUps, before + 1);  // its fruit waits halve at once
    FakeWalker& god = turtle(Data_Pet::Pet_God, 0);
    sheet->Open(god);
    sheet->Feed();
    EXPECT_EQ(orchard->gods, 1);  // asleep: the shown fruit is re-timed first
    // The first meal raised the turtle from 0 to 5, so this one finds it awake and the count must
    // stay at 1.
    sheet->Feed();
    EXPECT_EQ(orchard->gods, 1);  // awake now: no more
}

TEST_F(PetSheetTest, NextAndPreviousGlideTheCameraAndWrap) {
    FakeWalker& alone = turtle(Data_Pet::Pet_RPS, 24);
    sheet->Open(alone);
    // This walker was made by the fixture and belongs to no manager, so there is nothing to step
    // to.
    EXPECT_FALSE(shown(sheet->NextButton));  // no turtles walking beside it: no arrows
    sheet->CheckAndCloseBottomModal();

    // Shown in the order 3, 0, 5 (rock-paper-scissors, idiom, farmer); hungry, so
    // they rest where they are put.
    TurtleManager& m = walking({Data_Pet::Pet_Land, Data_Pet::Pet_Idiom, Data_Pet::Pet_RPS}, 0);
    ASSERT_EQ(m.walkerCount(), 3u);
    PetPathScript* rps = m.walker(0);
    PetPathScript* idiom = m.walker(1);
    PetPathScript* land = m.walker(2);
    // The outer two columns lie beyond the camera's limits on purpose: -5 is held to -2.5 and 19
    // to 16.5, while 8 is used as it is.
    rps->SetInitPos({-5, -1});
    idiom->SetInitPos({8, -2});
    land->SetInitPos({19, -3});
    run(0.1);
    sheet->Open(*idiom);
    EXPECT_TRUE(shown(sheet->NextButton));
    EXPECT_TRUE(shown(sheet->PrevButton));
    EXPECT_TRUE(idiom->paused());

    struct Step {
        bool next;
        PetPathScript* to;
        float camera;  // the target's column within -2.5..16.5
    };
    // From idiom, the middle one, next goes to land, then wraps to rps; previous wraps back to
    // land, then returns to idiom. Both ends are crossed once.
    const Step steps[] = {{true, land, 16.5f}, {true, rps, -2.5f}, {false, land, 16.5f}, {false, idiom, 8}};
    PetPathScript* at = idiom;
    for (const Step& st : steps) {
        sheet->NextOrPrevPet(st.next);
        // Input stays blocked for the whole glide, so a second tap can't start another step
        // halfway.
        EXPECT_TRUE(hub->blocked());
        EXPECT_FLOAT_EQ(orchard->cameraTo.back(), st.camera);
        // The switch must fall between 0.2 s and 0.4 s: the old turtle is still the sheet's at the
        // first check and the new one at the second.
        run(0.2);
        EXPECT_EQ(sheet->petPathScript_ref.get(), at);  // still gliding
        run(0.2);
        EXPECT_FALSE(hub->blocked());
        EXPECT_EQ(sheet->petPathScript_ref.get(), st.to);
        EXPECT_TRUE(st.to->paused());
        EXPECT_FALSE(at->paused());  // the one left walks on
        at = st.to;
    }
}

TEST_F(PetSheetTest, OpeningAnotherTurtleResumesTheFirstWithItsAnimation) {
    FakeWalker& a = turtle(Data_Pet::Pet_RPS, 12);
    FakeWalker& b = turtle(Data_Pet::Pet_Idiom, 12);
    sheet->Open(a);
    EXPECT_FALSE(a.playing);
    // Opened without closing first, so the sheet itself has to let go of `a`. A turtle left paused
    // here would never be resumed, as closing only concerns the current one.
    sheet->Open(b);
    EXPECT_TRUE(a.playing);
    EXPECT_EQ(a.prevAnims, 1);
    EXPECT_FALSE(b.playing);
    sheet->CheckAndCloseBottomModal();
    EXPECT_TRUE(b.playing);
    EXPECT_EQ(b.prevAnims, 1);
}

TEST_F(PetSheetTest, TheActivityButtonOpensAFullTurtlesGameAndClosesTheSheet) {
    FakeWalker& hungry = turtle(Data_Pet::Pet_RPS, 20);
    sheet->Open(hungry);
    sheet->DoActivity();  // the grey button's place: nothing opens
    // The game opens a moment after the tap, so time must pass before an empty list proves that
    // nothing opened.
    run(0.3);
    EXPECT_TRUE(hub->opened.empty());
    EXPECT_TRUE(shown(sheet->node()));

    FakeWalker& full = turtle(Data_Pet::Pet_RPS, 24);
    sheet->Open(full);
    sheet->DoActivity();
    EXPECT_FALSE(shown(sheet->node()));
    EXPECT_EQ(full.starts, 1);
    // Closing normally resumes the turtle; here the game takes it over, and pendingWalker() below
    // must give back this same walker.
    EXPECT_FALSE(full.playing);  // kept paused for its game, though the sheet closed
    run(0.3);
    EXPECT_EQ(hub->opened, std::vector<std::string>{"rps"});
    EXPECT_EQ(TurtleActivity::pendingWalker(), &full);
}

TEST_F(PetSheetTest, TheGraduatesPartyMakesEveryTurtleCelebrate) {
    TurtleManager& m = walking({Data_Pet::Pet_RPS, Data_Pet::Pet_Graduate});
    run(0.1);
    PetPathScript* graduate = m.walker(1);
    // The walker's place depends on the manager's ordering, so the kind is confirmed before the
    // test relies on it.
    ASSERT_EQ(graduate->pet_data_ref().pet_id, Data_Pet::Pet_Graduate);
    sheet->Open(*graduate);
    ASSERT_TRUE(shown(sheet->CelebrateButtonGO));
    sheet->DoCelebrate();
    EXPECT_FALSE(shown(sheet->node()));
    EXPECT_EQ(hub->celebrations, 1);
    EXPECT_EQ(hub->banners, std::vector<std::string>{"畢業快樂！"});
    // Includes the graduate itself.
    for (std::size_t i = 0; i < m.walkerCount(); ++i) EXPECT_TRUE(m.walker(i)->isShowEffect()) << i;
}

TEST_F(PetSheetTest, ATapOrDragBesideTheSheetClosesIt) {
    auto& input = engine->service<engine::Input>();
    struct Case {
        const char* what;
        engine::Vec2 down, up;
        bool closes;
    };
    // The sheet covers the canvas's lowest 720 units; these presses are above it.
    const Case cases[] = {
        {"still tap beside it", {300, 1500}, {300, 1500}, true},
        {"drag beside it", {300, 1500}, {360, 1500}, true},
        {"tap on the sheet", {300, 100}, {300, 100}, false},
    };
    for (const Case& c : cases) {
        FakeWalker& w = turtle(Data_Pet::Pet_RPS, 12);
        sheet->Open(w);
        // Frames run after opening and between the pointer events, so that each is handled in a
        // frame of its own, as with a real finger.
        run(0.1);
        input.pushPointer(engine::PointerPhase::Down, c.down);
        run(0.2);
        input.pushPointer(engine::PointerPhase::Move, c.up);
        run(0.2);
        input.pushPointer(engine::PointerPhase::Up, c.up);
        run(0.1);
        EXPECT_EQ(!shown(sheet->node()), c.closes) << c.what;
        // The turtle walks again exactly when the sheet has closed; a tap on the sheet leaves it
        // paused.
        EXPECT_EQ(w.playing, c.closes) << c.what;
        // The tap on the sheet leaves it open, so each round ends by closing it.
        sheet->CheckAndCloseBottomModal();
    }
}

}  // namespace
