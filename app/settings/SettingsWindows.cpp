#include "app/settings/SettingsWindows.h"

#include "app/settings/ContactUsScript.h"
#include "app/settings/Half_Setting_AutoPlay.h"
#include "app/settings/RightFAQ.h"
#include "app/settings/WindowProfileScript.h"
#include "engine/assets/Prefabs.h"

void SettingsWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_Setting_AutoPlay::kAsset, [](engine::Node* p) { return Half_Setting_AutoPlay::build(p); });
    engine::Prefabs::registerFactory(WindowProfileScript::kAsset, [](engine::Node* p) { return WindowProfileScript::build(p); });
    engine::Prefabs::registerFactory(RightFAQ::kAsset, [](engine::Node* p) { return RightFAQ::build(p); });
    engine::Prefabs::registerFactory(ContactUsScript::kAsset, [](engine::Node* p) { return ContactUsScript::build(p); });
}
