// The turtles' walker on a manual clock: its 0.5 s tick walking it from cell
// to cell, the hungry rest, hold against tap, the drop with its landing, a
// hidden turtle, a paused walker's reserved cells, the effects and the cells
// kept for the next run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/pets/PetCellMemory.h"
#include "app/pets/PetPathScript.h"
#include "app/pets/PetSheetLink.h"
#include "app/pets/PetsFacade.h"
#include "app/pets/TurtleManager.h"
#include "app/sound/SoundService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/store/StoreFixture.h"

using store_test::StoreTest;

namespace {

struct Played {
    std::string key;
    float volume, pitch;
    double at;
};

struct RecordingSound : SoundService {
    std::vector<Played>* log;
    engine::Engine* e;
    RecordingSound(std::vector<Played>* l, engine::Engine* en) : log(l), e(en) {}
    void playEffect(const std::string& key, float volume, float pitch) override {
        log->push_back({key, volume, pitch, e->time().time});
    }
};

// The sheet as a tap opens it: it pauses the walker it shows.
struct FakeSheet : PetSheetLink {
    PetWalker* open = nullptr;
    int opens = 0;
    void Open(PetWalker& w) override {
        ++opens;
        open = &w;
        w.PlayOrPause(false);
    }
    PetWalker* shown() const override { return open; }
    void close() {
        PetWalker* w = open;
        open = nullptr;
        if (w) w->PlayOrPause(true);
    }
};

struct CameraOrchard : store_test::StoreOrchard {
    float cameraX = 7;
    int presses = 0;
    using StoreOrchard::StoreOrchard;
    float cameraCellX() const override { return cameraX; }
    void markPressOnPlotOrTurtle(bool down) override {
        if (down) ++presses;
    }
};

class PetPathScriptTest : public StoreTest {
protected:
    std::vector<Played> sounds;
    std::shared_ptr<FakeSheet> sheet = std::make_shared<FakeSheet>();
    CameraOrchard* orchard = nullptr;
    std::unique_ptr<TurtleManager> pets = std::make_unique<TurtleManager>();

    void SetUp() override {
        StoreTest::SetUp();
        auto o = std::make_unique<CameraOrchard>(hooks);
        orchard = o.get();
        engine->provide<OrchardService>(std::move(o));
        engine->provide<PetsService>(std::make_unique<PetsFacade>());
        engine->provide<SoundService>(std::make_unique<RecordingSound>(&sounds, engine.get()));
        PetSheetLink::install(sheet);
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
        TurtleManager::hasMom = false;
        engine::Random::seed(103);
    }
    void TearDown() override {
        pets.reset();
        PetSheetLink::install(nullptr);
        TurtleManager::hasMom = false;
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    void row(int pet, int satiety) {
        exec("INSERT INTO PetDataRecord VALUES (?, ?, ?, 0, 0, '', 0)", {int64_t{200 + pet}, int64_t{satiety}, now()});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->stepManual(1.0 / 60);
    }
    void run(double seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) engine->stepManual(1.0 / 60);
    }
    // Puts turtle i on a cell, ready to plan its next walk.
    PetPathScript* on(std::size_t i, LandCell c, int facing = LandGrid::MinusX) {
        PetPathScript* w = pets->walker(i);
        w->SetInitPos(c);
        w->state.facing = facing;
        w->state.isStart = w->state.isEnd = false;
        w->PlayAnim("Idle1");
        return w;
    }
    int played(const std::string& key) const {
        int n = 0;
        for (const Played& p : sounds) n += p.key == key;
        return n;
    }
    const Played* last(const std::string& key) const {
        for (auto it = sounds.rbegin(); it != sounds.rend(); ++it)
            if (it->key == key) return &*it;
        return nullptr;
    }
    engine::Vec2 screenOf(PetPathScript* w) {
        return engine::ui::RectTransform::of(w->node()->find("Hit"))->worldCenter();
    }
    void pointer(engine::PointerPhase phase, engine::Vec2 at) {
        engine->service<engine::Input>().pushPointer(phase, at);
        engine->stepManual(1.0 / 60);
    }
    // The screen point over a land cell's centre (where a dragged turtle's box sits over it).
    engine::Vec2 screenOfCell(PetPathScript* w, LandCell c) {
        auto* layer = engine::ui::RectTransform::of(w->node()->parent());
        return layer->localToWorldPoint({c.x * 150.f, c.z * 150.f + PetPathScript::kLift});
    }
};

// A fed turtle walks straight from cell to cell: it plans on a tick, walks
// there over frames, rests 8 to 12 ticks, and only then counts the cell as its own.
TEST_F(PetPathScriptTest, AFedTurtleWalksRestsAndWalksOn) {
    row(3, 12);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2});
    int walks = 0, rests = 0;
    LandCell from = w->state.current;
    bool wasWalking = false;
    for (int tick = 0; tick < 240; ++tick) {
        run(0.5);
        ASSERT_TRUE(LandGrid::IsLand(w->pos_list()[0])) << tick;
        const bool walking = w->state.isStart && !w->state.isEnd;
        if (walking && !wasWalking) {
            ++walks;
            EXPECT_EQ(w->current_anim(), "Walk");
            EXPECT_EQ(w->eyes(), "smile");
            // A straight walk of one to three cells.
            const LandCell to = w->state.next;
            const int dx = std::abs(to.x - from.x), dz = std::abs(to.z - from.z);
            EXPECT_TRUE((dx == 0) != (dz == 0)) << tick;
            EXPECT_LE(dx + dz, 3);
        }
        if (!walking && wasWalking) {
            ++rests;
            EXPECT_TRUE(w->isIdle()) << w->current_anim();
            EXPECT_TRUE(LandGrid::AlongX(w->toward_direction()));  // rests sideways
            EXPECT_GE(w->state.waitTime, 7);                      // 8..12, one counted this tick at most
            EXPECT_LE(w->state.waitTime, 12);
            EXPECT_FLOAT_EQ(w->worldX(), static_cast<float>(w->state.next.x));
            EXPECT_FLOAT_EQ(w->worldZ(), static_cast<float>(w->state.next.z));
        }
        if (!w->state.isStart) from = w->state.current;
        wasWalking = walking;
    }
    // Two minutes: a walk of at most 3 cells and a rest of at most 6 s, many times over.
    EXPECT_GE(walks, 10);
    EXPECT_GE(rests, walks - 1);
}

// The figure moves between ticks, not in jumps: halfway through a walk it stands between cells.
TEST_F(PetPathScriptTest, TheFigureGlidesBetweenCells) {
    row(3, 12);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2}, LandGrid::PlusX);
    const float x0 = w->worldX(), z0 = w->worldZ();
    run(0.6);  // the first tick plans the walk
    ASSERT_TRUE(w->state.isStart && !w->state.isEnd);
    run(0.4);
    const float moved = std::abs(w->worldX() - x0) + std::abs(w->worldZ() - z0);
    EXPECT_GT(moved, 0.3f);
    EXPECT_LT(moved, 0.7f);
    EXPECT_EQ(engine::ui::RectTransform::of(w->node())->anchoredPosition.x, w->worldX() * 150);
}

// A hungry turtle rests with spiral eyes and never walks; its wait stops at
// 3 until it is fed, and then it counts down and walks.
TEST_F(PetPathScriptTest, AHungryTurtleRestsUntilFed) {
    DBManager::SetFruit(2, 100);
    row(3, 0);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2});
    run(60);
    EXPECT_EQ(w->state.current, (LandCell{7, -2}));
    EXPECT_FLOAT_EQ(w->worldX(), 7);
    EXPECT_EQ(w->current_anim(), "Rest1");
    EXPECT_EQ(w->eyes(), "spiral");
    EXPECT_EQ(w->state.waitTime, 3);
    pets->all_pet_datas[0].AddSatiety(5);
    w->RefreshSatietyVisual();
    EXPECT_EQ(w->eyes(), "smile");
    run(3 * 0.5 + 1.0);  // counts 3, 2, 1, then ready and off
    EXPECT_TRUE(w->state.isStart && !w->state.isEnd) << w->state.waitTime;
    EXPECT_EQ(w->current_anim(), "Walk");
}

// A quick tap opens the sheet (paused, standing, the "dot" sound); a press
// held 0.5 s lifts the turtle instead and its release drops it back with the
// landing sound and smoke, and no sheet.
TEST_F(PetPathScriptTest, HoldLiftsTapOpens) {
    row(3, 12);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2});
    w->PlayAnim("Rest1");
    const engine::Vec2 at = screenOf(w);
    pointer(engine::PointerPhase::Down, at);
    EXPECT_TRUE(w->paused());
    EXPECT_EQ(orchard->presses, 1);
    run(0.2);
    pointer(engine::PointerPhase::Up, at);
    EXPECT_EQ(sheet->opens, 1);
    EXPECT_EQ(sheet->shown(), w);
    EXPECT_EQ(w->current_anim(), "Stand");
    EXPECT_EQ(w->previous_anim(), "Rest1");
    ASSERT_TRUE(last("dot"));
    EXPECT_FLOAT_EQ(last("dot")->volume, 1);
    EXPECT_EQ(played("woosh3"), 0);
    // Paused while its sheet shows: it does not move.
    const float x = w->worldX();
    run(10);
    EXPECT_EQ(w->worldX(), x);
    EXPECT_TRUE(w->paused());
    sheet->close();
    EXPECT_FALSE(w->paused());
    // Pressed and let go off the turtle: no tap, no sheet, and it walks on.
    pointer(engine::PointerPhase::Down, screenOf(w));
    EXPECT_TRUE(w->paused());
    pointer(engine::PointerPhase::Up, screenOf(w) + engine::Vec2{0, 400});
    frames(2);
    EXPECT_EQ(sheet->opens, 1);
    EXPECT_FALSE(w->paused());

    // Held: after 0.5 s it is in the air, eyes crossed, with the woosh.
    on(0, {7, -2});
    pointer(engine::PointerPhase::Down, screenOf(w));
    run(0.45);
    EXPECT_FALSE(w->flying());
    run(0.1);
    EXPECT_TRUE(w->flying());
    EXPECT_EQ(w->eyes(), "x");
    EXPECT_EQ(w->current_anim(), "Drag");
    ASSERT_TRUE(last("woosh3"));
    EXPECT_FLOAT_EQ(last("woosh3")->volume, 0.2975f);
    EXPECT_FLOAT_EQ(last("woosh3")->pitch, 0.8f);
    const double released = engine->time().time;
    pointer(engine::PointerPhase::Up, screenOf(w));
    EXPECT_EQ(sheet->opens, 1);  // no second sheet
    EXPECT_TRUE(w->isShowEffect());
    run(0.5);
    ASSERT_TRUE(last("turtle_drop"));
    EXPECT_NEAR(last("turtle_drop")->at - released, 0.4, 0.05);
    EXPECT_FLOAT_EQ(last("turtle_drop")->volume, 1);
    EXPECT_TRUE(w->particleShown(PetPathScript::LandingSmoke));
    EXPECT_EQ(w->state.current, (LandCell{7, -2}));
    EXPECT_TRUE(w->state.isStart && w->state.isEnd);
    EXPECT_GE(w->state.waitTime, 5);
    EXPECT_LE(w->state.waitTime, 10);
    EXPECT_FALSE(w->flying());
    EXPECT_FALSE(w->isShowEffect());
    EXPECT_FALSE(w->paused());
    run(0.5);
    EXPECT_FALSE(w->particleShown(PetPathScript::LandingSmoke));
}

// Dragged over the land and let go: it lands on the free cell under it, or
// the nearest free one, never off the land, and the cell is kept for the next run.
TEST_F(PetPathScriptTest, ADragDropsOnAFreeCellKeptForTheNextRun) {
    for (int pet : {3, 4, 0}) row(pet, 12);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2});
    on(1, {10, -3});
    on(2, {2, -1});
    pets->walker(1)->PlayOrPause(false);
    pets->walker(2)->PlayOrPause(false);
    struct Case {
        LandCell target;
        LandCell lands;
    };
    const Case cases[] = {
        {{9, -1}, {9, -1}},    // free: under the pointer
        {{10, -3}, {10, -4}},  // taken: ring 1's first free cell in view
        {{-4, 0}, {-4, -1}},   // off the land (the door row): the row behind it
    };
    for (const Case& c : cases) {
        pointer(engine::PointerPhase::Down, screenOf(w));
        engine::Vec2 from = screenOf(w);
        const engine::Vec2 to = screenOfCell(w, c.target);
        for (int i = 1; i <= 10; ++i) pointer(engine::PointerPhase::Move, from + (to - from) * (i / 10.f));
        EXPECT_TRUE(w->current_anim() == "Drag");
        pointer(engine::PointerPhase::Up, to);
        run(0.6);
        EXPECT_EQ(w->state.current, c.lands) << c.target.x << "," << c.target.z;
        EXPECT_FLOAT_EQ(w->worldX(), static_cast<float>(c.lands.x));
        EXPECT_FLOAT_EQ(w->worldZ(), static_cast<float>(c.lands.z));
        w->state.isStart = w->state.isEnd = false;
        w->PlayOrPause(false);  // hold it where it landed for the next case
    }
    EXPECT_GE(played("turtle_drop"), 3);
    // Kept: a new run finds each turtle where it stood.
    const std::vector<LandCell> stood{pets->walker(0)->pos_list()[0], pets->walker(1)->pos_list()[0],
                                      pets->walker(2)->pos_list()[0]};
    pets->SaveCells();
    pets = std::make_unique<TurtleManager>();
    pets->Initialize(2);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pets->walker(i)->state.current, stood[i]) << i;
}

// Kept cells that cannot be read send those turtles to random free cells, with a log line.
TEST_F(PetPathScriptTest, UnreadableKeptCellsFallBackToRandomCells) {
    for (int pet : {3, 4}) row(pet, 12);
    const std::tuple<std::string, bool, LandCell> cases[] = {
        {"203:5,-1;204:6,-3", true, {5, -1}},
        {"203:5,-1;204:six,-3", false, {5, -1}},
        {"203:-3,0", false, {}},          // not land
        {"{not cells}", false, {}},
        {"", true, {}},
    };
    for (const auto& [text, readable, first] : cases) {
        engine::Preferences::setString(PetCellMemory::kKey, text);
        engine::Log::Capture cap;
        TurtleManager fresh;
        fresh.Initialize(2);
        EXPECT_EQ(cap.contains("kept turtle cells"), !readable) << text;
        for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(LandGrid::IsLand(fresh.walker(i)->state.current)) << text;
        if (first.x != 0) EXPECT_EQ(fresh.walker(0)->state.current, first) << text;
        EXPECT_FALSE(fresh.walker(0)->state.current == fresh.walker(1)->state.current);
    }
}

// A hidden turtle drops its walk and stands still; shown again it picks up its animation.
TEST_F(PetPathScriptTest, AHiddenTurtleDropsItsWalk) {
    row(3, 12);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2}, LandGrid::PlusX);
    run(0.6);
    ASSERT_TRUE(w->state.isStart && !w->state.isEnd);
    pets->ShowOrHideAllPet(false);
    const float x = w->worldX();
    run(0.5);
    EXPECT_FALSE(w->state.isStart);
    EXPECT_FALSE(w->state.isEnd);
    run(5);
    EXPECT_EQ(w->worldX(), x);
    EXPECT_FALSE(w->state.isStart);
    pets->ShowOrHideAllPet(true);
    EXPECT_TRUE(w->node()->activeInHierarchy());
    run(3);
    EXPECT_TRUE(w->state.isStart);
}

// A walker paused by its open sheet keeps its two reserved cells; the others
// walk around it for minutes and never step onto them.
TEST_F(PetPathScriptTest, APausedWalkerKeepsItsCells) {
    for (int pet : {3, 4, 0, 1, 2, 11}) row(pet, 12);
    pets->Initialize(2);
    PetPathScript* held = on(0, {5, -2});
    for (std::size_t i = 1; i < 6; ++i) on(i, {static_cast<int>(3 + i), i % 2 ? -1 : -3});
    // Open the sheet mid-walk: both its cells stay reserved.
    held->state.facing = LandGrid::PlusX;
    held->state.next = {6, -2};
    held->state.isStart = true;
    held->PlayAnim("Walk");
    held->SeekPath();
    run(0.3);
    sheet->Open(*held);
    const auto cells = held->pos_list();
    for (int t = 0; t < 360; ++t) {
        run(0.5);
        ASSERT_EQ(held->pos_list(), cells);
        for (std::size_t i = 1; i < 6; ++i) {
            PetPathScript* o = pets->walker(i);
            const LandCell at = o->pos_list()[0];
            EXPECT_FALSE(at == cells[0] || at == cells[1]) << i << " stepped on (" << at.x << "," << at.z << ")";
        }
    }
    EXPECT_TRUE(pets->CheckCollision_2(cells.data(), 2, 1));
}

// A newborn hatches on the egg's cell: paused, turned to +x, the upgrade
// sound at 0.5 s, a jump at 1 s, and walking from 2.3 s.
TEST_F(PetPathScriptTest, ANewbornPlaysItsBirth) {
    DBManager::SetFruit(2, 5000);
    pets->Initialize(2);
    ASSERT_TRUE(pets->CreatePet(6, 1000));
    auto* w = static_cast<PetPathScript*>(pets->walkerOf(6));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state.current, (LandCell{-3, -2}));
    const double born = engine->time().time;
    run(0.3);
    EXPECT_TRUE(w->isShowEffect());
    EXPECT_TRUE(w->paused());
    EXPECT_EQ(w->toward_direction(), LandGrid::PlusX);
    run(0.8);
    ASSERT_TRUE(last("upgrade"));
    EXPECT_NEAR(last("upgrade")->at - born, 0.5, 0.05);
    EXPECT_FLOAT_EQ(last("upgrade")->volume, 0.8f);
    EXPECT_EQ(w->current_anim(), "Jump");
    run(1.3);
    EXPECT_FALSE(w->isShowEffect());
    EXPECT_FALSE(w->paused());
}

// Feeding, a won game and the celebration: each blocks touch while it runs and
// gives back the walker's animation and facing at its end.
TEST_F(PetPathScriptTest, EffectsPlayAndGiveTheWalkerBack) {
    row(3, 24);
    pets->Initialize(2);
    PetPathScript* w = on(0, {7, -2}, LandGrid::MinusZ);
    w->PlayAnim("Rest1");
    orchard->cameraX = 9;
    sheet->Open(*w);
    w->EatEffect();
    EXPECT_TRUE(w->isShowEffect());
    EXPECT_EQ(w->toward_direction(), LandGrid::PlusX);  // toward the camera's side
    run(1.1);
    EXPECT_EQ(w->current_anim(), "Eat");
    run(1.0);
    EXPECT_TRUE(w->particleShown(PetPathScript::EatSparkle));
    run(0.8);
    EXPECT_FALSE(w->isShowEffect());
    EXPECT_EQ(w->current_anim(), "Rest1");
    EXPECT_EQ(w->toward_direction(), LandGrid::MinusZ);
    EXPECT_TRUE(w->paused());  // its sheet is still open
    sheet->close();

    pets->AllPetCelebrate();
    EXPECT_TRUE(w->paused());
    ASSERT_TRUE(last("pop_correct_smaller"));
    EXPECT_FLOAT_EQ(last("pop_correct_smaller")->volume, 0.7f);
    run(0.7);
    ASSERT_TRUE(last("celebrate"));
    EXPECT_FLOAT_EQ(last("celebrate")->volume, 0.45f);
    EXPECT_EQ(w->current_anim(), "Jump");
    run(2.4);
    EXPECT_FALSE(w->isShowEffect());
    EXPECT_FALSE(w->paused());

    // A word game keeps it paused; a win jumps, a loss just lets it walk on.
    w->StartOrEndActivity(true, false);
    w->PlayOrPause(true);
    EXPECT_TRUE(w->paused());
    w->StartOrEndActivity(false, true);
    EXPECT_TRUE(w->isShowEffect());
    run(2.9);
    EXPECT_TRUE(w->isShowEffect());  // facing the camera first: 1 s, then 2 s of jumping
    run(0.2);
    EXPECT_FALSE(w->isShowEffect());
    EXPECT_FALSE(w->paused());
}

// The "full" glow shows exactly while the turtle is full, as the harvest tick checks it.
TEST_F(PetPathScriptTest, TheFullGlowFollowsTheSatiety) {
    row(3, 24);
    row(4, 12);
    pets->Initialize(2);
    EXPECT_TRUE(pets->walker(0)->particleShown(PetPathScript::FullGlow));
    EXPECT_FALSE(pets->walker(1)->particleShown(PetPathScript::FullGlow));
    clock->advance(3600);
    pets->CheckPetsFullParticle();
    EXPECT_FALSE(pets->walker(0)->particleShown(PetPathScript::FullGlow));
    // The marker stands under the turtle whose sheet is open.
    sheet->Open(*pets->walker(1));
    pets->ShowOrHideMark_Turtle(true);
    engine::Node* mark = pets->walker(1)->node()->parent()->find("Mark_Turtle");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(mark)->anchoredPosition.x, pets->walker(1)->worldX() * 150);
    pets->ShowOrHideMark_Turtle(false);
    EXPECT_FALSE(mark->activeSelf());
}

// Twelve turtles, every kind, walk for ten minutes on the 120 cells: always
// on the land, and two that end up resting on one cell (the rules judge only
// the first walker met) part again at the end of a rest.
TEST_F(PetPathScriptTest, TwelveTurtlesShareTheLand) {
    for (int pet = 0; pet < 12; ++pet) row(pet, 24);
    pets->Initialize(2);
    int stackedTicks = 0, restTicks = 0, longest = 0, run_ = 0;
    for (int t = 0; t < 1200; ++t) {
        run(0.5);
        std::set<std::pair<int, int>> resting;
        bool stacked = false;
        for (std::size_t i = 0; i < 12; ++i) {
            PetPathScript* w = pets->walker(i);
            ASSERT_TRUE(LandGrid::IsLand(w->pos_list()[0]));
            if (w->state.isStart && w->state.isEnd && w->agentArrived()) {
                ++restTicks;
                stacked |= !resting.insert({w->pos_list()[0].x, w->pos_list()[0].z}).second;
            }
        }
        stackedTicks += stacked;
        run_ = stacked ? run_ + 1 : 0;
        longest = std::max(longest, run_);
    }
    EXPECT_GT(restTicks, 12 * 1200 / 3);  // they do rest, most of the time
    EXPECT_LE(longest, 2 * 12);           // no pair stays stacked past two rests
}

}  // namespace
