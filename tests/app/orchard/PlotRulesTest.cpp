#include <gtest/gtest.h>

#include <array>

#include "FakePets.h"
#include "app/core/Data_Plot.h"
#include "app/orchard/AreaHarvest.h"
#include "app/orchard/HarvestRules.h"
#include "app/orchard/PlotCountdown.h"
#include "app/orchard/PlotRefresh.h"
#include "app/orchard/PlotTimerRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

using orchard_test::FakePets;

namespace {

constexpr int64_t T = 1800000000;
constexpr int64_t H = 3600;

std::array<Data_Plot, 100> field() {
    std::array<Data_Plot, 100> plots;
    for (int i = 0; i < 100; ++i) plots[i].SetData(i, 0, 0, 0, 0, 0, 0, 0);
    return plots;
}

TEST(PlotRefresh, CatchesUpAfterTimeAway) {
    struct Case {
        const char* name;
        Data_Plot before;
        bool adjusted;
        bool saved;
        int status, hasFruit;
        int64_t shown;
    };
    auto plot = [](int status, int64_t water, int64_t fruit, int hasFruit = 0, int64_t shown = 0) {
        Data_Plot p;
        p.SetData(7, status, 2, water, fruit, hasFruit, 0, shown);
        return p;
    };
    // Now is 30 h after T.
    const Case cases[] = {
        {"green past its deadline dries with the fruit due before it", plot(1, T + 20 * H, T + 5 * H), false, true, 2,
         1, T + 5 * H},
        {"green past its deadline, fruit after it: dry, no fruit", plot(1, T + 20 * H, T + 25 * H), false, true, 2, 0,
         0},
        {"green before its deadline shows its due fruit", plot(1, T + 40 * H, T + 10 * H), false, true, 1, 1,
         T + 10 * H},
        {"green with nothing due is not saved", plot(1, T + 40 * H, T + 35 * H), false, false, 1, 0, 0},
        {"evergreen fruit due shows", plot(3, T, T + H), false, true, 3, 1, T + H},
        {"repaired rows are saved even unchanged", plot(3, T, 0, 1, T), true, true, 3, 1, T},
        {"unsown is never saved", plot(0, 0, 0), true, false, 0, 0, 0},
    };
    FakePets pets;
    for (const Case& c : cases) {
        std::array<Data_Plot, 1> one{c.before};
        const auto r = PlotRefresh::Run(one, pets, T + 30 * H, c.adjusted);
        EXPECT_EQ(r.changed.size(), c.saved ? 1u : 0u) << c.name;
        EXPECT_EQ(one[0].status, c.status) << c.name;
        EXPECT_EQ(one[0].has_fruit, c.hasFruit) << c.name;
        EXPECT_EQ(one[0].fruit_show_timestamp, c.shown) << c.name;
        EXPECT_FALSE(r.god) << c.name;
    }
}

TEST(PlotRefresh, HarvestingTurtleCatchesUpBeforeDrying) {
    // The turtle's store reads the engine's clock.
    engine::Engine e(std::make_shared<engine::ManualClock>(T + 30 * H));
    FakePets pets;
    pets.now = T + 30 * H;
    pets.works(PetManager::Pet_God, T + 100 * H);
    auto plots = field();
    // An evergreen plot whose fruit showed a day ago, and an unsown one.
    plots[3].SetData(3, 3, 7, T, 0, 1, 0, T + 6 * H);
    const auto r = PlotRefresh::Run(plots, pets, T + 30 * H, false);
    EXPECT_TRUE(r.god);
    EXPECT_EQ(r.godHarvests, 1);
    EXPECT_EQ(r.changed, std::vector<int>{3});
    EXPECT_EQ(plots[3].has_fruit, 0);
    // The next fruit counts from the hour after the old one showed.
    EXPECT_EQ(plots[3].next_fruit_timestamp, T + 7 * H + Data_Plot::kFruitCycle);
}

TEST(PlotTimers, EarliestDeadlineAndFruitTime) {
    auto plots = field();
    EXPECT_FALSE(PlotTimerRules::EarliestWater(plots));
    EXPECT_FALSE(PlotTimerRules::EarliestFruit(plots));
    plots[40].SetData(40, 1, 1, T + 50, T + 90, 0, 0, 0);
    plots[12].SetData(12, 1, 1, T + 50, T + 10, 0, 0, 0);
    plots[5].SetData(5, 2, 1, T + 1, 0, 0, 0, 0);   // dry: its deadline no longer counts
    plots[70].SetData(70, 3, 7, T - 9, T + 10, 0, 0, 0);  // evergreen never dries
    const auto water = PlotTimerRules::EarliestWater(plots);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->plotId, 12);  // equal deadlines: the lower id
    EXPECT_EQ(water->at, T + 50);
    const auto fruit = PlotTimerRules::EarliestFruit(plots);
    ASSERT_TRUE(fruit);
    EXPECT_EQ(fruit->plotId, 12);
    // A deadline that passed while no timer ran still arms a short timer.
    EXPECT_FLOAT_EQ(PlotTimerRules::WaitSeconds(T - 10, T), -8);
    EXPECT_FLOAT_EQ(PlotTimerRules::WaitSeconds(T + 50, T), 52);
}

TEST(AreaHarvest, SquareClippedToTheField) {
    struct Case {
        int plot;
        int c0, c1, r0, r1;
        float w, h;
        int ox, oy;
    };
    const Case cases[] = {
        {0, 0, 2, 0, 2, 540, 450, 2, -2},       // top-left corner: 3 x 3
        {45, 3, 7, 0, 4, 900, 750, 0, 0},       // column 5, middle row: full 5 x 5
        {99, 17, 19, 2, 4, 540, 450, -2, 2},    // bottom-right corner
        {21, 0, 3, 0, 3, 720, 600, 1, -1},      // column 1, row 1
    };
    for (const Case& c : cases) {
        const AreaHarvest a = AreaHarvest::Around(c.plot);
        EXPECT_EQ(a.c0, c.c0) << c.plot;
        EXPECT_EQ(a.c1, c.c1) << c.plot;
        EXPECT_EQ(a.r0, c.r0) << c.plot;
        EXPECT_EQ(a.r1, c.r1) << c.plot;
        EXPECT_EQ(a.ids.size(), size_t((c.c1 - c.c0 + 1) * (c.r1 - c.r0 + 1))) << c.plot;
        EXPECT_FLOAT_EQ(a.width, c.w) << c.plot;
        EXPECT_FLOAT_EQ(a.height, c.h) << c.plot;
        EXPECT_EQ(a.offsetX, c.ox) << c.plot;
        EXPECT_EQ(a.offsetY, c.oy) << c.plot;
    }
    // Column by column, rows within.
    EXPECT_EQ(AreaHarvest::Around(0).ids, (std::vector<int>{0, 20, 40, 1, 21, 41, 2, 22, 42}));
}

TEST(Harvest, AmountsAndNextFruit) {
    FakePets pets;
    pets.now = T;
    Data_Plot green, dry;
    green.SetData(1, 1, 2, T + 99 * H, 0, 1, 0, T - H);
    dry.SetData(2, 2, 2, T - H, 0, 1, 0, T - 2 * H);
    EXPECT_EQ(HarvestRules::HarvestPlot(green, pets, T), 10);
    EXPECT_EQ(green.next_fruit_timestamp, T + Data_Plot::kFruitCycle);
    // Fertiliser, land and time turtles all working.
    pets.works(PetManager::Pet_Land, T + H);
    pets.works(PetManager::Pet_Fertilizer, T + H);
    pets.works(PetManager::Pet_Time, T + H);
    green.AddFruit(true, T);
    EXPECT_EQ(HarvestRules::HarvestPlot(green, pets, T), 12);
    EXPECT_EQ(green.next_fruit_timestamp, T + 41400);
    EXPECT_EQ(green.has_fruit, 0);
    // A dry plot gives its fruit but grows no next one.
    EXPECT_EQ(HarvestRules::HarvestPlot(dry, pets, T), 12);
    EXPECT_EQ(dry.next_fruit_timestamp, 0);
    EXPECT_EQ(HarvestRules::TurtleAmount(3, pets), 36);
    EXPECT_EQ(HarvestRules::TurtleAmount(0, pets), 0);
}

TEST(Harvest, TurtleTickAndPetEffects) {
    auto plots = field();
    // Work ended 2 h ago: fruits shown before (end - 1 h) are due, later ones stay.
    const int64_t end = T - 2 * H;
    plots[0].SetData(0, 3, 7, T, 0, 1, 0, end - H - 1);
    plots[1].SetData(1, 3, 7, T, 0, 1, 0, end - H + 1);
    plots[2].SetData(2, 1, 2, T + H, 0, 1, 0, end - H / 2);
    EXPECT_EQ(HarvestRules::TurtleDue(plots, T, end), std::vector<int>{0});
    EXPECT_EQ(HarvestRules::TurtleDue(plots, T, T + H), (std::vector<int>{0, 1, 2}));

    HarvestRules::SilentTurtleHarvest(plots[2], T, 0);
    EXPECT_EQ(plots[2].has_fruit, 0);
    EXPECT_EQ(plots[2].next_fruit_timestamp, T + Data_Plot::kFruitCycle);

    // Halving: 11 s left becomes 6; a plot sped up already is left alone.
    auto sp = field();
    sp[4].SetData(4, 1, 2, T + 99 * H, T + 11, 0, 0, 0);
    sp[5].SetData(5, 1, 2, T + 99 * H, T + 11, 0, 1, 0);
    sp[6].SetData(6, 1, 2, T + 99 * H, T - 1, 0, 0, 0);
    EXPECT_EQ(HarvestRules::SpeedUpAll(sp, T), std::vector<int>{4});
    EXPECT_EQ(sp[4].next_fruit_timestamp, T + 6);
    EXPECT_EQ(sp[4].speed_up, 1);
    EXPECT_EQ(sp[5].next_fruit_timestamp, T + 11);

    // A newly fed harvesting turtle: old fruits count from now, fresh ones stay.
    auto god = field();
    god[7].SetData(7, 3, 7, T, 0, 1, 0, T - 30 * 60);
    god[8].SetData(8, 3, 7, T, 0, 1, 0, T - 5 * H);
    EXPECT_EQ(HarvestRules::GodUpdateAllShowTime(god, T), std::vector<int>{8});
    EXPECT_EQ(god[7].fruit_show_timestamp, T - 30 * 60);
    EXPECT_EQ(god[8].fruit_show_timestamp, T - 7200);
}

TEST(PlotSheetRules, CountdownDriesOnceAndDayBadge) {
    PlotCountdown c;
    c.start(T + 25 * H, T);
    EXPECT_EQ(c.remaining(), 25 * H);
    c.start(T, T - 0);  // half a second or less away starts at 1 and ends at the first step
    EXPECT_EQ(c.remaining(), 1);
    EXPECT_TRUE(c.step(T));
    // Each step reads the clock: a step after two hours away knows it.
    c.start(T + 3 * H, T);
    EXPECT_FALSE(c.step(T + 1));
    EXPECT_EQ(c.remaining(), 3 * H - 1);
    EXPECT_FALSE(c.step(T + 2 * H));
    EXPECT_EQ(c.remaining(), H);
    EXPECT_TRUE(c.step(T + 3 * H + 40));
    // A clock that went back still counts down.
    c.start(T + 10, T);
    EXPECT_FALSE(c.step(T - 100));
    EXPECT_EQ(c.remaining(), 9);

    Data_Plot p;
    p.SetData(3, 1, 2, T, T - 10, 0, 0, 0);
    EXPECT_TRUE(PlotCountdown::DryAtDeadline(p));
    EXPECT_EQ(p.status, Data_Plot::Yellow);
    EXPECT_EQ(p.has_fruit, 1);
    // The water timer got there first: the sheet leaves it alone.
    p.AddFruit(false, 0);
    EXPECT_FALSE(PlotCountdown::DryAtDeadline(p));
    EXPECT_EQ(p.has_fruit, 0);

    struct Case {
        int status;
        int64_t since;
        int64_t days;
    };
    const Case days[] = {{2, 47 * H, 1}, {2, 30 * 60, 0}, {3, 72 * H, 3}, {1, 99 * H, 0}, {2, -H, 0}};
    for (const Case& d : days) {
        Data_Plot q;
        q.SetData(0, d.status, 2, T - d.since, 0, 0, 0, 0);
        EXPECT_EQ(PlotDaysWaiting(q, T), d.days) << d.status << " " << d.since;
    }
}

}  // namespace
