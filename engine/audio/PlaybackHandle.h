#pragma once
#include <atomic>
#include <string>

namespace engine {

// One start of a clip on a source. A routine can wait for it:
//   co_await source.play();   // resumes when the clip ended or was stopped
// The sound thread sets the state, so it is safe to read from anywhere.
class PlaybackHandle {
public:
    explicit PlaybackHandle(std::string clip) : clip_(std::move(clip)) {}

    bool isDone() const { return state_.load() != Playing; }
    bool completed() const { return state_.load() == Completed; }  // played to its end
    bool stopped() const { return state_.load() == Stopped; }      // ended early
    const std::string& clipName() const { return clip_; }

    // Only the first call counts: a clip that completed cannot be stopped later.
    void finish(bool completed) {
        int expected = Playing;
        state_.compare_exchange_strong(expected, completed ? Completed : Stopped);
    }

private:
    enum { Playing, Completed, Stopped };
    std::string clip_;
    std::atomic<int> state_{Playing};
};

}  // namespace engine
