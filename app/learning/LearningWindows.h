#pragma once

// Puts the learning sessions' panels in place of their placeholder pages.
struct LearningWindows {
    static void registerAll();
};
