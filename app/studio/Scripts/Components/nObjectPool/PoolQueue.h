#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

// The bookkeeping both pools share: idle copies in first-returned,
// first-reused order, and the copies handed out.
template <class T>
class PoolQueue {
public:
    bool empty() const { return idle_.empty(); }
    int idleCount() const { return static_cast<int>(idle_.size()); }
    bool isIdle(const T* obj) const {
        return std::any_of(idle_.begin(), idle_.end(), [&](const engine::Handle<T>& h) { return h.get() == obj; });
    }
    // The oldest idle copy still alive, or nullptr.
    T* takeOldest() {
        while (!idle_.empty()) {
            engine::Handle<T> h = idle_.front();
            idle_.pop_front();
            if (T* t = h.get()) return t;
        }
        return nullptr;
    }
    void pushIdle(T* obj) {
        idle_.emplace_back(obj);
        forget(obj);
    }
    void markUsing(T* obj) {
        if (std::none_of(using_.begin(), using_.end(), [&](const engine::Handle<T>& h) { return h.get() == obj; }))
            using_.emplace_back(obj);
    }
    void forget(T* obj) {
        std::erase_if(using_, [&](const engine::Handle<T>& h) { return h.get() == obj || !h.rawUnchecked(); });
    }
    // Calls `back` for each handed-out copy still alive; warns for each one
    // destroyed without being returned; then forgets them all.
    template <class F>
    void recoverAll(const std::string& rootName, F&& back) {
        const auto snapshot = using_;
        for (const auto& h : snapshot) {
            if (T* t = h.get()) {
                back(t);
            } else {
                engine::Log::warning(rootName + " 池內物件發生未回收就被刪除的情況");
            }
        }
        using_.clear();
    }
    size_t usingCount() const { return using_.size(); }

private:
    std::deque<engine::Handle<T>> idle_;
    std::vector<engine::Handle<T>> using_;
};
