/*
 * Ties the asset key of each orchard map window to a factory that builds it under the parent it is
 * handed; registering builds nothing yet.
 */
#include "app/orchard/OrchardMapWindows.h"

#include "app/orchard/Half_Reset.h"
#include "app/orchard/Half_SampleWords.h"
#include "app/orchard/WindowMapScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Node.h"

void OrchardMapWindows::registerAll() {
    engine::Prefabs::registerFactory(WindowMapScript::kAsset, [](engine::Node* parent) { return WindowMapScript::build(parent); });
    engine::Prefabs::registerFactory(Half_SampleWords::kAsset,
                                     [](engine::Node* parent) { return Half_SampleWords::build(parent, "samplewords"); });
    // OrchardResetController opens this dialog by the name "reset".
    engine::Prefabs::registerFactory(Half_Reset::kAsset, [](engine::Node* parent) { return Half_Reset::build(parent, "reset"); });
}
