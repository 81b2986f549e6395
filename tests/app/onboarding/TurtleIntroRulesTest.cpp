// The orchard tour's rules: its thirteen steps, the step counter, the camera
// glide times, the steps that move only on the known screen classes, and the
// buttons with their lock after each press, on a clock the test steps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/onboarding/TurtleIntroButtons.h"
#include "app/onboarding/TurtleIntroSteps.h"

namespace {

using S = TurtleIntroSteps;

TEST(TurtleIntroSteps, ThirteenStepsEachWithItsOwnLineAndEverySixPicturesOnce) {
    std::set<std::string> terms;
    std::multiset<int> pictures;
    for (int page = 0; page < S::kTotal; ++page) {
        const TourStep& s = S::at(page);
        EXPECT_EQ(s.term, "TurtleIntro/Turtle_" + std::to_string(page + 1)) << page;
        terms.insert(s.term);
        if (s.picture >= 0) pictures.insert(s.picture);
        // A step either moves or shows a picture, never both.
        EXPECT_NE(s.moves, s.picture >= 0) << page;
    }
    EXPECT_EQ(terms.size(), 13u);
    EXPECT_EQ(pictures, (std::multiset<int>{0, 1, 2, 3, 4, 5}));
    // The greeting talks without a gesture (the turtle waves on its own); every other step gestures.
    EXPECT_STREQ(S::at(0).animation, "");
    for (int page = 1; page < S::kTotal; ++page) EXPECT_STRNE(S::at(page).animation, "") << page;
    // What each moving step points at.
    const std::vector<std::pair<int, TourSpot>> spots = {
        {0, TourSpot::None}, {1, TourSpot::Plot}, {6, TourSpot::SeedCounter}, {7, TourSpot::FruitCounter},
        {8, TourSpot::Land}, {11, TourSpot::HomeBar}, {12, TourSpot::None}};
    for (auto [page, spot] : spots) EXPECT_EQ(S::at(page).spot, spot) << page;
    // Out of range is clamped to the first and the last step.
    EXPECT_EQ(&S::at(-3), &S::at(0));
    EXPECT_EQ(&S::at(40), &S::at(12));
}

TEST(TurtleIntroSteps, CounterText) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "( 1/13 )"}, {8, "( 9/13 )"}, {12, "( 13/13 )"}, {-1, "( 1/13 )"}, {13, "( 13/13 )"}};
    for (const auto& [page, text] : cases) EXPECT_EQ(S::counterText(page), text) << page;
}

TEST(TurtleIntroSteps, CameraGlidesATenthOfTheDistanceButAtLeastHalfASecond) {
    struct Case {
        float from, to, seconds;
    };
    const std::vector<Case> cases = {
        {1, 1, 0.5f},        // staying put
        {1, -1.15f, 0.5f},   // the tour's own glides are short
        {-1.15f, -3, 0.5f},
        {0, 4.9f, 0.5f},     // under five units
        {0, 5, 0.5f},        // exactly five
        {0, -8, 0.8f},       // longer: a tenth of it
        {12, -3, 1.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(S::cameraTime(c.from, c.to), c.seconds) << c.from << " to " << c.to;
}

TEST(TurtleIntroSteps, CountersAndBarMoveOnlyOnTheKnownScreenClasses) {
    for (int device : {0, 1, 2, 3, 5, 7}) {
        const bool known = device == 1 || device == 2 || device == 5;
        for (int page = 0; page < S::kTotal; ++page) {
            const bool guarded = page == 6 || page == 7 || page == 11;
            const bool expected = S::at(page).moves && (!guarded || known);
            EXPECT_EQ(S::movesOn(page, device), expected) << "page " << page << " device " << device;
        }
    }
}

// The buttons on a clock the test moves.
struct Tour {
    TurtleIntroButtons b;
    double t = 10;
    bool next() { return b.next(t); }
    bool prev() { return b.prev(t); }
    void wait(double s) { t += s; }
    TurtleIntroButtons::View view() const { return b.view(t); }
};

TEST(TurtleIntroButtons, ThePressesAreLockedForThreeQuartersOfASecond) {
    Tour tour;
    EXPECT_TRUE(tour.view().nextEnabled);
    EXPECT_FALSE(tour.view().prevEnabled) << "nothing before the first step";
    EXPECT_TRUE(tour.view().prevDimmed);
    EXPECT_FALSE(tour.prev());
    ASSERT_TRUE(tour.next());
    EXPECT_EQ(tour.b.page(), 1);
    // Fast taps during the lock do nothing, in either direction.
    for (double dt : {0.0, 0.3, 0.44}) {
        tour.wait(dt);
        EXPECT_FALSE(tour.next());
        EXPECT_FALSE(tour.prev());
    }
    EXPECT_EQ(tour.b.page(), 1);
    tour.wait(0.01);  // 0.75 s after the press
    EXPECT_TRUE(tour.view().nextEnabled);
    EXPECT_TRUE(tour.view().prevEnabled);
    EXPECT_FALSE(tour.view().prevDimmed);
    ASSERT_TRUE(tour.prev());
    EXPECT_EQ(tour.b.page(), 0);
    tour.wait(0.75);
    EXPECT_FALSE(tour.view().prevEnabled) << "back on the first step Prev greys again";
    EXPECT_TRUE(tour.view().prevDimmed);
}

TEST(TurtleIntroButtons, TheLastStepTradesNextAndSkipForDoneAndPrevBringsThemBack) {
    Tour tour;
    for (int i = 0; i < 20; ++i) {  // more presses than steps
        tour.next();
        tour.wait(0.75);
    }
    EXPECT_EQ(tour.b.page(), 12);
    auto v = tour.view();
    EXPECT_FALSE(v.nextShown);
    EXPECT_FALSE(v.nextEnabled);
    EXPECT_FALSE(v.skipShown);
    EXPECT_TRUE(v.doneShown);
    EXPECT_TRUE(v.prevEnabled);
    EXPECT_FALSE(tour.b.skip()) << "no skip on the last step";
    ASSERT_TRUE(tour.prev());
    tour.wait(0.75);
    v = tour.view();
    EXPECT_EQ(tour.b.page(), 11);
    EXPECT_TRUE(v.nextShown && v.nextEnabled && v.skipShown);
    EXPECT_FALSE(v.doneShown);
    EXPECT_FALSE(tour.b.done()) << "Done only on the last step";
    ASSERT_TRUE(tour.next());
    tour.wait(0.75);
    EXPECT_TRUE(tour.b.done());
    EXPECT_FALSE(tour.b.done()) << "once";
    EXPECT_TRUE(tour.b.ended());
    v = tour.view();
    EXPECT_FALSE(v.prevEnabled || v.doneEnabled || v.nextEnabled);
}

TEST(TurtleIntroButtons, SkipEndsTheTourOnceFromAnyStepButTheLast) {
    for (int steps : {0, 1, 6, 11}) {
        Tour tour;
        for (int i = 0; i < steps; ++i) {
            tour.next();
            tour.wait(0.75);
        }
        ASSERT_EQ(tour.b.page(), steps);
        EXPECT_TRUE(tour.b.skip()) << steps;
        EXPECT_FALSE(tour.b.skip()) << steps;
        EXPECT_FALSE(tour.next()) << "nothing moves after the end";
        EXPECT_FALSE(tour.view().skipEnabled);
    }
}

}  // namespace
