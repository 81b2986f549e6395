#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the main thread. The engine runs what was
// posted at the start of each frame, before input.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while running waits for the next call.
    void drain();
    bool empty() const;
    // Called after each post (from the posting thread): wakes a loop that rests.
    void setWake(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    std::function<void()> wake_;
};

}  // namespace engine
