#include "app/onboarding/OnboardingWindows.h"

#include "app/onboarding/StartIntroWindow.h"
#include "engine/assets/Prefabs.h"

void OnboardingWindows::registerAll() {
    engine::Prefabs::registerFactory(StartIntroWindow::kAsset,
                                     [](engine::Node* parent) { return StartIntroWindow::build(parent, "startintro"); });
}
