#pragma once

// Registers the orchard's dialogs with the hub's window table: the daily
// check-in ("check", and "checkoverlay" straight on the treasure), the
// first-sowing reward ("reclaim") and the counter info ("info_seedandfruit").
struct OrchardWindows {
    static void registerAll();
};
