#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

// What the orchard tour shows at each of its thirteen steps, and the timing
// rules its window follows. A step either moves the orchard's camera and the
// spotlight onto something of the home screen, or leaves the camera where it
// is and shows one of the six pictures; every step has the turtle say one
// line. Camera positions are land columns from plot 0 (negative: left of
// it, as far as the field's bounds let the camera go).
enum class TourSpot {
    None,          // parked off screen
    Plot,          // the first plot of the field
    SeedCounter,   // the seed counter of the home screen
    FruitCounter,  // the fruit counter
    Land,          // the middle of the field in view, where the turtles stroll
    HomeBar,       // the home bar's buttons
};

struct TourStep {
    bool moves = false;       // camera and spotlight move (else a picture shows)
    float cameraX = 1;        // where the camera goes when it moves
    TourSpot spot = TourSpot::None;
    engine::Vec2 holeSize{100, 100};  // the spotlight's size (measured round the plot, the counters and the bar)
    float moveTime = 0;       // the spotlight's glide to its target
    int picture = -1;         // the picture shown instead (0 to 5)
    const char* term = "";    // the turtle's line
    const char* animation = "";  // the turtle's gesture ("" for none)
    bool onKnownScreensOnly = false;  // the spotlight moves only on the three known screen classes
};

class TurtleIntroSteps {
public:
    static constexpr int kTotal = 13;
    static constexpr int kPictures = 6;
    // Next and Prev stay locked this long after a press, so fast taps cannot skip a step.
    static constexpr float kButtonLock = 0.75f;
    static constexpr float kMinCameraTime = 0.5f;

    static const std::array<TourStep, kTotal>& all();
    // The step `page` (0-based) shown: clamped into the tour.
    static const TourStep& at(int page);
    // "( 3/13 )" for page 2, numbers with thousands separators.
    static std::string counterText(int page);
    // A camera glide from `from` to `to` takes a tenth of the distance in
    // seconds, never less than half a second.
    static float cameraTime(float from, float to);
    // Whether step `page` moves its spotlight and camera on a screen of class
    // `deviceClass` (1 tablet, 2 tall phone, 5 wide phone); a step that does
    // not leaves both where the step before left them and only talks.
    static bool movesOn(int page, int deviceClass);
    // The spotlight's padding round a target the step measures (the plot,
    // the counters and the home bar), in the window's units.
    static engine::Vec2 padding(TourSpot spot);
};
