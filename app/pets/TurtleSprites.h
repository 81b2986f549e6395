#pragma once
#include <string>

// The turtles' pictures by pet id (assets/sprites/turtles/).
struct TurtleSprites {
    // The kind's folder ("rps"); "" for an id that names no kind.
    static std::string folder(int petId);
    // The front view, as the sheet and the shop show a turtle.
    static std::string portrait(int petId);
};
