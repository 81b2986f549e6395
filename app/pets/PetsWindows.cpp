#include "app/pets/PetsWindows.h"

#include "app/pets/Half_Info_TurtleIntro.h"
#include "app/pets/Window_TurtleShopScript.h"
#include "engine/assets/Prefabs.h"

void PetsWindows::registerAll() {
    engine::Prefabs::registerFactory(Window_TurtleShopScript::kAsset, [](engine::Node* p) { return Window_TurtleShopScript::build(p); });
    engine::Prefabs::registerFactory(Half_Info_TurtleIntro::kAsset, [](engine::Node* p) { return Half_Info_TurtleIntro::build(p); });
}
