/*
 * Keeps the shared hooks object, which is never null: installing null puts a fresh set of defaults
 * in place.
 */
#include "app/cloud/CloudHooks.h"

namespace {
std::shared_ptr<CloudHooks>& current() {
    static std::shared_ptr<CloudHooks> h = std::make_shared<CloudHooks>();
    return h;
}
}  // namespace

CloudHooks& CloudHooks::get() { return *current(); }

void CloudHooks::install(std::shared_ptr<CloudHooks> hooks) {
    current() = hooks ? std::move(hooks) : std::make_shared<CloudHooks>();
}
