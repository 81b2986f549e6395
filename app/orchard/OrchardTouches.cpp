/*
 * Reads finger positions through a replaceable reader: get() prefers the installed one and
 * otherwise falls back to a built-in instance that asks the engine input.
 */
#include "app/orchard/OrchardTouches.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {
std::shared_ptr<OrchardTouches>& installed() {
    static std::shared_ptr<OrchardTouches> t;
    return t;
}
}  // namespace

std::vector<engine::Vec2> OrchardTouches::fingers() const {
    std::vector<engine::Vec2> out;
    for (const engine::Touch& t : engine::Engine::current().service<engine::Input>().touches()) out.push_back(t.position);
    return out;
}

OrchardTouches& OrchardTouches::get() {
    static OrchardTouches input;
    // Don't keep this reference: a later install may destroy the reader behind it.
    return installed() ? *installed() : input;
}

void OrchardTouches::install(std::shared_ptr<OrchardTouches> touches) { installed() = std::move(touches); }
