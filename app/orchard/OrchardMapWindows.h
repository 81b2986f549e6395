#pragma once

// Registers the orchard map ("map"), its sample-words popup ("samplewords")
// and the orchard reset's dialog ("reset")
// with the hub's window table, in place of their plain pages.
struct OrchardMapWindows {
    static void registerAll();
};
