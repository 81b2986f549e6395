/*
 * Tracks keys and one state, while the caller owns the timer and the windows. requestDrain moves
 * Idle to Scheduled, takeNext to Showing, and popupClosed or an exhausted queue back to Idle.
 */
#include "app/ui/PopupQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

bool PopupQueue::hasPostSessionKind() const {
    static const char* kinds[] = {"reclaim", "check", "postsessionmessage", "info_loginreminder", "rate",
                                  "userdata_survey"};
    return std::any_of(keys_.begin(), keys_.end(), [](const std::string& k) {
        return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* s) { return k == s; });
    });
}

bool PopupQueue::requestDrain() {
    if (state_ != State::Idle || keys_.empty()) return false;
    state_ = State::Scheduled;
    return true;
}

std::string PopupQueue::takeNext(const std::function<bool(const std::string&)>& known) {
    while (!keys_.empty()) {
        std::string key = keys_.front();
        keys_.pop_front();
        // An empty `known` accepts every key.
        if (known && !known(key)) {
            engine::Log::tagged(engine::LogLevel::Warning, "UI", "Queued window is not registered, skipped: " + key);
            continue;
        }
        state_ = State::Showing;
        return key;
    }
    state_ = State::Idle;
    return {};
}

bool PopupQueue::popupClosed() {
    // A window that closes while no queued popup is showing leaves a scheduled drain as it is.
    if (state_ != State::Showing) return false;
    state_ = State::Idle;
    return !keys_.empty();
}
