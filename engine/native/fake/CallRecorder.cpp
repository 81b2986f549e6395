/*
 * Appends calls to one list in arrival order and answers questions about it by scanning, matching
 * operation names exactly.
 */
#include "engine/native/fake/CallRecorder.h"

#include <algorithm>

namespace engine {

void CallRecorder::record(std::string method, std::vector<std::string> args) {
    calls_.push_back({std::move(method), std::move(args)});
}

size_t CallRecorder::count(std::string_view method) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const NativeCall& c) { return c.method == method; }));
}

const NativeCall* CallRecorder::last(std::string_view method) const {
    // Scans from the newest entry. The pointer returned goes into calls_, so a later record() or
    // clear() can invalidate it.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

}  // namespace engine
