#pragma once
#include <type_traits>

#include "engine/core/Engine.h"

// State that belongs to one run of the engine, not to the process:
// `runState<S>()` is the current engine's S, made on first use, so a new
// engine (another test, a warm start) begins with a fresh one and never sees
// the last run's. Without an engine (a rule tested alone) one S of the
// process stands in.
template <class S>
S& runState() {
    static_assert(std::is_base_of_v<engine::Service, S>, "a run's state is an engine service");
    if (engine::Engine* e = engine::Engine::currentOrNull()) return e->service<S>();
    static S detached;
    return detached;
}
