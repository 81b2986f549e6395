#pragma once
#include <functional>
#include <optional>
#include <string>
#include "app/core/RunState.h"

namespace engine {
class Component;
}

// Backup under a code and restore by code, for learners with or without an
// account. The requests run on `host` (the dialog) and stop with it; nullptr
// hosts them for the whole run. Both frame their request with the busy overlay.
class ManualBackup {
public:
    static constexpr const char* kTag = "Backup";
    static constexpr int kBackupsPerRun = 3;
    // Backups left in this run of the app.
    static int& remain_count() { return runState<Run>().remainCount; }

    // Failed: no copy came (a wrong code, no connection, a refusal by the
    // server). Refused: a copy came but could not be used or stored; the
    // learner's own rows are untouched either way.
    enum class RestoreOutcome { Restored, NoCode, Failed, Refused };

    // `done` gets the backup code, or nothing after a failure (logged). With no
    // backups left nothing is sent and `done` gets nothing at once.
    static void Upload(engine::Component* host, std::function<void(std::optional<std::string> code)> done);
    // A blank code sends nothing (NoCode). The copy is read and checked before
    // the orchard's timers stop and the one-transaction restore runs; a logged-in
    // learner's next real-time tick then uploads it as a full copy.
    static void Restore(engine::Component* host, const std::string& typedCode,
                        std::function<void(RestoreOutcome)> done);

private:
    struct Run : engine::Service {
        int remainCount = kBackupsPerRun;
    };
};
