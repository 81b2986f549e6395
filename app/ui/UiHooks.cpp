#include "app/ui/UiHooks.h"

#include "app/core/DataBaseScript.h"

void UiHooks::saveUserValue(const std::string& key, const std::string& value) {
    DataBaseScript::SaveUserValue(key, value, true);
}

namespace {
std::shared_ptr<UiHooks>& slot() {
    static std::shared_ptr<UiHooks> hooks = std::make_shared<UiHooks>();
    return hooks;
}
}  // namespace

UiHooks& UiHooks::get() { return *slot(); }

void UiHooks::install(std::shared_ptr<UiHooks> hooks) { slot() = hooks ? std::move(hooks) : std::make_shared<UiHooks>(); }
