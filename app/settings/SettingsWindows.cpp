#include "app/settings/SettingsWindows.h"

#include "app/settings/Half_Setting_AutoPlay.h"
#include "app/settings/ProfileBtnCount.h"
#include "app/settings/WindowProfileScript.h"
#include "engine/assets/Prefabs.h"

void SettingsWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_Setting_AutoPlay::kAsset, [](engine::Node* p) { return Half_Setting_AutoPlay::build(p); });
    engine::Prefabs::registerFactory(WindowProfileScript::kAsset, [](engine::Node* p) { return WindowProfileScript::build(p); });
}

void SettingsWindows::placeStreakBadge(engine::Node* profileButton) { ProfileBtnCount::attach(profileButton); }
