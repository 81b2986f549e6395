/*
 * Collects work posted under a lock and runs it, in posting order, on the thread that calls
 * drain(), as Engine::step does early in each frame.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (wake_) wake_();
}

void MainThreadQueue::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // The work runs outside the lock, so it may post more; that lands in pending_ and waits
        // for the next drain.
        running_.swap(pending_);
    }
    for (auto& work : running_) {
        try {
            if (work) work();
        } catch (const std::exception& e) {
            Log::tagged(LogLevel::Error, "Engine", std::string("posted work failed: ") + e.what());
        }
    }
    running_.clear();  // keeps capacity, so a steady stream does not allocate
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
