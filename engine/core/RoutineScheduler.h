#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct LifeToken;
struct FrameTime;

// Resumes the routines of all components, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineHandle start(Component* host, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component* host);
    void stopEverything();

    // The routine step of the frame, and the end-of-frame step.
    void resumeFrame();
    void resumeEndOfFrame();
    size_t count() const { return entries_.size() + incoming_.size(); }
    // Unscaled seconds until a routine is due: 0 when one waits for a frame,
    // a condition or the end of a frame; a large number when none waits.
    double secondsUntilReady() const;

private:
    struct Entry {
        Routine::Handle h;
        const Component* host = nullptr;
        std::shared_ptr<LifeToken> hostLife;
        std::shared_ptr<RoutineState> state;
    };
    void step(bool endOfFrame);
    bool ready(Entry& e, bool endOfFrame) const;
    void resume(Entry& e);
    void finishStopped(Entry& e);
    void sweep();
    void mergeIncoming();

    const FrameTime& time_;
    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;  // started while a step runs
    bool stepping_ = false;
    std::vector<void*> running_;      // coroutines being resumed now, innermost last
    std::vector<void*> selfStopped_;  // of those, the ones stopped while they ran
    bool dirty_ = false;
};

}  // namespace engine
