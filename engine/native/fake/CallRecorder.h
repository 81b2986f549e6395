#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call a fake received: the operation's name and its arguments as text.
struct NativeCall {
    std::string method;
    std::vector<std::string> args;
};

// The calls a fake bridge received, in order, for tests to read back.
class CallRecorder {
public:
    void record(std::string method, std::vector<std::string> args = {});
    const std::vector<NativeCall>& all() const { return calls_; }
    size_t count(std::string_view method) const;
    // The latest call of `method`; nullptr when there was none.
    const NativeCall* last(std::string_view method) const;
    void clear() { calls_.clear(); }

private:
    std::vector<NativeCall> calls_;
};

}  // namespace engine
