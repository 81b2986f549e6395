#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Turns a wait into one that can be polled: keepWaiting() stays true as
// long as the wrapped wait runs on its host (the shared routine host when
// none is given). It can also be awaited from any routine.
class WaitForStandardYieldInstruction {
public:
    explicit WaitForStandardYieldInstruction(engine::Routine yieldInstruction);
    WaitForStandardYieldInstruction(engine::Component* host, engine::Routine yieldInstruction);
    bool keepWaiting() const { return state_ && state_->running; }
    bool isDone() const { return !keepWaiting(); }
    const engine::RoutineHandle& routine() const { return handle_; }

private:
    struct State {
        bool running = false;
    };
    static engine::Routine wait(std::shared_ptr<State> state, engine::Routine inner);
    std::shared_ptr<State> state_ = std::make_shared<State>();
    engine::RoutineHandle handle_;
};
