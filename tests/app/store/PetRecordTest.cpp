/*
 * Checks the pet record: satiety worked out from a stored value and a timestamp, feeding paid for
 * in fruit, daily marks for play and content, and saving by orchard. Tests move the fixture's
 * clock and read the pet again. SetUp initializes DBManager and picks orchard 2, because feeding
 * takes fruit from the current orchard.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Pet.h"
#include "app/core/Data_Plot.h"
#include "engine/storage/Preferences.h"

using store_test::StoreTest;

namespace {

class PetRecordTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::InitDB();
        Data_Plot::orchard_id = 2;
    }
    void TearDown() override {
        Data_Plot::orchard_id = -1;
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    int64_t now() const { return static_cast<int64_t>(clock->unixSecondsPrecise()); }
};

TEST_F(PetRecordTest, SatietyFallsHourlyWhileTheWorkEndStays) {
    const int64_t fed = now();
    Data_Pet pet(204, 24, fed, 0, 0, "", 0);
    const int64_t end = fed + 24 * 3600;
    struct Step {
        int64_t after;
        int satiety;
    };
    // One point goes for each full hour: 18,010 s hold five hours, so 24 falls to 19. The end
    // stays at fed + 24 h, because the 19 points count from fed + 5 h and not from the moment of
    // reading. At 0 the fall stops.
    const Step steps[] = {{3599, 24}, {3600, 23}, {5 * 3600 + 10, 19}, {24 * 3600, 0}, {30 * 86400, 0}};
    for (const Step& s : steps) {
        clock->setUnixSeconds(static_cast<double>(fed + s.after));
        EXPECT_EQ(pet.satiety_val_real(), s.satiety) << s.after;
        EXPECT_EQ(pet.work_end_time(), end) << s.after;
    }
    EXPECT_FALSE(pet.CanWork());
    EXPECT_FALSE(pet.CanPlay());
}

TEST_F(PetRecordTest, FeedingRestartsTheHourAndTakesFruit) {
    DBManager::SetFruit(2, 20);
    const int64_t t = now();
    // Half an hour has passed, so no point is lost yet. Feeding sets the timestamp to now; with
    // the old one, 1800 + 3599 s would pass the hour and cost a point.
    Data_Pet pet(204, 19, t - 1800, 0, 0, "", 0);
    pet.AddSatiety(5);
    EXPECT_EQ(pet.satiety_val, 24);
    EXPECT_EQ(pet.reduce_timestamp, t);
    EXPECT_EQ(DBManager::GetFruit(2), 15);
    clock->advance(3599);
    EXPECT_TRUE(pet.is_full());
    EXPECT_EQ(hooks->speedUps, 0);
    // Feeding pet 208 sets off the speed-up; pet 204 above did not.
    Data_Pet time(208, 0, 0, 0, 0, "", 0);
    time.AddSatiety(1);
    EXPECT_EQ(hooks->speedUps, 1);
}

TEST_F(PetRecordTest, MotherTurtleStopsHunger) {
    hooks->mom = true;
    Data_Pet pet(203, 0, now() - 90000, 0, 0, "", 0);
    clock->advance(86400);
    EXPECT_EQ(pet.satiety_val_real(), 0);
    // The largest int64_t stands for work without an end, even at satiety 0.
    EXPECT_EQ(pet.work_end_time(), std::numeric_limits<int64_t>::max());
    hooks->mom = false;
    // Pet 207 can work at satiety 0, where 204 can't.
    Data_Pet mom(207, 0, 0, 0, 0, "", 0);
    EXPECT_TRUE(mom.CanWork());
}

TEST_F(PetRecordTest, StoredSatietyIsCappedAndRaisedAtTheFirstUpdate) {
    EXPECT_EQ(Data_Pet(201, 30, now(), 0, 0, "", 0).satiety_val, 24);
    Data_Pet low(201, -3, now(), 0, 0, "", 0);
    EXPECT_EQ(low.satiety_val_real(), 0);
}

// The marks go by calendar day and not by 24 hours: a little over seven hours are enough to end
// them here.
TEST_F(PetRecordTest, PlayAndContentAreOncePerLocalDay) {
    // 17:00 local now; local midnight is seven hours ahead.
    const int64_t t = now();
    Data_Pet pet(211, 24, t, 0, 0, "", 0);
    EXPECT_FALSE(pet.IsPlay());
    EXPECT_FALSE(pet.IsShowContent());
    pet.UpdatePlayTimeStamp();
    pet.UpdateContent("12,34");
    EXPECT_TRUE(pet.IsPlay());
    EXPECT_TRUE(pet.IsShowContent());
    clock->advance(7 * 3600 - 60);  // 23:59
    EXPECT_TRUE(pet.IsPlay());
    clock->advance(120);  // 00:01
    EXPECT_FALSE(pet.IsPlay());
    EXPECT_FALSE(pet.IsShowContent());
}

TEST_F(PetRecordTest, SavedRowsLoadBackByOrchardAndMirrorOnce) {
    login();
    Data_Pet a(204, 12, 1000, 0, 0, "7,8,9", 5);
    Data_Pet b(301, 24, 1000, 0, 0, "", 0);
    a.Save();
    a.Save();
    b.Save();
    SqlArgs args;
    EXPECT_EQ(a.GetSaveSQL(args), "(?, ?, ?, ?, ?, ?, ?),");
    // Two pets with 7 values each; the second Save of the same pet adds nothing.
    ASSERT_EQ(GameManager::RT_Data_Backup.PetDataRecord.size(), 14u);
    EXPECT_EQ(GameManager::RT_Data_Backup.PetDataRecord[0], "204");
    EXPECT_EQ(GameManager::RT_Data_Backup.PetDataRecord[1], "12");
    std::vector<Data_Pet> pets;
    DataBaseScript::SelectPetDataRecord(2, pets);
    // Id 204 splits into orchard 2 and pet 4, while 301 belongs to orchard 3 and stays out of this
    // result.
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0].pet_id, 4);
    EXPECT_EQ(pets[0].content, "7,8,9");
    DataBaseScript::DeletePetDataByOrchard(2);
    DataBaseScript::SelectPetDataRecord(3, pets);
    EXPECT_EQ(pets.size(), 1u);
    DataBaseScript::SelectPetDataRecord(2, pets);
    EXPECT_TRUE(pets.empty());
}

// Needs no database or clock. Valid text is empty or made of digit groups with single commas
// between them, so a sign, a space or a comma at either end is refused.
TEST(PetContent, OnlyDigitsAndCommas) {
    for (const char* ok : {"", "7", "12,345,6"}) EXPECT_TRUE(Data_Pet::IsValidContent(ok)) << ok;
    for (const char* bad : {",", "1,", ",1", "1,,2", "1 2", "1); DROP TABLE User; --", "-1"})
        EXPECT_FALSE(Data_Pet::IsValidContent(bad)) << bad;
}

}  // namespace
