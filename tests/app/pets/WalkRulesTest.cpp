/*
 * Checks the grid rules that move the turtles, from single cells up to whole ticks, by passing
 * plain values to static functions without a scene. LandGrid says which cells are land, WalkChoice
 * picks a straight walk over them and asks a callback whether its cells are held, and WalkerRules
 * drives one turtle's walk and rest from a state the caller keeps. CollisionRules then judges two
 * walkers that meet, and DropCell finds where a dragged turtle lands. The tests that plan walks by
 * chance seed the shared engine::Random first, so their counts repeat on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/pets/CollisionRules.h"
#include "app/pets/LandGrid.h"
#include "app/pets/WalkChoice.h"
#include "app/pets/WalkerRules.h"
#include "engine/core/Random.h"

namespace {

using Dirs = std::vector<int>;

// Copies only the first d.count entries of the list, since that count says how many directions
// were filled in.
Dirs allowed(LandCell c) {
    const LandGrid::Directions d = LandGrid::Allowed(c);
    return Dirs(d.list.begin(), d.list.begin() + static_cast<std::ptrdiff_t>(d.count));
}

TEST(LandGrid, HoldsOneHundredTwentyCellsWithoutTheDoorRow) {
    // The scan reaches past the land on every side, so a cell wrongly taken as land outside it
    // would raise the count. The sum is 25 columns (-5 to 19) by 4 rows (-4 to -1), plus the 20
    // cells of row 0 from x = 0 on: 100 + 20 = 120.
    int cells = 0;
    for (int x = -8; x <= 21; ++x)
        for (int z = -6; z <= 2; ++z) cells += LandGrid::IsLand({x, z});
    EXPECT_EQ(cells, LandGrid::kCells);
    EXPECT_FALSE(LandGrid::IsLand({-1, 0}));
    EXPECT_TRUE(LandGrid::IsLand({0, 0}));
    EXPECT_TRUE(LandGrid::IsLand({-5, -1}));
}

TEST(LandGrid, DirectionsAWalkMayStartIn) {
    struct Case {
        LandCell at;
        Dirs dirs;  // in the listed order: +z, -z, +x, -x
    };
    // The numbers run 0 +z, 1 +x, 2 -z, 3 -x, so the listed order reads 0, 2, 1, 3. (-1, -1) lacks
    // 0 because (-1, 0) is no land, while its neighbour (0, -1) has all four.
    const Case cases[] = {
        {{19, 0}, {2, 3}},      {{-5, -1}, {2, 1}},    {{-1, -1}, {2, 1, 3}}, {{0, -1}, {0, 2, 1, 3}},
        {{0, 0}, {2, 1}},       {{-3, -2}, {0, 2, 1, 3}}, {{19, -4}, {0, 3}},  {{-5, -4}, {0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(allowed(c.at), c.dirs) << c.at.x << "," << c.at.z;
    // Every cell of the land offers a way out, and every way stays on the land.
    for (int x = LandGrid::landXmin; x <= LandGrid::landXmax; ++x)
        for (int z = LandGrid::landZmin; z <= LandGrid::landZmax; ++z) {
            if (!LandGrid::IsLand({x, z})) continue;
            const Dirs d = allowed({x, z});
            EXPECT_FALSE(d.empty());
            for (int dir : d) EXPECT_TRUE(LandGrid::IsLand(LandGrid::Step({x, z}, dir))) << x << "," << z << " " << dir;
        }
}

TEST(LandGrid, AWalkStopsAtTheEdge) {
    struct Case {
        LandCell from;
        int dir, length;
        std::size_t cells;
        LandCell last;
    };
    // A walk is cut at the edge, not refused: from (17, -2) three cells to the right give 18 and
    // 19 only, as 20 is off the land. From (-2, -3) upwards it ends at z = -1, below the missing
    // part of row 0. Starting at the edge and facing out gives no cells at all.
    const Case cases[] = {
        {{17, -2}, LandGrid::PlusX, 3, 2, {19, -2}},
        {{-2, -3}, LandGrid::PlusZ, 3, 2, {-2, -1}},
        {{2, 0}, LandGrid::MinusX, 3, 2, {0, 0}},
        {{5, -1}, LandGrid::MinusZ, 1, 1, {5, -2}},
        {{5, -4}, LandGrid::MinusZ, 3, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        std::array<LandCell, 3> out{};
        const std::size_t n = LandGrid::CellsAlong(c.from, c.dir, c.length, out);
        ASSERT_EQ(n, c.cells) << c.from.x << "," << c.from.z;
        // With no cells there is no last one, and n - 1 would wrap round to a huge index.
        if (n) {
            EXPECT_EQ(out[n - 1], c.last);
        }
    }
}

TEST(WalkChoice, StraightShortWalksOnTheLandThatAvoidHeldCells) {
    engine::Random::seed(26);
    // A crowded grid: every third cell is held by another turtle.
    const auto held = [](LandCell c) { return ((c.x + 5) * 7 + (c.z + 4)) % 3 == 0; };
    // The callback gets all cells of a planned walk at once and answers for the walk as a whole:
    // one held cell is enough to refuse it.
    const WalkChoice::Reserved reserved = [&](const LandCell* cells, std::size_t n) {
        return std::any_of(cells, cells + n, held);
    };
    int walks = 0, dropped = 0;
    std::vector<int> chosen(4, 0);
    for (int round = 0; round < 2000; ++round) {
        const LandCell from{engine::Random::range(-5, 20), engine::Random::range(-4, 0)};
        const int facing = round % 4;
        const WalkChoice::Result r = WalkChoice::Choose(from, facing, reserved);
        if (!r.walks) {
            ++dropped;
            // A dropped walk must leave the turtle as it was, on its own cell and with its old
            // facing.
            EXPECT_EQ(r.next, from);
            EXPECT_EQ(r.direction, facing);
            continue;
        }
        ++walks;
        ++chosen[static_cast<std::size_t>(r.direction)];
        ASSERT_TRUE(LandGrid::IsLand(r.next));
        const int dx = r.next.x - from.x, dz = r.next.z - from.z;
        // Exactly one of the two differences is zero, so the walk is straight and has moved. That
        // also makes dx + dz the signed length in the next check.
        EXPECT_TRUE((dx == 0) != (dz == 0));
        EXPECT_LE(std::abs(dx + dz), 3);
        EXPECT_EQ(LandGrid::Step(from, r.direction).x - from.x, dx == 0 ? 0 : dx / std::abs(dx));
        // Steps before it looks, because the starting cell may itself be one of the held ones and
        // is not part of the walk.
        for (LandCell at = from; !(at == r.next);) {
            at = LandGrid::Step(at, r.direction);
            EXPECT_FALSE(held(at));
        }
    }
    // Both outcomes must come up often in the 2000 rounds, or the checks inside the loop would
    // have proved little.
    EXPECT_GT(walks, 500);
    EXPECT_GT(dropped, 500);
    for (int n : chosen) EXPECT_GT(n, 50);
}

TEST(WalkChoice, AWalkWhoseCellIsHeldIsDroppedWhole) {
    engine::Random::seed(3);
    // Boxed in: every neighbour of (8, -2) is held.
    const WalkChoice::Reserved boxed = [](const LandCell* cells, std::size_t n) {
        // A distance of 1, counted along x plus z, picks out the four direct neighbours. Longer
        // walks are refused too, since each has to pass through one of them first.
        for (std::size_t i = 0; i < n; ++i)
            if (std::abs(cells[i].x - 8) + std::abs(cells[i].z + 2) == 1) return true;
        return false;
    };
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(WalkChoice::Choose({8, -2}, i % 4, boxed).walks);
    // Only the second cell to the right is held: a walk right is one cell or none.
    const WalkChoice::Reserved second = [](const LandCell* cells, std::size_t n) {
        return std::any_of(cells, cells + n, [](LandCell c) { return c == LandCell{10, -2}; });
    };
    // One cell right covers (9, -2) alone and is allowed. Two or three cells would take in (10,
    // -2), so (9, -2) is the only end a walk to the right can have. Walks in other directions are
    // not checked here.
    for (int i = 0; i < 400; ++i) {
        const WalkChoice::Result r = WalkChoice::Choose({8, -2}, LandGrid::PlusX, second);
        if (r.walks && r.direction == LandGrid::PlusX) {
            EXPECT_EQ(r.next, (LandCell{9, -2}));
        }
    }
}

TEST(WalkChoice, FacingIsChosenTwiceAsOften) {
    engine::Random::seed(11);
    std::vector<int> chosen(4, 0);
    // All four ways are open from (8, -2) and the empty callback holds no cell. Direction 1
    // therefore stands twice in a list of five, and even shares would be 4000 against 2000 for
    // each other way.
    for (int i = 0; i < 10000; ++i) ++chosen[static_cast<std::size_t>(WalkChoice::Choose({8, -2}, 1, {}).direction)];
    // Listed twice of five, so well ahead of each other way (the shuffle is
    // the store's one, not an even one, so the shares are not exactly 2:1).
    for (int d : {0, 2, 3}) {
        // Asks for one and a half times as many, which leaves room for the uneven shuffle.
        EXPECT_GT(chosen[1], chosen[static_cast<std::size_t>(d)] * 3 / 2) << d;
        EXPECT_GT(chosen[static_cast<std::size_t>(d)], 1000) << d;
    }
    EXPECT_EQ(WalkChoice::YawFor(0), 90.0f);
    EXPECT_EQ(WalkChoice::YawFor(3), 0.0f);
}

TEST(WalkerRules, AFedTurtleWalksArrivesRestsAndGoesAgain) {
    engine::Random::seed(5);
    WalkerState s;
    // Equal current and next cells mean that no walk is planned yet.
    s.current = s.next = {8, -2};
    s.reserved = {s.current, s.current};
    const WalkChoice::Reserved none;
    WalkerRules::Outcome o{};
    // Ready: plans; a dropped plan can only follow from a held cell, and none is held.
    o = WalkerRules::Tick(s, true, false, 12, none);
    ASSERT_TRUE(s.isStart);
    ASSERT_FALSE(s.next == s.current);
    EXPECT_TRUE(o.seekPath);
    EXPECT_EQ(o.anim, WalkerRules::Anim::Walk);
    EXPECT_FALSE(s.idle);
    // Walking until the agent arrives.
    o = WalkerRules::Tick(s, true, false, 12, none);
    // The third argument tells whether the agent has arrived. While it is false, the state stays
    // between isStart and isEnd and no new animation is asked for.
    EXPECT_FALSE(s.isEnd);
    EXPECT_EQ(o.anim, WalkerRules::Anim::None);
    o = WalkerRules::Tick(s, true, true, 12, none);
    ASSERT_TRUE(s.isEnd);
    EXPECT_GE(s.waitTime, 8);
    EXPECT_LE(s.waitTime, 12);
    EXPECT_TRUE(LandGrid::AlongX(s.facing));  // a turtle rests sideways
    EXPECT_TRUE(o.anim == WalkerRules::Anim::Idle1 || o.anim == WalkerRules::Anim::Rest1);
    EXPECT_FALSE(o.spiralEyes);
    EXPECT_TRUE(s.idle);
    // Kept from before the wait, because the end of the rest is where current has to equal the
    // cell walked to.
    const LandCell target = s.next;
    int ticks = 0;
    // Each tick takes one off the wait, so the number of ticks must fall in the same 8 to 12 as
    // the wait drawn on arrival.
    while (s.isEnd) {
        WalkerRules::Tick(s, true, false, 12, none);
        ++ticks;
    }
    EXPECT_GE(ticks, 8);
    EXPECT_LE(ticks, 12);
    EXPECT_EQ(s.current, target);
    EXPECT_FALSE(s.isStart);
}

TEST(WalkerRules, AHungryTurtleRestsUntilFed) {
    engine::Random::seed(9);
    WalkerState s;
    s.current = s.next = {4, -3};
    // The count of 0 makes the turtle hungry. It still enters isStart, but with next left on its
    // own cell and no path to seek.
    WalkerRules::Outcome o = WalkerRules::Tick(s, true, false, 0, {});
    EXPECT_TRUE(s.isStart);
    EXPECT_FALSE(o.seekPath);
    EXPECT_EQ(s.next, s.current);
    // The rest begins although the arrival flag is false, as there was no walk to finish.
    o = WalkerRules::Tick(s, true, false, 0, {});
    EXPECT_TRUE(s.isEnd);
    EXPECT_EQ(o.anim, WalkerRules::Anim::Rest1);
    EXPECT_TRUE(o.spiralEyes);
    // While the turtle stays hungry the wait does not run down, so after 50 ticks it still stands
    // at its full value.
    for (int i = 0; i < 50; ++i) WalkerRules::Tick(s, true, false, 0, {});
    EXPECT_EQ(s.waitTime, WalkerRules::kHungryWait);
    EXPECT_TRUE(s.isEnd);
    // Fed: the last three ticks of the wait, then it walks.
    for (int i = 0; i < 3; ++i) WalkerRules::Tick(s, true, false, 5, {});
    // The end of the wait clears isStart only; planning the next walk takes one more tick.
    EXPECT_FALSE(s.isStart);
    o = WalkerRules::Tick(s, true, false, 5, {});
    EXPECT_TRUE(o.seekPath);
}

TEST(WalkerRules, AHiddenTurtleDropsItsWalk) {
    WalkerState s;
    s.isStart = true;
    s.current = {1, -1};
    s.next = {3, -1};
    // The second argument is false for a hidden turtle. A walk under way (isStart without isEnd)
    // is dropped, while the case below, with both flags set, is a rest and keeps its wait.
    WalkerRules::Tick(s, false, false, 12, {});
    EXPECT_FALSE(s.isStart);
    EXPECT_FALSE(s.isEnd);
    // A wait is kept while hidden.
    s.isStart = s.isEnd = true;
    s.waitTime = 5;
    WalkerRules::Tick(s, false, false, 12, {});
    EXPECT_EQ(s.waitTime, 5);
}

TEST(WalkerRules, HeldCellsRoundHalvesToEven) {
    struct Case {
        float x, z;
        int facing;
        bool idle;
        LandCell at, ahead;
    };
    // 2.5 goes down to 2 but 3.5 up to 4, and -0.5 becomes 0, where rounding away from zero would
    // give -1. The second cell is one step ahead in the facing direction: (2, -2) facing 1 also
    // holds (3, -2). An idle turtle holds its own cell twice.
    const Case cases[] = {
        {2.5f, -1.5f, 1, false, {2, -2}, {3, -2}}, {3.5f, -0.4f, 0, false, {4, 0}, {4, 1}},
        {-0.5f, -2.6f, 3, false, {0, -3}, {-1, -3}}, {7.2f, -3.0f, 2, true, {7, -3}, {7, -3}},
    };
    for (const Case& c : cases) {
        const auto r = WalkerRules::ReservedCells(c.x, c.z, c.facing, c.idle);
        EXPECT_EQ(r[0], c.at) << c.x;
        EXPECT_EQ(r[1], c.ahead) << c.x;
    }
    // In all four directions the way back leads to the first held cell, the one behind the cell
    // ahead.
    EXPECT_EQ(WalkerRules::WalkBackTarget({LandCell{3, -2}, LandCell{4, -2}}, 1), (LandCell{3, -2}));
    EXPECT_EQ(WalkerRules::WalkBackTarget({LandCell{3, -2}, LandCell{2, -2}}, 3), (LandCell{3, -2}));
    EXPECT_EQ(WalkerRules::WalkBackTarget({LandCell{3, -2}, LandCell{3, -1}}, 0), (LandCell{3, -2}));
    EXPECT_EQ(WalkerRules::WalkBackTarget({LandCell{3, -2}, LandCell{3, -3}}, 2), (LandCell{3, -2}));
}

TEST(CollisionRules, WhoStepsBack) {
    using W = CollisionRules::Walker;
    struct Case {
        const char* what;
        W me, you;
        bool meBack, youBack;
    };
    // Judge looks from the side of me. The first two rows are the same kind of pair with the roles
    // swapped, and only the follower judged as me steps back. Head-on walkers both step back, even
    // when one is idle. For crossing walkers the cells ahead decide: in the last row they differ,
    // (5, -2) and (4, -2), so both go on although one stands where the other is heading.
    const Case cases[] = {
        {"follower yields", {1, false, {LandCell{2, -1}, {3, -1}}}, {1, false, {LandCell{3, -1}, {4, -1}}}, true, false},
        {"leader walks on", {1, false, {LandCell{3, -1}, {4, -1}}}, {1, false, {LandCell{2, -1}, {3, -1}}}, false, false},
        {"idle follower stays", {1, true, {LandCell{2, -1}, {2, -1}}}, {1, false, {LandCell{2, -1}, {3, -1}}}, false, false},
        {"head-on", {1, false, {LandCell{2, -1}, {3, -1}}}, {3, false, {LandCell{3, -1}, {2, -1}}}, true, true},
        {"head-on along z", {0, false, {LandCell{5, -3}, {5, -2}}}, {2, true, {LandCell{5, -2}, {5, -2}}}, true, true},
        {"crossing, same target", {0, false, {LandCell{5, -3}, {5, -2}}}, {3, false, {LandCell{6, -2}, {5, -2}}}, true, false},
        {"crossing, me idle", {0, true, {LandCell{5, -2}, {5, -2}}}, {3, false, {LandCell{6, -2}, {5, -2}}}, false, true},
        {"crossing, both idle", {0, true, {LandCell{5, -2}, {5, -2}}}, {3, true, {LandCell{5, -2}, {5, -2}}}, false, false},
        {"crossing, other targets", {0, false, {LandCell{5, -3}, {5, -2}}}, {3, false, {LandCell{5, -2}, {4, -2}}}, false, false},
    };
    for (const Case& c : cases) {
        const CollisionRules::Verdict v = CollisionRules::Judge(c.me, c.you);
        EXPECT_EQ(v.meBack, c.meBack) << c.what;
        EXPECT_EQ(v.youBack, c.youBack) << c.what;
    }
}

}  // namespace

#include "app/pets/DropCell.h"

namespace {

TEST(DropCell, LandsUnderTheTurtleOrOnTheNearestFreeCellInView) {
    // The ring order: lower edge left to right, right edge upwards, upper
    // edge right to left, left edge downwards.
    EXPECT_EQ(DropCell::Ring({5, -2}, 1),
              (std::vector<LandCell>{{5, -3}, {6, -3}, {6, -2}, {6, -1}, {5, -1}, {4, -1}, {4, -2}, {4, -3}}));
    // A ring at distance r has 8 * r cells, so 16 for the second.
    EXPECT_EQ(DropCell::Ring({5, -2}, 2).size(), 16u);
    struct Case {
        const char* what;
        float x, z, camera;
        std::vector<LandCell> taken;
        LandCell lands;
    };
    const LandCell from{12, -4};
    std::vector<LandCell> rings12;  // (5, -2) and its first two rings, in view of a camera at 5
    for (int x = 3; x <= 7; ++x)
        for (int z = -4; z <= 0; ++z) rings12.push_back({x, z});
    // The camera value limits the view along x: from 9, cell 5 is out of view and 6 is in it. In
    // the last row (8, -4) is taken too, and the turtle goes back to its old cell although (8,
    // -3), further along the same ring, is free.
    const Case cases[] = {
        {"free cell under it", 5.4f, -2.5f, 5, {}, {5, -2}},
        {"halves to even", 4.5f, -1.5f, 5, {}, {4, -2}},
        {"dragged below the land", 30.0f, 4.0f, 17, {}, {19, 0}},
        {"never by the door", -3.2f, 0.4f, 0, {}, {-3, -1}},
        {"first free of ring 1", 5, -2, 5, {{5, -2}, {5, -3}}, {6, -3}},
        {"ring 1 out of view", 5, -2, 9, {{5, -2}}, {6, -3}},
        // ring 3's lower edge is off the land and skipped: its first cell in view is (8, -4)
        {"rings 1 and 2 taken: the first of ring 3", 5, -2, 5, rings12, {8, -4}},
        {"ring 3's first taken: back where it came from", 5, -2, 5, [&] {
             // Works on a copy, so rings12 stays as the row above needs it. The lambda runs while
             // the table is being built, which is why rings12 has to be filled before.
             auto t = rings12;
             t.push_back({8, -4});
             return t;
         }(), from},
    };
    for (const Case& c : cases) EXPECT_EQ(DropCell::Find(c.x, c.z, c.camera, c.taken, from), c.lands) << c.what;
}

}  // namespace
