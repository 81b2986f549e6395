/*
 * Gives other subsystems one door to the turtles: questions go to the current TurtleManager, to
 * EggScript's pet id and price or to the mother-turtle flag, and nothing is cached here. A
 * purchase hides the turtles, closes the shop and hands over to the egg scene, or creates the
 * turtle directly when there is no scene.
 */
#include "app/pets/PetsFacade.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/OrchardService.h"
#include "app/pets/EggScene.h"
#include "app/pets/EggScript.h"
#include "app/pets/TurtleManager.h"
#include "app/pets/Window_TurtleShopScript.h"
#include "app/ui/FullWindowScript.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

std::string PetsFacade::purchaseTurtleName() const { return ObjectInSceenInfo::GetTurtleText(EggScript::pet_id); }

void PetsFacade::startTurtlePurchase() {
    TurtleManager* manager = TurtleManager::current();
    if (manager) {
        manager->ShowOrHideAllPet(false);
        manager->MoveAllPetToPlot();
    }
    if (auto* shop = Window_TurtleShopScript::me; shop && shop->window) {
        // Raised before CloseWindow, so code run by the closing can already tell this exit from an
        // ordinary one.
        shop->leavingForEgg = true;
        shop->window->CloseWindow(true);
    }
    if (EggScene* scene = EggScene::ensure(OrchardService::get().fieldLayer())) {
        scene->ShowEgg();
        return;
    }
    // No orchard to hatch on: the purchase still goes through, without its scene.
    engine::Log::tagged(engine::LogLevel::Warning, "Pets", "no orchard field for the egg scene; the turtle is bought at once");
    if (!manager) return;
    // The counters are refreshed just when CreatePet reports success; the turtles hidden above
    // come back either way.
    if (manager->CreatePet(EggScript::pet_id, EggScript::pet_price)) OrchardService::get().refreshCounters();
    manager->ShowOrHideAllPet(true);
}

bool PetsFacade::orchardHasMom() const { return TurtleManager::hasMom; }

TurtleManager* PetsFacade::turtles() { return TurtleManager::current(); }

PetWalker* PetsFacade::walkerOf(int petId) {
    TurtleManager* m = TurtleManager::current();
    return m ? m->walkerOf(petId) : nullptr;
}
