/*
 * Holds one replaceable manager that is never null: it starts as the base class, and
 * install(nullptr) puts a fresh one back.
 */
#include "app/orchard/PetManager.h"

namespace {
std::shared_ptr<PetManager>& slot() {
    static std::shared_ptr<PetManager> current = std::make_shared<PetManager>();
    return current;
}
}  // namespace

PetManager& PetManager::get() { return *slot(); }

void PetManager::install(std::shared_ptr<PetManager> manager) {
    slot() = manager ? std::move(manager) : std::make_shared<PetManager>();
}
