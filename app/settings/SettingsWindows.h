#pragma once

// Registers the settings subsystem's screens with the prefab table, in place
// of the hub's plain pages.
struct SettingsWindows {
    static void registerAll();
};
