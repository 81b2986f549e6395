#pragma once
#include <deque>

#include "engine/native/SocialLogin.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

// Holds each login until the test answers it.
class FakeSocialLogin final : public SocialLogin {
public:
    CallRecorder calls;

    void login(SocialLoginKind kind, std::function<void(const SocialLoginResult&)> done) override {
        calls.record("login", {std::to_string(static_cast<int>(kind))});
        pending_.push_back(std::move(done));
    }
    void signOut() override { calls.record("signOut"); }

    size_t pendingCount() const { return pending_.size(); }
    // Delivers `result` to the oldest login still waiting; false when none is.
    bool answer(const SocialLoginResult& result) {
        if (pending_.empty()) return false;
        auto done = std::move(pending_.front());
        pending_.pop_front();
        if (done) done(result);
        return true;
    }

private:
    std::deque<std::function<void(const SocialLoginResult&)>> pending_;
};

}  // namespace engine
