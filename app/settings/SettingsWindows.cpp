/*
 * Ties six settings screens to their asset names in the prefab table and puts the streak badge on
 * a given profile button. Registration builds nothing: a screen's node comes from its own static
 * build when the factory is called with a parent.
 */
#include "app/settings/SettingsWindows.h"

#include "app/settings/AboutUsScript.h"
#include "app/settings/Half_Setting_AutoPlay.h"
#include "app/settings/ProfileBtnCount.h"
#include "app/settings/RightAccountScript.h"
#include "app/settings/RightWebViewScript.h"
#include "app/settings/SettingsScript.h"
#include "app/settings/WindowProfileScript.h"
#include "engine/assets/Prefabs.h"

// A screen asked for by its kAsset before this has run finds no factory from here.
void SettingsWindows::registerAll() {
    engine::Prefabs::registerFactory(Half_Setting_AutoPlay::kAsset, [](engine::Node* p) { return Half_Setting_AutoPlay::build(p); });
    engine::Prefabs::registerFactory(WindowProfileScript::kAsset, [](engine::Node* p) { return WindowProfileScript::build(p); });
    engine::Prefabs::registerFactory(SettingsScript::kAsset, [](engine::Node* p) { return SettingsScript::build(p); });
    engine::Prefabs::registerFactory(RightAccountScript::kAsset, [](engine::Node* p) { return RightAccountScript::build(p); });
    engine::Prefabs::registerFactory(RightWebViewScript::kAsset, [](engine::Node* p) { return RightWebViewScript::build(p); });
    engine::Prefabs::registerFactory(AboutUsScript::kAsset, [](engine::Node* p) { return AboutUsScript::build(p); });
}

void SettingsWindows::placeStreakBadge(engine::Node* profileButton) { ProfileBtnCount::attach(profileButton); }
