/*
 * Fills the engine's prefab table with factories that build the orchard's dialogs in code under a
 * given parent, so it has to run before one of them is asked for.
 */
#include "app/orchard/OrchardWindows.h"

#include "app/orchard/Half_Check.h"
#include "app/orchard/Half_Info_SeedAndFruit.h"
#include "app/orchard/Half_Reclaim.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Node.h"

void OrchardWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_Check::kAsset,
                                     [](engine::Node* parent) { return Half_Check::build(parent, "check"); });
    engine::Prefabs::registerFactory("Half_CheckOverlay", [](engine::Node* parent) {
        // Set before the build, since both check-in names build the same class and differ here
        // only by this flag and the key.
        Half_Check::treasureOnly() = true;
        return Half_Check::build(parent, "checkoverlay");
    });
    engine::Prefabs::registerFactory(Half_Reclaim::kAsset,
                                     [](engine::Node* parent) { return Half_Reclaim::build(parent, "reclaim"); });
    engine::Prefabs::registerFactory(Half_Info_SeedAndFruit::kAsset, [](engine::Node* parent) {
        return Half_Info_SeedAndFruit::build(parent, "info_seedandfruit");
    });
}
