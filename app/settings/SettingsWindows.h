#pragma once

namespace engine {
class Node;
}

// Registers the settings subsystem's screens with the prefab table, in place
// of the hub's plain pages.
struct SettingsWindows {
    static void registerAll();
    // The streak badge on the home screen's profile button.
    static void placeStreakBadge(engine::Node* profileButton);
};
