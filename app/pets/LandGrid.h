#pragma once
#include <array>
#include <cstddef>

// One cell of the turtles' land: integer x and z (the height is always 0).
struct LandCell {
    int x = 0;
    int z = 0;
    friend bool operator==(const LandCell&, const LandCell&) = default;
};

// The land the turtles walk on: x -5..19, z -4..0, without the five cells
// left of the plots in the front row (x < 0, z = 0): 120 cells. Facing
// directions: 0 = +z, 1 = +x, 2 = -z, 3 = -x.
class LandGrid {
public:
    static constexpr int landXmin = -5;
    static constexpr int landXmax = 19;
    static constexpr int landZmin = -4;
    static constexpr int landZmax = 0;
    static constexpr int kCells = 120;
    enum Direction { PlusZ = 0, PlusX = 1, MinusZ = 2, MinusX = 3 };

    static bool IsLand(LandCell c);
    static LandCell Step(LandCell c, int direction);
    static bool Opposite(int a, int b) { return (a + 2) % 4 == b; }
    static bool AlongX(int direction) { return direction == PlusX || direction == MinusX; }

    // The directions a walk may start in from `c`, in the order the walk
    // choice lists them (+z, -z, +x, -x).
    struct Directions {
        std::array<int, 5> list{};  // one spare slot for the doubled facing
        std::size_t count = 0;
        bool contains(int d) const;
    };
    static Directions Allowed(LandCell c);
    static bool CheckForDirection(LandCell c, int direction);

    // Up to `length` cells from `from` along `direction`, stopping at the
    // land's edge; returns how many were written.
    static std::size_t CellsAlong(LandCell from, int direction, int length, std::array<LandCell, 3>& out);
};
