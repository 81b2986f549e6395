#pragma once

// Registers the messages' pages with the prefab table in place of the hub's
// plain pages: the news, the login reminder, the post-session message and the
// rating prompt.
struct MessagesWindows {
    static void registerAll();
};
