#pragma once

// Registers the onboarding windows' prefabs: "startintro" then opens the
// first-run road, "turtleintro" the orchard tour and "evergreenintro" the
// evergreen introduction, instead of their placeholders.
class OnboardingWindows {
public:
    static void registerAll();
};
