#pragma once
#include <algorithm>
#include <list>
#include <stdexcept>

namespace OrvantaGames {

// A stack that forgets its oldest entry when full. Enumerates newest first.
template <class T>
class FixedSizeStack {
public:
    // A capacity below 1 has no oldest entry to drop and is refused.
    explicit FixedSizeStack(int maxSize) : _limit(maxSize) {
        if (maxSize < 1) throw std::invalid_argument("FixedSizeStack needs a capacity of at least 1");
    }
    void Push(T value) {
        if (static_cast<int>(_list.size()) == _limit) _list.pop_back();
        _list.push_front(std::move(value));
    }
    T Pop() {
        T v = Peek();
        _list.pop_front();
        return v;
    }
    T Peek() const {
        if (_list.empty()) throw std::logic_error("The Stack is empty");
        return _list.front();
    }
    void Clear() { _list.clear(); }
    int Count() const { return static_cast<int>(_list.size()); }
    bool IsTop(const T& v) const { return !_list.empty() && _list.front() == v; }
    bool Contains(const T& v) const { return std::find(_list.begin(), _list.end(), v) != _list.end(); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    int _limit;
    std::list<T> _list;  // front = top
};

}  // namespace OrvantaGames
