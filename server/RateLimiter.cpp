/*
 * Keeps the times of accepted events per key, oldest first, and counts those still inside the
 * window.
 */
#include "server/RateLimiter.h"

namespace cloud {

bool RateLimiter::allow(const std::string& key, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drop keys that went quiet, so the table stays bounded.
    if (now - lastSweep_ > window_) {
        for (auto it = events_.begin(); it != events_.end();) {
            while (!it->second.empty() && it->second.front() <= now - window_) it->second.pop_front();
            it = it->second.empty() ? events_.erase(it) : std::next(it);
        }
        lastSweep_ = now;
    }
    auto& q = events_[key];
    while (!q.empty() && q.front() <= now - window_) q.pop_front();
    // A refused event is not recorded. With 3 per 60 seconds and events at 0, 10 and 20, 59 is
    // refused and 60 passes.
    if (static_cast<int>(q.size()) >= max_) return false;
    q.push_back(now);
    return true;
}

}  // namespace cloud
