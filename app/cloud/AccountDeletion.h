#pragma once
#include <functional>

namespace engine {
class Component;
}

// Deletes the logged-in learner's account: one real-time request with flag 9,
// sent directly, never as the pending payload. Deleted or refused, the device
// logs out (0 or -1) and keeps its local data; a failed request changes
// nothing and shows the busy overlay's error panel.
class AccountDeletion {
public:
    static constexpr const char* kTag = "DeleteAccount";
    enum class Outcome { Deleted, Refused, Failed };
    static void DeleteAccount(engine::Component* host, std::function<void(Outcome)> done);
};
