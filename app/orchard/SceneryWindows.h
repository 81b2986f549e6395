#pragma once

// Registers the scenery window ("scenebg": each orchard's background and
// music) with the hub's window table, in place of its plain page.
struct SceneryWindows {
    static void registerAll();
};
