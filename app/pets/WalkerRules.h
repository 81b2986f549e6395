#pragma once
#include <array>

#include "app/pets/LandGrid.h"
#include "app/pets/WalkChoice.h"

// Where a walker is in its round of walking and resting, as its 0.5 s tick
// reads and changes it: ready (neither flag), walking (started), waiting
// (started and ended, counting `waitTime` down).
struct WalkerState {
    bool isStart = false;
    bool isEnd = false;
    int waitTime = 0;
    LandCell current;
    LandCell next;
    int facing = LandGrid::MinusX;
    // index 0: the cell occupied, index 1: the cell ahead (the same when idle)
    std::array<LandCell, 2> reserved{};
    // Resting or standing ("Idle1", "Rest1", "Rest2"): holds its own cell only.
    bool idle = false;
};

// The decisions of one tick of a walker, with no drawing: the caller plays
// the animation, shows the eyes and asks its agent for the path.
class WalkerRules {
public:
    enum class Anim { None, Walk, Idle1, Rest1 };
    struct Outcome {
        Anim anim = Anim::None;
        bool spiralEyes = false;  // hungry look; otherwise smiling
        bool seekPath = false;    // ask the agent for a path to `next`
        bool turned = false;      // `facing` changed
    };
    // A hungry turtle's wait stops here until it is fed.
    static constexpr int kHungryWait = 3;

    // One tick. `active`: the object shows in the scene; `arrived`: the
    // agent reports the end of its path; `satiety` as last updated.
    static Outcome Tick(WalkerState& s, bool active, bool arrived, int satiety, const WalkChoice::Reserved& reserved);

    // The cells a walker holds at world position (x, z): the rounded cell
    // (halves to even) and, unless idle, the cell ahead of it.
    static std::array<LandCell, 2> ReservedCells(float x, float z, int facing, bool idle);

    // The cell a walker steps back to: of its two reserved cells, the one
    // behind along its facing.
    static LandCell WalkBackTarget(const std::array<LandCell, 2>& reserved, int facing);
};
