/*
 * Exercises the turtle manager against a real record table, a manual clock and a fake orchard.
 * Most tests seed turtle rows with plain SQL, call Initialize to load one orchard, then act
 * through the manager and check both its in-memory lists and the rows read back from the database.
 * The orchard a purchase belongs to comes from Data_Plot::orchard_id, so a test can buy without
 * loading first. That id and TurtleManager::hasMom are static and outlive each manager, so the
 * fixture sets them before every test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "app/core/DBManager.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "app/pets/PetOrder.h"
#include "app/pets/PetPlacement.h"
#include "app/pets/PetsFacade.h"
#include "app/pets/TurtleManager.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "tests/app/store/StoreFixture.h"
#include "tests/support/FullLearner.h"

using store_test::StoreTest;

namespace {

// Counts the calls that tell the orchard to refresh the god turtle's show times, so tests can
// check that a purchase triggers the refresh and how often.
struct PetsOrchard : store_test::StoreOrchard {
    int gods = 0;
    using StoreOrchard::StoreOrchard;
    void godUpdateAllShowTime() override { ++gods; }
};

class TurtleManagerTest : public StoreTest {
protected:
    // Non-owning: the engine holds the object once it is provided, and this pointer is kept to
    // read the counter.
    PetsOrchard* orchard = nullptr;
    TurtleManager pets;

    void SetUp() override {
        StoreTest::SetUp();
        auto o = std::make_unique<PetsOrchard>(hooks);
        // The raw pointer has to be taken before the move on the next line, which leaves o null.
        orchard = o.get();
        engine->provide<OrchardService>(std::move(o));
        engine->provide<PetsService>(std::make_unique<PetsFacade>());
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
        TurtleManager::hasMom = false;
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::seed(26);
    }
    void TearDown() override {
        TurtleManager::hasMom = false;
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // Drops the fraction of a second, matching the whole seconds stored in the rows.
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
    // Writes a row behind the manager's back. The id is orchard * 100 + pet, so 203 is pet 3 of
    // orchard 2 and 309 is pet 9 of orchard 3; drop is the time from which satiety has been
    // falling.
    void row(int dbId, int satiety, int64_t drop) {
        exec("INSERT INTO PetDataRecord VALUES (?, ?, ?, 0, 0, '', 0)", {int64_t{dbId}, int64_t{satiety}, drop});
    }
    // Reads from the database rather than from pets, so a check on it proves that a change was
    // stored and not merely held in memory.
    std::vector<Data_Pet> stored(int orchardId) {
        std::vector<Data_Pet> rows;
        DataBaseScript::SelectPetDataRecord(orchardId, rows);
        return rows;
    }
};

TEST_F(TurtleManagerTest, RowsLoadInShownOrder) {
    // Inserted out of order on purpose: the expected 3, 0, 11, 5 follows neither insertion nor the
    // numeric ids.
    for (int pet : {5, 3, 11, 0}) row(200 + pet, 12, now());
    pets.Initialize(2);
    EXPECT_EQ(pets.all_pet_ids(), (std::vector<int>{3, 0, 11, 5}));
    EXPECT_EQ(pets.walkerCount(), 4u);
    // Takes a pet id but returns an index into the shown list: pet 5 sits at index 3 of 4, so next
    // wraps to 0.
    EXPECT_EQ(pets.GetNextOrPrevPet(5, true), 0);   // from the last to the first
    EXPECT_EQ(pets.GetNextOrPrevPet(3, false), 3);  // from the first to the last
    // Pet 9 is absent and is treated as index 0, so its next is index 1.
    EXPECT_EQ(pets.GetNextOrPrevPet(9, true), 1);   // not owned counts as the first
}

// A bought turtle is inserted at its place in the shown order, not appended: pet 4 lands between 3
// and 0. Its walker takes the same index, since the walker and data lists run in parallel.
TEST_F(TurtleManagerTest, BuyingSpendsTheFruitAndStoresTheRowInShownOrder) {
    DBManager::SetFruit(2, 1000);
    for (int pet : {3, 0, 11}) row(200 + pet, 12, now());
    pets.Initialize(2);
    ASSERT_TRUE(pets.CreatePet(4, 300));
    EXPECT_EQ(pets.all_pet_ids(), (std::vector<int>{3, 4, 0, 11}));
    EXPECT_EQ(pets.walker(1)->state.current, PetPlacement::kBirthCell);
    EXPECT_EQ(pets.walkerOf(4), pets.walker(1));
    EXPECT_EQ(DBManager::GetFruit(2), 700);
    ASSERT_TRUE(pets.CreatePet(10, 100));
    EXPECT_EQ(pets.all_pet_ids().back(), 10);
    EXPECT_EQ(hooks->events, (std::vector<std::string>{"graduate"}));
    const std::vector<Data_Pet> rows = stored(2);
    ASSERT_EQ(rows.size(), 5u);
    const auto bought = std::find_if(rows.begin(), rows.end(), [](const Data_Pet& p) { return p.db_id == 204; });
    ASSERT_NE(bought, rows.end());
    EXPECT_EQ(bought->satiety_val, 12);
    // Exact equality holds because the manual clock has not moved since the purchase.
    EXPECT_EQ(bought->reduce_timestamp, now());
}

// Refusals must leave the fruit, the rows and the shown list alike untouched, so all three are
// checked after each one.
TEST_F(TurtleManagerTest, APurchaseThatCannotStandChangesNothing) {
    DBManager::SetFruit(2, 250);
    row(203, 12, now());
    pets.Initialize(2);
    struct Case {
        int pet, price;
    };
    // In turn: already owned, one fruit short (251 against 250), an id past the last kind 11, a
    // negative id, and a negative price, which would otherwise add fruit.
    for (const Case& c : {Case{3, 10}, Case{6, 251}, Case{12, 10}, Case{-1, 10}, Case{6, -5}}) {
        EXPECT_FALSE(pets.CreatePet(c.pet, c.price)) << c.pet;
        EXPECT_EQ(DBManager::GetFruit(2), 250);
        EXPECT_EQ(stored(2).size(), 1u);
        EXPECT_EQ(pets.all_pet_ids(), (std::vector<int>{3}));
    }
    // The limit is inclusive: a price equal to the balance is accepted and leaves 0.
    EXPECT_TRUE(pets.CreatePet(6, 250));
    EXPECT_EQ(DBManager::GetFruit(2), 0);
}

// A new turtle starts with 12 satiety and loses one an hour, so its work ends 12 * 3600 seconds
// after the purchase. The end time stays fixed however late it is asked for.
TEST_F(TurtleManagerTest, EnergyFallsHourlyAndEndsTheWork) {
    DBManager::SetFruit(2, 100);
    ASSERT_TRUE(pets.CreatePet(Data_Pet::Pet_Land, 50));
    const int64_t bought = now();
    EXPECT_EQ(pets.GetPetWorkEndTime(Data_Pet::Pet_Land), bought + 12 * 3600);
    struct Step {
        int64_t after;
        bool works;
    };
    // The second and third steps straddle the limit: at 11 h 59 min 59 s it still works, at
    // exactly 12 h it has stopped.
    for (const Step& s : {Step{0, true}, Step{11 * 3600 + 3599, true}, Step{12 * 3600, false}, Step{40 * 86400, false}}) {
        clock->setUnixSeconds(static_cast<double>(bought + s.after));
        EXPECT_EQ(pets.IsPetWork(Data_Pet::Pet_Land), s.works) << s.after;
        EXPECT_EQ(pets.GetPetWorkEndTime(Data_Pet::Pet_Land), bought + 12 * 3600) << s.after;
    }
    // Not owned: no work, no end.
    EXPECT_FALSE(pets.IsPetWork(Data_Pet::Pet_God));
    EXPECT_EQ(pets.GetPetWorkEndTime(Data_Pet::Pet_God), 0);
    EXPECT_FALSE(pets.HasPet(Data_Pet::Pet_God));
    // Feeding through the row restores the work.
    pets.all_pet_datas[0].AddSatiety(5);
    EXPECT_TRUE(pets.IsPetWork(Data_Pet::Pet_Land));
    // 100 fruit less the price of 50 leaves 50, and feeding 5 satiety takes 5 more.
    EXPECT_EQ(DBManager::GetFruit(2), 45);
}

TEST_F(TurtleManagerTest, TheMomTurtleKeepsEveryTurtleWorking) {
    DBManager::SetFruit(2, 1000);
    // Empty turtles whose last drop was 90000 s, or 25 hours, ago, so none of them can be working
    // before Mom arrives.
    for (int pet : {9, 3, 5}) row(200 + pet, 0, now() - 90000);
    pets.Initialize(2);
    EXPECT_FALSE(pets.IsPetWork(Data_Pet::Pet_God));
    ASSERT_TRUE(pets.CreatePet(Data_Pet::Pet_Mom, 500));
    EXPECT_TRUE(TurtleManager::hasMom);
    EXPECT_EQ(orchard->gods, 1);  // the god turtle's harvest times change with it
    // Buying her writes full satiety, 24, into every row of the orchard, not just into memory.
    for (const Data_Pet& p : stored(2)) EXPECT_EQ(p.satiety_val, 24) << p.db_id;
    EXPECT_EQ(stored(2).size(), 4u);
    clock->advance(30 * 86400);
    // Pet 7 is the Mom turtle herself. With her the end time is the largest int64, meaning no end.
    for (int pet : {3, 5, 7, 9}) {
        EXPECT_TRUE(pets.IsPetWork(pet)) << pet;
        EXPECT_EQ(pets.GetPetWorkEndTime(pet), std::numeric_limits<int64_t>::max()) << pet;
    }
    // Another orchard without her: hungry again.
    row(309, 0, now() - 90000);
    pets.Initialize(3);
    // Initialize works the flag out anew for the orchard being loaded, so it does not leak from
    // orchard 2.
    EXPECT_FALSE(TurtleManager::hasMom);
    EXPECT_FALSE(pets.IsPetWork(Data_Pet::Pet_God));
    // Back: every turtle is shown full, the rows stay as stored.
    exec("UPDATE PetDataRecord SET satiety_val = 3 WHERE db_id = 203");
    pets.Initialize(2);
    EXPECT_TRUE(TurtleManager::hasMom);
    for (const Data_Pet& p : pets.all_pet_datas) EXPECT_EQ(p.satiety_val, 24);
    const std::vector<Data_Pet> rows = stored(2);
    const auto rps = std::find_if(rows.begin(), rows.end(), [](const Data_Pet& p) { return p.db_id == 203; });
    ASSERT_NE(rps, rows.end());
    // Loading fills the turtles in memory without writing back, in contrast to the purchase above.
    EXPECT_EQ(rps->satiety_val, 3);
}

TEST_F(TurtleManagerTest, TwelveTurtlesInOneOrchard) {
    DBManager::SetFruit(2, 12 * 100);
    // Bought from 11 down to 0, so god (9) is already owned when Mom (7) arrives; that gives the
    // two refreshes counted below.
    for (int pet = 11; pet >= 0; --pet) ASSERT_TRUE(pets.CreatePet(pet, 100)) << pet;
    EXPECT_EQ(DBManager::GetFruit(2), 0);
    EXPECT_EQ(hooks->speedUps, 1);
    EXPECT_EQ(orchard->gods, 2);  // the god turtle, then the Mom turtle with the god owned
    EXPECT_EQ(pets.all_pet_ids(), (std::vector<int>{3, 4, 0, 1, 2, 11, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(stored(2).size(), 12u);
    EXPECT_EQ(TurtleManager::GetTurtleCountByOrchard(2), 12);
    EXPECT_EQ(TurtleManager::GetTurtleCountByOrchard(4), 0);
    // Shown again: twelve distinct land cells, none by the door.
    pets.Initialize(2);
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < pets.walkerCount(); ++i) {
        const LandCell c = pets.walker(i)->state.current;
        EXPECT_TRUE(LandGrid::IsLand(c));
        cells.insert({c.x, c.z});
    }
    EXPECT_EQ(cells.size(), 12u);
    // Leaving the orchard and coming back finds each where it stood.
    std::vector<LandCell> before;
    // Copied by value before the next load, which replaces the walkers.
    for (std::size_t i = 0; i < pets.walkerCount(); ++i) before.push_back(pets.walker(i)->pos_list()[0]);
    pets.Initialize(5);
    EXPECT_TRUE(pets.all_pet_datas.empty());
    pets.Initialize(2);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pets.walker(i)->state.current, before[i]) << i;
    // Moved onto the plots for the egg: distinct cells of x 0..19.
    pets.MoveAllPetToPlot();
    cells.clear();
    for (std::size_t i = 0; i < pets.walkerCount(); ++i) {
        const LandCell c = pets.walker(i)->state.current;
        EXPECT_GE(c.x, 0);
        cells.insert({c.x, c.z});
    }
    EXPECT_EQ(cells.size(), 12u);
}

// Pets 0, 1 and 2 are shown in that order, so here a walker's index equals its pet id. A walker
// reserves two cells, the one it leaves and the one it enters.
TEST_F(TurtleManagerTest, WalkersMeetingOnTheGrid) {
    for (int pet : {0, 1, 2}) row(200 + pet, 12, now());
    pets.Initialize(2);
    WalkerState* w[] = {&pets.walker(0)->state, &pets.walker(1)->state, &pets.walker(2)->state};
    // 0 follows 1 along +x; 2 stands idle elsewhere.
    w[0]->facing = w[1]->facing = LandGrid::PlusX;
    // The follower is entering {3, -1}, the very cell the leader is leaving.
    w[0]->reserved = {LandCell{2, -1}, LandCell{3, -1}};
    w[1]->reserved = {LandCell{3, -1}, LandCell{4, -1}};
    w[2]->reserved = {LandCell{8, -3}, LandCell{8, -3}};
    w[2]->idle = true;
    const LandCell path[] = {LandCell{9, -3}, LandCell{8, -3}};
    // The arguments are the cells, how many of them to test, and the walker asking. With a count
    // of 2 the path reaches {8, -3}, held by walker 2; with 1 it stops at the free {9, -3}.
    EXPECT_TRUE(pets.CheckCollision_2(path, 2, 0));
    EXPECT_FALSE(pets.CheckCollision_2(path, 1, 0));
    EXPECT_FALSE(pets.CheckCollision_2(path + 1, 1, 2));  // its own cell
    std::vector<LandCell> others{LandCell{0, 0}};
    // Replaces what the vector held, here {0, 0}, and skips walker 1. Walker 2, idle with both
    // cells equal, adds a single entry.
    pets.GetAllPetPos(others, 1);
    EXPECT_EQ(others, (std::vector<LandCell>{{2, -1}, {3, -1}, {8, -3}}));
    w[1]->next = {4, -1};
    pets.CheckCollision(w[1]->reserved[0], w[1]->reserved[1], 1);  // the leader walks on
    EXPECT_EQ(w[1]->next, (LandCell{4, -1}));
    // Start from a target that differs from the follower's own cell, so that the step back to {2,
    // -1}, its first reserved cell, is visible.
    w[0]->next = {4, -1};
    pets.CheckCollision(w[0]->reserved[0], w[0]->reserved[1], 0);  // the follower steps back
    EXPECT_EQ(w[0]->next, (LandCell{2, -1}));
    EXPECT_EQ(w[1]->next, (LandCell{4, -1}));
}

// A learner at full size, restored, buys twelve turtles in one orchard; the
// rows come back exactly as stored, beside the learner's own.
TEST_F(TurtleManagerTest, TwelveTurtlesRoundTripBesideAFullLearner) {
    std::string error;
    const auto backup = Data_Backup::FromJson(fulllearner::record().dump(), error);
    ASSERT_TRUE(backup) << error;
    ASSERT_TRUE(DataBaseScript::RestoreData(*backup, error)) << error;
    DBManager::Reset();
    DBManager::InitDB();
    Data_Plot::orchard_id = 7;
    DBManager::SetFruit(7, 5000);
    // Prices run 0, 10, ... 110 and add up to 10 * 66 = 660. The first turtle costs 0, so a free
    // purchase is allowed while a negative price is not.
    for (int pet = 0; pet < 12; ++pet) ASSERT_TRUE(pets.CreatePet(pet, 10 * pet)) << pet;
    EXPECT_EQ(DBManager::GetFruit(7), 5000 - 660);
    for (Data_Pet& p : pets.all_pet_datas) p.UpdateContent(std::to_string(p.pet_id) + ",40,7");
    // A second manager has nothing in memory, so whatever it shows must have come from the stored
    // rows.
    TurtleManager again;
    again.Initialize(7);
    ASSERT_EQ(again.all_pet_datas.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const Data_Pet& a = pets.all_pet_datas[i];
        const Data_Pet& b = again.all_pet_datas[i];
        EXPECT_EQ(b.db_id, a.db_id);
        EXPECT_EQ(b.satiety_val, a.satiety_val);
        EXPECT_EQ(b.reduce_timestamp, a.reduce_timestamp);
        EXPECT_EQ(b.play_num, a.play_num);
        EXPECT_EQ(b.content, a.content);
        EXPECT_EQ(b.content_timestamp, a.content_timestamp);
    }
    EXPECT_TRUE(TurtleManager::hasMom);
    // The learner's own twelve turtles of the first orchard are untouched and all shown.
    EXPECT_EQ(TurtleManager::GetTurtleCountByOrchard(0), 12);
    again.Initialize(0);
    EXPECT_EQ(again.all_pet_ids(), (std::vector<int>{3, 4, 0, 1, 2, 11, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(TurtleManager::hasMom);
    EXPECT_EQ(TurtleManager::GetTurtleCountByOrchard(7), 12);
}

}  // namespace
