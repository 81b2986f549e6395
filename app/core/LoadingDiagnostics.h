#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// One launch's start-up trace: the stage and point now running, how long
// each stage took, named operations and a set of "loading_" values.
struct LoadingDiagnosticsState {
    std::function<double()> clock;
    std::map<std::string, std::string> values;
    std::map<std::string, double> operations;
    double startedAt = 0;
    double stageStartedAt = 0;
    double pointStartedAt = 0;
    std::optional<double> completedAt;
    std::string Stage = "not_started";
    std::string Point = "not_started";

    explicit LoadingDiagnosticsState(std::function<double()> clockFn);
    void Set(const std::string& name, const std::string& value);
    void SetStage(const std::string& stage);
    void SetPoint(const std::string& point);
    void BeginOperation(const std::string& operation);
    void EndOperation(const std::string& operation, const std::string& result);
    void Complete();
    // The values plus the stage, point and running times, measured up to the
    // completion once the trace has completed.
    std::map<std::string, std::string> Snapshot() const;
};

// Traces the start so that a start that failed or hung can be located from
// the crash reports. Breadcrumbs and reports wait in bounded queues until
// the crash reporter is ready. Never raises into the start-up.
class LoadingDiagnostics {
public:
    using Keys = std::map<std::string, std::string>;
    struct Exception {
        std::string type;
        std::string message;
    };
    struct PendingReport {
        Exception exception;
        Keys keys;
    };
    static constexpr size_t kMaxPendingLogs = 64;
    static constexpr size_t kMaxPendingReports = 8;
    static constexpr size_t kMaxValueLength = 512;

    static void Begin();
    static bool IsActive();
    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, int64_t value) { Set(key, std::to_string(value)); }
    static void Set(const std::string& key, bool value) { Set(key, std::string(value ? "True" : "False")); }
    static void Set(const std::string& key, const char* value) { Set(key, std::string(value ? value : "")); }
    static void Breadcrumb(const std::string& message);
    static void SetStage(const std::string& stage);
    static void SetPoint(const std::string& point);
    static void BeginOperation(const std::string& operation);
    static void EndOperation(const std::string& operation, const std::string& result);
    static void Complete();
    static Keys CaptureSnapshot();
    static void PublishKeys(const Keys& keys);
    static void ApplicationPause(bool paused);
    // Whether the app has focus, for the snapshot.
    static void ApplicationFocus(bool focused);
    static void RecordException(const Exception& exception, const std::string& point);
    static void Report(const Exception& exception, const Keys& keys);
    static void ReportFailure(const Exception& exception, const std::vector<std::pair<std::string, std::string>>& parameters);
    // Runs `routine` on `host` and records how it ended: an exception ends
    // the operation with "exception" and is recorded, a stop before the end
    // with "interrupted"; a routine that finishes ends the operation itself.
    // Without a trace the routine comes back unchanged.
    static engine::Routine TrackCoroutine(engine::Component* host, engine::Routine routine, std::string operation);
    static void EnableCrashReporter();
    static void WriteLog(const std::string& message);

    // Seconds as whole milliseconds, never negative.
    static int64_t Milliseconds(double seconds);

    // Read access for the watchdog and tests.
    static const LoadingDiagnosticsState* State();
    static bool CrashReporterReady();
    static const std::deque<std::string>& PendingLogs();
    static const std::deque<PendingReport>& PendingReports();
    static std::optional<std::string> FirstExceptionType();
    // Forgets everything, the reporter's readiness and published keys
    // included (tests; a new process starts like this).
    static void ResetForTests();
};
