#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/cloud/CloudReply.h"
#include "engine/core/Engine.h"

// The real-time upload of a logged-in learner. The orchard's 5 s tick calls
// RealTimeBackup(): it freezes the change buffer into one pending payload when
// nothing is pending, and posts the pending payload until the cloud accepts
// it. One post is in flight at a time, bounded by a time-out; the pending
// payload is cleared only by the reply to the post that carried it, so a late
// reply never drops a newer change.
class RealTimeUpload {
public:
    static constexpr double kPostTimeoutSeconds = 20;
    static constexpr const char* kSnapshotKey = "supportContactSnapshot";

    // The tick.
    static void RealTimeBackup();
    // The pending payload as it is sent: a fresh support snapshot inside its
    // "User" list. Does not change the pending payload.
    static std::string PrepareRealtimeDataForUpload(const std::string& pending);
    static bool InFlight() {
        const RunState* s = state();
        return s && s->inFlight;
    }
    // Forgets a post in flight (tests; a new engine).
    static void Reset();

private:
    static void onReply(uint64_t post, const std::string& sent, const std::string& account,
                        const std::optional<CloudReply>& reply);
    // The post in flight belongs to the engine's run: a new engine (another
    // test, a warm start) begins with none.
    struct RunState : engine::Service {
        bool inFlight = false;
        uint64_t post = 0;
        int postHost = 0;
    };
    // Null without an engine.
    static RunState* state();
};
