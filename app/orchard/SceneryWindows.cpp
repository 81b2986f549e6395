/*
 * Registers the function that builds the scenery window under that window's own asset key.
 */
#include "app/orchard/SceneryWindows.h"

#include "app/orchard/WindowSceneBG.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Node.h"

void SceneryWindows::registerAll() {
    engine::Prefabs::registerFactory(WindowSceneBG::kAsset, [](engine::Node* parent) { return WindowSceneBG::build(parent); });
}
