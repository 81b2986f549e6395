#pragma once
#include <deque>
#include <functional>
#include <string>

// The popups that wait their turn (start-up popups, what a learning session
// leaves behind, the post-session message). They show one at a time, first in
// first out: the next one is scheduled only once the one showing has closed,
// so closing a popup can never take another window with it.
class PopupQueue {
public:
    enum class State { Idle, Scheduled, Showing };

    void add(const std::string& key) { keys_.push_back(key); }
    bool empty() const { return keys_.empty(); }
    size_t size() const { return keys_.size(); }
    const std::deque<std::string>& keys() const { return keys_; }
    State state() const { return state_; }
    bool draining() const { return state_ != State::Idle; }
    // Holds a key whose popup the orchard times its own effects around.
    bool hasPostSessionKind() const;

    // Asks for the next popup. True when the caller should start the delay
    // timer now; false when the queue is empty or a popup is already
    // scheduled or showing (its close continues the queue).
    bool requestDrain();
    // The delay has passed: the next key that `known` accepts, or "" when none
    // is left (the drain ends). Unknown keys are logged and dropped.
    std::string takeNext(const std::function<bool(const std::string&)>& known);
    // The popup that takeNext gave out could not be shown.
    void popupFailed() { state_ = State::Idle; }
    // The popup that takeNext gave out has closed. True when another one waits
    // (the caller then drains again after the pause between popups).
    bool popupClosed();

private:
    std::deque<std::string> keys_;
    State state_ = State::Idle;
};
