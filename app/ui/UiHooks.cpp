#include "app/ui/UiHooks.h"

#include "app/core/DataBaseScript.h"
#include "engine/core/Engine.h"

void UiHooks::saveUserValue(const std::string& key, const std::string& value) {
    DataBaseScript::SaveUserValue(key, value, true);
}

void UiHooks::quitApp() {
    if (auto* e = engine::Engine::currentOrNull()) e->requestQuit();
}

namespace {
std::shared_ptr<UiHooks>& slot() {
    static std::shared_ptr<UiHooks> hooks = std::make_shared<UiHooks>();
    return hooks;
}
}  // namespace

UiHooks& UiHooks::get() { return *slot(); }

void UiHooks::install(std::shared_ptr<UiHooks> hooks) { slot() = hooks ? std::move(hooks) : std::make_shared<UiHooks>(); }
