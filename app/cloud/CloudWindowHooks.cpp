/*
 * Keeps one process-wide hooks object that get() can dereference unchecked, because the slot
 * starts with a default object and a null install puts a new default there.
 */
#include "app/cloud/CloudWindowHooks.h"

namespace {
std::shared_ptr<CloudWindowHooks>& slot() {
    static std::shared_ptr<CloudWindowHooks> hooks = std::make_shared<CloudWindowHooks>();
    return hooks;
}
}  // namespace

CloudWindowHooks& CloudWindowHooks::get() { return *slot(); }

void CloudWindowHooks::install(std::shared_ptr<CloudWindowHooks> hooks) {
    slot() = hooks ? std::move(hooks) : std::make_shared<CloudWindowHooks>();
}
