#pragma once

// The turtles' windows (shop, egg, sheet, word games) registered with the
// window framework.
struct PetsWindows {
    static void registerAll();
};
