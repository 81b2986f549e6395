#include "app/wiring/AppWiring.h"

#include <memory>

#include "app/cloud/CloudFacade.h"
#include "app/cloud/CloudHooks.h"
#include "app/cloud/CloudWindows.h"
#include "app/cloud/DeepLinkManager.h"
#include "app/cloud/ServiceAPI.h"
#include "app/cloud/CloudUploadTransport.h"
#include "app/core/CloudTransport.h"
#include "app/core/StoreService.h"
#include "app/learning/CourseFacade.h"
#include "app/learning/EvaluationScript.h"
#include "app/messages/LocalNotify.h"
#include "app/messages/MessagesFacade.h"
#include "app/messages/MessagesWindows.h"
#include "app/native/DesktopReminders.h"
#include "app/native/ScreenCapture.h"
#include "app/messages/PostSessionHooks.h"
#include "app/learning/LearningWindows.h"
#include "app/native/FileAnalytics.h"
#include "app/onboarding/OnboardingFacade.h"
#include "app/onboarding/OnboardingWindows.h"
#include "app/messages/MessagesFacade.h"
#include "app/messages/MessagesWindows.h"
#include "app/orchard/OrchardFacade.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/OrchardMapWindows.h"
#include "app/orchard/OrchardWindows.h"
#include "app/orchard/SceneryWindows.h"
#include "app/orchard/PlotManager.h"
#include "app/runner/AppRunner.h"
#include "app/orchard/ValueShowScript.h"
#include "app/settings/SettingsWindows.h"
#include "app/pets/PetsFacade.h"
#include "app/pets/PetSheetLink.h"
#include "app/pets/PetsWindows.h"
#include "app/settings/SettingsFacade.h"
#include "app/pets/TurtleManager.h"
#include "app/sound/DownloadSoundWindow.h"
#include "app/sound/SoundFacade.h"
#include "app/sound/SoundManager.h"
#include "app/ui/HubFacade.h"
#include "app/ui/UIController.h"
#include "app/wiring/DisplayScreenCapture.h"
#include "app/wiring/WiredCloudHooks.h"
#include "app/wiring/WiredPostSessionHooks.h"
#include "app/words/WordsFacade.h"
#include "app/words/WordsWindows.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
// The hub's sky is opaque and covers the whole screen, so the field goes into
// the hub's own tree: over the scenery, under the home screen. The
// counters and the plot sheet go under the hub's windows, which cover them.
void layOrchardIntoHub(UIController* hub, const OrchardScene::Parts& orchard) {
    engine::Node* root = hub && hub->BackSceneGO ? hub->BackSceneGO->parent() : nullptr;
    engine::Node* windows = hub->WindowRectTrans ? hub->WindowRectTrans->node() : nullptr;
    if (!root || !windows || !orchard.root || !orchard.overlay) {
        engine::Log::tagged(engine::LogLevel::Warning, "Wiring", "hub layers not found; the orchard keeps its own canvases");
        return;
    }
    orchard.root->setParent(root);
    orchard.root->setSiblingIndex(hub->FrontSceneGO->siblingIndex() + 1);
    engine::ui::RectTransform::of(orchard.root)->stretch();
    orchard.overlay->setParent(root);
    orchard.overlay->setSiblingIndex(windows->siblingIndex());
    engine::ui::RectTransform::of(orchard.overlay)->stretch();
    // The orchard's counters show the stored values (each with its own tap);
    // the hub's own are blank, so they give way.
    if (hub->Interface_Value_CG) hub->Interface_Value_CG->node()->setActive(false);
}
}  // namespace

void AppWiring::install() {
    CloudHooks::install(std::make_shared<WiredCloudHooks>());
    CloudTransport::install(std::make_shared<CloudUploadTransport>());
    // The desktop's analytics sink: a bounded JSON-lines file in app storage.
    engine::Platform::setAnalytics(std::make_shared<FileAnalytics>());
    // Links handed to the app, the launch link first, from before the first scene.
    quillamo::AppRunner::setStartHook(&DeepLinkManager::Initialize);
    // The sound buttons open the real download dialog, one the hub keeps.
    UIController::registerKeptDialog(UIController::kDownloadSoundKey,
                                     [](engine::Node* parent) { return DownloadSoundWindow::build(parent); });
    PetManager::install(std::make_shared<TurtleManager>());  // the orchard's turtles, from their rows
    SettingsWindows::registerAll();  // the settings page, its right panels, the profile page and the auto-play options
    // The screenshot share and the message page's web view, from the settings screens.
    ScreenCapture::install(std::make_shared<DisplayScreenCapture>());
    PostSessionHooks::install(std::make_shared<WiredPostSessionHooks>());
    CloudWindows::registerAll();  // login, backup and restore dialogs replace their placeholders
    OnboardingWindows::registerAll();  // the first-run road replaces the "startintro" placeholder
    WordsWindows::registerAll();  // the word library's screens replace theirs
    MessagesWindows::registerAll();  // the post-session messages, the rating prompt, the news and the login reminder
    LearningWindows::registerAll();  // the challenge panel replaces its placeholder
    EvaluationScript::registerWindow();  // the level test replaces the "evaluation" placeholder
    PetsWindows::registerAll();  // the turtles' shop, egg, sheet and word games
    // Reminders on a desktop: handed to the user's service manager, listed in app storage.
    engine::Platform::setLocalNotifications(std::make_shared<DesktopReminders>());
}

void AppWiring::uninstall() {
    PetManager::install(nullptr);
    PetSheetLink::install(nullptr);
    TurtleManager::hasMom = false;
    CloudHooks::install(nullptr);
    CloudTransport::install(nullptr);
    ScreenCapture::install(nullptr);
    PostSessionHooks::install(nullptr);
    UIController::registerKeptDialog(UIController::kDownloadSoundKey, nullptr);
    engine::Platform::setAnalytics(nullptr);
    engine::Platform::setLocalNotifications(nullptr);
    quillamo::AppRunner::setStartHook(nullptr);
}

void AppWiring::provideServices(engine::Engine& engine) {
    engine.provide<StoreService>(std::make_unique<StoreService>());
    engine.provide<SoundService>(std::make_unique<SoundFacade>());
    engine.provide<HubService>(std::make_unique<HubFacade>());
    engine.provide<OrchardService>(std::make_unique<OrchardFacade>());
    engine.provide<CourseService>(std::make_unique<CourseFacade>());
    engine.provide<CloudService>(std::make_unique<CloudFacade>());
    engine.provide<OnboardingService>(std::make_unique<OnboardingFacade>());
    engine.provide<WordsService>(std::make_unique<WordsFacade>());
    engine.provide<MessagesService>(std::make_unique<MessagesFacade>());
    engine.provide<PetsService>(std::make_unique<PetsFacade>());
    engine.provide<SettingsService>(std::make_unique<SettingsFacade>());
}

void AppWiring::buildMainContent() {
    provideServices(engine::Engine::current());
    // Sound first: the start-up loads its effects before the orchard exists.
    engine::Node::create("SoundManager")->addComponent<SoundManager>();
    // The service SDKs start with the main scene.
    engine::Node::create("ServiceAPI")->addComponent<ServiceAPI>();
    engine::Node::create("SocialSdkController")->addComponent<SocialSdkController>();
    // The reminders are left behind on every pause and quit of this run.
    LocalNotify::ensure();
    UIController* hub = UIController::build();
    OrchardWindows::registerAll();
    OrchardMapWindows::registerAll();  // the orchard map and its sample words replace their placeholders
    SceneryWindows::registerAll();     // each orchard's background and music
    OrchardScene::Parts orchard = OrchardScene::build();
    // The turtles walk among the plots, on the field's cells.
    if (TurtleManager* turtles = TurtleManager::current()) turtles->setField(orchard.manager->node(), PlotManager::kCell);
    layOrchardIntoHub(hub, orchard);
    if (hub && hub->Interface_BottomLeft_RectTrans)
        SettingsWindows::placeStreakBadge(hub->Interface_BottomLeft_RectTrans->node()->find("Profile_Button"));
    // The hub draws both sceneries (back and front) at once rather than
    // loading them, so both are ready as soon as the orchard exists.
    PlotManager::BackgroundReady();
    PlotManager::BackgroundReady();
}
