/*
 * Gives the default behaviour for the hooks that need real work: saving and reloading user values,
 * the orchard loading overlay and quitting. Callers reach the current implementation through
 * get(), and install() swaps it for the whole program.
 */
#include "app/ui/UiHooks.h"

#include "app/core/DataBaseScript.h"
#include "app/core/LoadingSceneScript.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"

void UiHooks::saveUserValue(const std::string& key, const std::string& value) {
    DataBaseScript::SaveUserValue(key, value, true);
}

void UiHooks::reloadStoredState() {
    DataBaseScript::InitializeVariables();
    DataBaseScript::SetLanguage();
}

void UiHooks::showOrchardLoading(int orchardId) {
    engine::Node* canvas = UIController::me && UIController::me->CANVAS ? UIController::me->CANVAS->node() : nullptr;
    if (!canvas) {
        engine::Log::tagged(engine::LogLevel::Warning, "UI", "No main canvas for the orchard loading overlay");
        return;
    }
    // One overlay at a time: a second move restarts it.
    if (LoadingSceneScript::me) engine::Node::destroyImmediate(LoadingSceneScript::me->node());
    // Set before build so that the new overlay can read its orchard while it is being made.
    LoadingSceneScript::orchard_id = orchardId;
    if (auto* overlay = LoadingSceneScript::build(canvas)) overlay->node()->setActive(true);
}

bool UiHooks::orchardLoadingShown() const { return LoadingSceneScript::me != nullptr; }

void UiHooks::quitApp() {
    if (auto* e = engine::Engine::currentOrNull()) e->requestQuit();
}

namespace {
// Created on first use, so get() has a default object even before install is called.
std::shared_ptr<UiHooks>& slot() {
    static std::shared_ptr<UiHooks> hooks = std::make_shared<UiHooks>();
    return hooks;
}
}  // namespace

UiHooks& UiHooks::get() { return *slot(); }

// A reference from get() should not be kept across this call, as the replaced object dies with its
// last owner.
void UiHooks::install(std::shared_ptr<UiHooks> hooks) { slot() = hooks ? std::move(hooks) : std::make_shared<UiHooks>(); }
