#pragma once

// Registers the messages subsystem's screens with the prefab table, in place
// of the hub's plain pages.
struct MessagesWindows {
    static void registerAll();
};
