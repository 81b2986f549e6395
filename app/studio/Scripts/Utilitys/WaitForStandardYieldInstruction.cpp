/*
 * Makes a routine's progress readable from a flag: a wrapper routine started on the host raises
 * the flag, awaits the given routine and lowers it again.
 */
#include "app/studio/Scripts/Utilitys/WaitForStandardYieldInstruction.h"

#include "app/studio/Scripts/Singletons/CoroutineManager.h"

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(engine::Routine yieldInstruction)
    : WaitForStandardYieldInstruction(CoroutineManager::Instance(), std::move(yieldInstruction)) {}

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(engine::Component* host, engine::Routine yieldInstruction) {
    // Without a host (the app is quitting) there is nothing to wait for.
    if (host) handle_ = host->startRoutine(wait(state_, std::move(yieldInstruction)));
}

// The routine shares ownership of the state, so it can still write the flag after the wrapping
// object is gone.
engine::Routine WaitForStandardYieldInstruction::wait(std::shared_ptr<State> state, engine::Routine inner) {
    state->running = true;
    co_await std::move(inner);
    state->running = false;
}
