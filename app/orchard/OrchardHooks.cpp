#include "app/orchard/OrchardHooks.h"

namespace {
std::shared_ptr<OrchardHooks>& slot() {
    static std::shared_ptr<OrchardHooks> current = std::make_shared<OrchardHooks>();
    return current;
}
}  // namespace

OrchardHooks& OrchardHooks::get() { return *slot(); }

void OrchardHooks::install(std::shared_ptr<OrchardHooks> hooks) {
    slot() = hooks ? std::move(hooks) : std::make_shared<OrchardHooks>();
}
