#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

// At most `maxEvents` per key within a sliding window. Thread-safe; kept in
// memory, so a restart forgets it (the limits are against guessing, not quotas).
class RateLimiter {
public:
    RateLimiter(int maxEvents, int64_t windowSeconds) : max_(maxEvents), window_(windowSeconds) {}
    // Records the event and answers whether it is within the limit.
    bool allow(const std::string& key, int64_t now);

private:
    int max_;
    int64_t window_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<int64_t>> events_;
    int64_t lastSweep_ = 0;
};

}  // namespace cloud
