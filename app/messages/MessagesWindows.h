#pragma once

// Registers the messages' pages with the prefab table: the news and the
// login reminder replace their placeholders.
struct MessagesWindows {
    static void registerAll();
};
