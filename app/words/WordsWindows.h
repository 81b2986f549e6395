#pragma once

// Puts the word library's screens in place of their placeholder pages.
struct WordsWindows {
    static void registerAll();
};
