#pragma once
#include <vector>

namespace engine {

// A list lent for the length of a call and given back with its room, so work
// done every frame (layout, drawing) allocates nothing once warm. Lists are
// lent per type from a pool, so calls may nest. Main thread only.
template <class T>
class ScratchList {
public:
    ScratchList() {
        auto& p = pool();
        if (!p.empty()) {
            list_.swap(p.back());
            p.pop_back();
        }
    }
    ~ScratchList() {
        list_.clear();
        pool().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::vector<std::vector<T>>& pool() {
        static std::vector<std::vector<T>> lists;
        return lists;
    }
    std::vector<T> list_;
};

}  // namespace engine
