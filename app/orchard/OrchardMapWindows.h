#pragma once

// Registers the orchard map ("map") and its sample-words popup ("samplewords")
// with the hub's window table, in place of their plain pages.
struct OrchardMapWindows {
    static void registerAll();
};
