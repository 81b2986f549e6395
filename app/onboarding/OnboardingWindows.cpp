/*
 * Ties each window's asset name to a function that builds it under a given parent. Registering
 * builds nothing yet, so it must come before the first of these windows is opened.
 */
#include "app/onboarding/OnboardingWindows.h"

#include "app/onboarding/EvergreenScript.h"
#include "app/onboarding/StartIntroWindow.h"
#include "app/onboarding/TurtleIntroScript.h"
#include "engine/assets/Prefabs.h"

void OnboardingWindows::registerAll() {
    // The second argument is the window's key, which the factory's own signature has no room for.
    engine::Prefabs::registerFactory(StartIntroWindow::kAsset,
                                     [](engine::Node* parent) { return StartIntroWindow::build(parent, "startintro"); });
    engine::Prefabs::registerFactory(TurtleIntroScript::kAsset,
                                     [](engine::Node* parent) { return TurtleIntroScript::build(parent); });
    engine::Prefabs::registerFactory(EvergreenScript::kAsset,
                                     [](engine::Node* parent) { return EvergreenScript::build(parent, "evergreenintro"); });
}
