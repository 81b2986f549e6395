/*
 * Registers the challenge window's build function under its asset key, so prefab creation can
 * reach it.
 */
#include "app/learning/LearningWindows.h"

#include "app/learning/WindowChallengeScript.h"
#include "engine/assets/Prefabs.h"

void LearningWindows::registerAll() {
    engine::Prefabs::registerFactory(WindowChallengeScript::kAsset,
                                     [](engine::Node* p) { return WindowChallengeScript::build(p); });
}
