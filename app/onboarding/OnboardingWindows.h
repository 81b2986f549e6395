#pragma once

// Registers the first-run window's prefab: "startintro" then opens the road
// instead of its placeholder.
class OnboardingWindows {
public:
    static void registerAll();
};
