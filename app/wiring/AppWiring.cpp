#include "app/wiring/AppWiring.h"

#include <memory>

#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudUploadTransport.h"
#include "app/core/CloudTransport.h"
#include "app/core/CoreHooks.h"
#include "app/core/StartupHooks.h"
#include "app/orchard/OrchardHooks.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/OrchardWindows.h"
#include "app/orchard/PlotManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIController.h"
#include "app/ui/UiHooks.h"
#include "app/wiring/WiredCloudHooks.h"
#include "app/wiring/WiredCoreHooks.h"
#include "app/wiring/WiredOrchardHooks.h"
#include "app/wiring/WiredStartupHooks.h"
#include "app/wiring/WiredUiHooks.h"
#include "engine/core/Node.h"

void AppWiring::install() {
    StartupHooks::install(std::make_shared<WiredStartupHooks>());
    CoreHooks::install(std::make_shared<WiredCoreHooks>());
    UiHooks::install(std::make_shared<WiredUiHooks>());
    OrchardHooks::install(std::make_shared<WiredOrchardHooks>());
    CloudHooks::install(std::make_shared<WiredCloudHooks>());
    CloudTransport::install(std::make_shared<CloudUploadTransport>());
}

void AppWiring::uninstall() {
    StartupHooks::install(nullptr);
    CoreHooks::install(nullptr);
    UiHooks::install(nullptr);
    OrchardHooks::install(nullptr);
    CloudHooks::install(nullptr);
    CloudTransport::install(nullptr);
}

void AppWiring::buildMainContent() {
    // Sound first: the start-up loads its effects before the orchard exists.
    engine::Node::create("SoundManager")->addComponent<SoundManager>();
    UIController::build();
    OrchardWindows::registerAll();
    OrchardScene::build();
    // The hub draws both sceneries (back and front) at once rather than
    // loading them, so both are ready as soon as the orchard exists.
    PlotManager::BackgroundReady();
    PlotManager::BackgroundReady();
}
