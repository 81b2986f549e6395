/*
 * Holds the tour as one fixed table and answers questions about it by page number. Three small
 * builders fill in a step, so a table row names only what differs from the defaults. The table is
 * built on the first call of all() and then shared read-only. Lookups go through at(), so
 * movesOn() given a page outside the tour judges the first or last step instead of reading past
 * the array.
 */
#include "app/onboarding/TurtleIntroSteps.h"

#include <algorithm>
#include <cmath>

#include "app/core/Utilities.h"

namespace {

TourStep talk(const char* term) {
    TourStep s;
    s.moves = true;  // the camera settles on the field, the spotlight waits off screen
    s.term = term;
    return s;
}

// In the table a size of {0, 0} goes with the spots that padding() knows, which are measured on
// screen; Land and None bring a fixed size.
TourStep move(float cameraX, TourSpot spot, engine::Vec2 size, float time, const char* term, const char* animation,
              bool knownScreensOnly = false) {
    TourStep s;
    s.moves = true;
    s.cameraX = cameraX;
    s.spot = spot;
    s.holeSize = size;
    s.moveTime = time;
    s.term = term;
    s.animation = animation;
    s.onKnownScreensOnly = knownScreensOnly;
    return s;
}

TourStep picture(int which, const char* term, const char* animation) {
    TourStep s;
    s.picture = which;
    s.term = term;
    s.animation = animation;
    return s;
}

}  // namespace

const std::array<TourStep, TurtleIntroSteps::kTotal>& TurtleIntroSteps::all() {
    // The array's length is kTotal: an extra row would not compile, but a missing one would leave
    // a default step at the end, with no picture and an empty term.
    static const std::array<TourStep, kTotal> steps = {
        talk("TurtleIntro/Turtle_1"),
        move(-1.15f, TourSpot::Plot, {0, 0}, 0, "TurtleIntro/Turtle_2", "Talk3"),
        picture(0, "TurtleIntro/Turtle_3", "Talk1"),
        picture(1, "TurtleIntro/Turtle_4", "Talk5"),
        picture(2, "TurtleIntro/Turtle_5", "Talk3"),
        picture(3, "TurtleIntro/Turtle_6", "Talk1"),
        move(-1.15f, TourSpot::SeedCounter, {0, 0}, 0.4f, "TurtleIntro/Turtle_7", "Talk5", true),
        move(-1.15f, TourSpot::FruitCounter, {0, 0}, 0.4f, "TurtleIntro/Turtle_8", "Talk3", true),
        move(-3, TourSpot::Land, {620, 500}, 0.4f, "TurtleIntro/Turtle_9", "Talk4"),
        picture(4, "TurtleIntro/Turtle_10", "Talk1"),
        picture(5, "TurtleIntro/Turtle_11", "Talk4"),
        move(-3, TourSpot::HomeBar, {0, 0}, 0.4f, "TurtleIntro/Turtle_12", "Talk1", true),
        move(-3, TourSpot::None, {100, 100}, 0, "TurtleIntro/Turtle_13", "Talk2"),
    };
    return steps;
}

const TourStep& TurtleIntroSteps::at(int page) { return all()[size_t(std::clamp(page, 0, kTotal - 1))]; }

std::string TurtleIntroSteps::counterText(int page) {
    const int step = std::clamp(page, 0, kTotal - 1) + 1;
    return "( " + Utilities::FormatQuantity(step) + "/" + Utilities::FormatQuantity(kTotal) + " )";
}

// From -1.15 to -3 is 1.85 columns, or 0.185 s, so the minimum of 0.5 s applies; only glides over
// 5 columns take longer.
float TurtleIntroSteps::cameraTime(float from, float to) { return std::max(kMinCameraTime, std::fabs(from - to) / 10); }

bool TurtleIntroSteps::movesOn(int page, int deviceClass) {
    const TourStep& s = at(page);
    if (!s.moves) return false;
    if (!s.onKnownScreensOnly) return true;
    return deviceClass == 1 || deviceClass == 2 || deviceClass == 5;
}

engine::Vec2 TurtleIntroSteps::padding(TourSpot spot) {
    switch (spot) {
        case TourSpot::Plot: return {36, 36};
        case TourSpot::SeedCounter: return {40, 50};
        case TourSpot::FruitCounter: return {40, 50};
        case TourSpot::HomeBar: return {20, 40};
        default: return {0, 0};
    }
}
