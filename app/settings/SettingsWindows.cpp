#include "app/settings/SettingsWindows.h"

#include "app/settings/WindowProfileScript.h"
#include "engine/assets/Prefabs.h"

void SettingsWindows::registerAll() {
    engine::Prefabs::registerFactory(WindowProfileScript::kAsset, [](engine::Node* p) { return WindowProfileScript::build(p); });
}
