/*
 * Keeps one start-up trace for the process and passes what it learns to the crash reporter. Begin
 * creates the trace; the stage, point and operation calls then update it and leave a breadcrumb.
 * CaptureSnapshot adds the current app state and flattens the whole into a key map. Breadcrumbs
 * end in WriteLog and failures in Report, and both queue until EnableCrashReporter replays what
 * waited. The shared state has no lock around it.
 */
#include "app/core/LoadingDiagnostics.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "app/core/GameManager.h"
#include "app/orchard/OrchardService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/native/Platform.h"
#include "engine/web/NetworkStatus.h"

namespace {
// Snapshot and ReportFailure spell this prefix out in their own keys, so a change here has to be
// made there too.
constexpr const char* kPrefix = "loading_";

// Begin replaces the trace and clears the pause and exception fields. The queues, published keys,
// readiness and focus carry over from one trace to the next.
struct Statics {
    std::optional<LoadingDiagnosticsState> state;
    bool crashReporterReady = false;
    std::deque<std::string> pendingLogs;
    std::deque<LoadingDiagnostics::PendingReport> pendingReports;
    // Names sent to the reporter so far. PublishKeys uses them to blank the ones a later key set
    // lacks.
    std::set<std::string> publishedKeys;
    // Set by the first exception after Begin and then left alone, so follow-up errors don't hide
    // the one that came first.
    std::optional<std::string> firstExceptionType;
    // Holds a value exactly while a pause is being timed, and so doubles as the paused flag.
    std::optional<double> pauseStartedAt;
    double pausedSeconds = 0;
    int pauseCount = 0;
    bool focused = true;
};

// Built at the first call, so it doesn't depend on the initialization order of other statics.
Statics& s() {
    static Statics statics;
    return statics;
}

// The trace's clock. Unscaled, so a changed time scale doesn't distort the durations; 0 while
// there is no engine.
double realTime() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

// Cuts to the byte limit, stepping back to the start of a character. With the limit at 512 and a
// three-byte character starting at byte 511, byte 512 is a continuation byte, so the cut moves to
// 511 and the whole character goes.
std::string capped(std::string value) {
    if (value.size() > LoadingDiagnostics::kMaxValueLength) {
        size_t cut = LoadingDiagnostics::kMaxValueLength;
        // Never leave half a UTF-8 sequence at the end.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    return value;
}

std::string ms(double seconds) { return std::to_string(LoadingDiagnostics::Milliseconds(seconds)); }

const char* reachabilityName(engine::Reachability r) {
    switch (r) {
        case engine::Reachability::NotReachable: return "NotReachable";
        case engine::Reachability::ViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case engine::Reachability::ViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "none";
}

// A crash-reporter call that fails is logged once per call and swallowed.
template <class F>
void guarded(const char* service, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // Logs the exception's type and leaves out its message.
        engine::Log::tagged(engine::LogLevel::Warning, "Loading",
                            std::string("crash reporter ") + service + " unavailable: " + engine::demangledName(typeid(e)));
    } catch (...) {
        engine::Log::tagged(engine::LogLevel::Warning, "Loading",
                            std::string("crash reporter ") + service + " unavailable: unknown");
    }
}
// Starts the inner routine on `host` and waits beside it. The handle and the `ended` flag are
// shared between the stop callback and the body, so that one end is recorded once, whichever of
// the two notices it.
engine::Routine trackedRoutine(engine::Component* host, engine::Routine inner, std::string op) {
    auto handle = std::make_shared<engine::RoutineHandle>(host->startRoutine(std::move(inner)));
    auto ended = std::make_shared<bool>(false);
    // Named, not temporaries: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::OnStopped stop{[handle, ended, op] {
        // A completed routine has ended its own operation, and a set flag means the end is already
        // recorded.
        if (*ended || handle->completed()) return;
        *ended = true;
        // The inner routine runs on its own, so stopping the wrapper has to stop it explicitly.
        if (auto* e = engine::Engine::currentOrNull()) e->routines().stop(*handle);
        LoadingDiagnostics::EndOperation(op, "interrupted");
    }};
    co_await std::move(stop);
    if (!handle->valid()) co_return;
    engine::WaitUntil finished{[handle] { return handle->isDone(); }};
    co_await std::move(finished);
    // Done without having completed is what marks a routine that raised.
    if (handle->completed() || *ended) co_return;
    *ended = true;
    // Only this wrapper holds the inner routine's handle, and a host that goes
    // away stops the wrapper too: ended early while the wrapper runs means it
    // raised. The engine has logged what it said.
    LoadingDiagnostics::EndOperation(op, "exception");
    LoadingDiagnostics::RecordException({"RoutineException", "the " + op + " routine raised"}, op);
}
}  // namespace

// --- the trace ---

LoadingDiagnosticsState::LoadingDiagnosticsState(std::function<double()> clockFn) : clock(std::move(clockFn)) {
    // One clock reading for the three marks, so the total, stage and point times start out equal.
    startedAt = stageStartedAt = pointStartedAt = clock();
    Set("status", "initializing");
    Set("started_at_ms", ms(startedAt));
}

void LoadingDiagnosticsState::Set(const std::string& name, const std::string& value) {
    values[kPrefix + name] = capped(value);
}

// Entering the current stage again keeps its start time. Leaving a stage stores how long it took:
// entered at 1.5 s and left at 4 s, stage "db" gives loading_stage_db_ms = 2500. A second visit to
// a stage overwrites the time of the first.
void LoadingDiagnosticsState::SetStage(const std::string& stage) {
    if (stage == Stage) return;
    const double now = clock();
    if (Stage != "not_started") Set("stage_" + Stage + "_ms", ms(now - stageStartedAt));
    Stage = stage;
    stageStartedAt = now;
}

// Unlike a stage, a point that is left stores no duration; just the current point's running time
// appears in the snapshot.
void LoadingDiagnosticsState::SetPoint(const std::string& point) {
    if (point == Point) return;
    Point = point;
    pointStartedAt = clock();
}

// Beginning an operation that still runs restarts its timing. The "0" stands until EndOperation
// stores the real time; until then Snapshot works it out in its copy.
void LoadingDiagnosticsState::BeginOperation(const std::string& operation) {
    operations[operation] = clock();
    Set(operation + "_state", "pending");
    Set(operation + "_ms", "0");
}

// An operation that isn't running gets its state alone. Ending one twice therefore keeps the first
// duration but takes the second result.
void LoadingDiagnosticsState::EndOperation(const std::string& operation, const std::string& result) {
    if (auto it = operations.find(operation); it != operations.end()) {
        Set(operation + "_ms", ms(clock() - it->second));
        operations.erase(it);
    }
    Set(operation + "_state", result);
}

void LoadingDiagnosticsState::Complete() {
    completedAt = clock();
    Set("status", "complete");
}

// Works on a copy, so the running times never enter `values`. Operations still open overwrite
// their "0" with the time up to now, or up to the completion once there is one.
std::map<std::string, std::string> LoadingDiagnosticsState::Snapshot() const {
    const double ref = completedAt ? *completedAt : clock();
    auto out = values;
    out["loading_stage"] = Stage;
    out["loading_point"] = Point;
    out["loading_total_ms"] = ms(ref - startedAt);
    out["loading_stage_ms"] = ms(ref - stageStartedAt);
    out["loading_point_ms"] = ms(ref - pointStartedAt);
    for (const auto& [op, began] : operations) out[kPrefix + op + "_ms"] = ms(ref - began);
    return out;
}

// --- the service ---

int64_t LoadingDiagnostics::Milliseconds(double seconds) {
    const double v = seconds * 1000.0;
    // Written as a negated comparison so that NaN gives 0 as well as negative values.
    if (!(v > 0)) return 0;
    // Converting a double beyond the int64_t range is undefined, so huge values and infinity stop
    // here. Smaller ones lose their fraction: 1.2345 s gives 1234.
    if (v >= 9.2e18) return INT64_MAX;
    return static_cast<int64_t>(v);
}

void LoadingDiagnostics::Begin() {
    Statics& st = s();
    // Has to come before the Set calls below, which do nothing without a trace. An earlier trace
    // is discarded.
    st.state.emplace(&realTime);
    st.firstExceptionType.reset();
    st.pauseStartedAt.reset();
    st.pausedSeconds = 0;
    st.pauseCount = 0;
    Set("diagnostics_version", int64_t(1));
    // Starting values, so that a snapshot taken before these steps run still has their keys.
    Set("plot_state", "not_started");
    Set("bg_back_state", "not_started");
    Set("bg_front_state", "not_started");
    Set("exception_type", "none");
    Set("exception_point", "none");
    Breadcrumb("begin");
}

// False before Begin and again after Complete.
bool LoadingDiagnostics::IsActive() { return s().state && !s().state->completedAt; }

void LoadingDiagnostics::Set(const std::string& key, const std::string& value) {
    if (s().state) s().state->Set(key, value);
}

// Needs no trace: the line is written, or queued, even before Begin.
void LoadingDiagnostics::Breadcrumb(const std::string& message) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", realTime());
    WriteLog(std::string("[Loading] ") + seconds + " " + message);
}

// The breadcrumb is written even when the stage stays the same and the trace ignores the call.
void LoadingDiagnostics::SetStage(const std::string& stage) {
    if (s().state) s().state->SetStage(stage);
    Breadcrumb("stage=" + stage);
}

void LoadingDiagnostics::SetPoint(const std::string& point) {
    if (s().state) s().state->SetPoint(point);
    Breadcrumb("point=" + point);
}

void LoadingDiagnostics::BeginOperation(const std::string& operation) {
    if (s().state) s().state->BeginOperation(operation);
    Breadcrumb(operation + " started");
}

void LoadingDiagnostics::EndOperation(const std::string& operation, const std::string& result) {
    if (s().state) s().state->EndOperation(operation, result);
    Breadcrumb(operation + " result=" + result);
}

// The trace is completed first, so the captured keys carry the "complete" status and times that no
// longer grow.
void LoadingDiagnostics::Complete() {
    if (s().state) s().state->Complete();
    Breadcrumb("complete");
    if (s().crashReporterReady && s().state) PublishKeys(CaptureSnapshot());
}

// Writes the app state into the trace before flattening it, so these values stay there until the
// next capture. Returns an empty map without a trace. With no engine the times are 0 and the scale
// is 1.
LoadingDiagnostics::Keys LoadingDiagnostics::CaptureSnapshot() {
    Statics& st = s();
    if (!st.state) return {};
    engine::Engine* e = engine::Engine::currentOrNull();
    Set("app_realtime_ms", ms(e ? e->time().unscaledTime : 0));
    Set("app_scaled_ms", ms(e ? e->time().time : 0));
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", e ? e->time().timeScale : 1.0);
    Set("time_scale", std::string(scale));
    Set("network", reachabilityName(engine::NetworkStatus::reachability()));
    Set("focused", st.focused);
    Set("paused", st.pauseStartedAt.has_value());
    Set("pause_count", int64_t(st.pauseCount));
    // A pause still running counts too: 3 s of finished pauses and 2 s of the current one give
    // 5000 ms.
    const double paused = st.pausedSeconds + (st.pauseStartedAt ? realTime() - *st.pauseStartedAt : 0);
    Set("paused_ms", ms(paused));
    // A login record that isn't loaded yet counts as logged out.
    Set("logged_in", GameManager::User_Data_Login && GameManager::User_Data_Login->is_login());
    Set("orchard", int64_t(GameManager::startOrchardID));
    Set("plot_loading", OrchardService::get().isLoadingStart());
    Set("plot_loading_num", int64_t(OrchardService::get().loadingSteps()));
    return st.state->Snapshot();
}

// Names published earlier but absent now are set to "none"; otherwise a report would carry values
// left over from the one before.
void LoadingDiagnostics::PublishKeys(const Keys& keys) {
    Statics& st = s();
    guarded("keys", [&] {
        auto& reporter = engine::Platform::crashReports();
        for (const std::string& old : st.publishedKeys)
            if (!keys.count(old)) reporter.setCustomKey(old, "none");
        for (const auto& [k, v] : keys) reporter.setCustomKey(k, v);
    });
    // Done even if the reporter raised part of the way, because some of the keys may have arrived.
    for (const auto& [k, v] : keys) st.publishedKeys.insert(k);
}

void LoadingDiagnostics::ApplicationPause(bool paused) {
    Statics& st = s();
    // Ignores repeated callbacks for the same state, so a pause is counted once and a resume finds
    // the start time it reads below.
    if (!IsActive() || paused == st.pauseStartedAt.has_value()) return;
    if (paused) {
        st.pauseStartedAt = realTime();
        ++st.pauseCount;
    } else {
        st.pausedSeconds += realTime() - *st.pauseStartedAt;
        st.pauseStartedAt.reset();
    }
    Breadcrumb(std::string("paused=") + (paused ? "True" : "False"));
}

void LoadingDiagnostics::ApplicationFocus(bool focused) { s().focused = focused; }

// The exception keys are set before the snapshot is taken, so the report already contains them.
// Later exceptions are still reported, with the first one's type and point in those keys.
void LoadingDiagnostics::RecordException(const Exception& exception, const std::string& point) {
    Statics& st = s();
    if (st.state && !st.firstExceptionType) {
        st.firstExceptionType = exception.type;
        Set("exception_type", exception.type);
        Set("exception_point", point);
    }
    Breadcrumb("exception at " + point + ": " + exception.type);
    Report(exception, CaptureSnapshot());
}

// Until the reporter is ready, the report waits together with its keys, so a replay shows the
// state at the failure and not at the replay. When the queue is full the oldest report makes room:
// the ninth pushes out the first.
void LoadingDiagnostics::Report(const Exception& exception, const Keys& keys) {
    Statics& st = s();
    if (!st.crashReporterReady) {
        if (st.pendingReports.size() >= kMaxPendingReports) st.pendingReports.pop_front();
        st.pendingReports.push_back({exception, keys});
        return;
    }
    // Keys go first, so the reporter holds this report's values when the error is recorded.
    PublishKeys(keys);
    guarded("report", [&] { engine::Platform::crashReports().recordError(exception.type, exception.message); });
}

void LoadingDiagnostics::ReportFailure(const Exception& exception,
                                       const std::vector<std::pair<std::string, std::string>>& parameters) {
    // The parameters go into this copy and not into the trace. Their longer prefix keeps them
    // apart from the trace's own keys: "stage" becomes loading_failure_stage beside loading_stage.
    Keys keys = CaptureSnapshot();
    for (const auto& [name, value] : parameters) keys["loading_failure_" + name] = value;
    Breadcrumb("failure reported");
    Report(exception, keys);
}

// Doesn't begin the operation: without a BeginOperation call the end is recorded with no duration.
// A null host also gets the routine back unchanged.
engine::Routine LoadingDiagnostics::TrackCoroutine(engine::Component* host, engine::Routine routine,
                                                   std::string operation) {
    if (!s().state || !host) return routine;
    return trackedRoutine(host, std::move(routine), std::move(operation));
}

void LoadingDiagnostics::EnableCrashReporter() {
    Statics& st = s();
    // Set before the replay, or WriteLog and Report would queue the same entries again.
    st.crashReporterReady = true;
    // The queues are moved out and emptied before the loops run. Logs are replayed before reports,
    // so the breadcrumbs are in place when the first error is recorded.
    auto logs = std::move(st.pendingLogs);
    st.pendingLogs.clear();
    for (const std::string& line : logs) WriteLog(line);
    auto reports = std::move(st.pendingReports);
    st.pendingReports.clear();
    for (const PendingReport& r : reports) Report(r.exception, r.keys);
}

void LoadingDiagnostics::WriteLog(const std::string& message) {
    Statics& st = s();
    if (!st.crashReporterReady) {
        // Drops the oldest line, so the queue keeps the 64 latest breadcrumbs.
        if (st.pendingLogs.size() >= kMaxPendingLogs) st.pendingLogs.pop_front();
        st.pendingLogs.push_back(message);
        return;
    }
    guarded("log", [&] { engine::Platform::crashReports().log(message); });
}

// Null before Begin. The pointer refers to the trace inside the shared state, so don't keep it
// across Begin or ResetForTests.
const LoadingDiagnosticsState* LoadingDiagnostics::State() { return s().state ? &*s().state : nullptr; }
bool LoadingDiagnostics::CrashReporterReady() { return s().crashReporterReady; }
const std::deque<std::string>& LoadingDiagnostics::PendingLogs() { return s().pendingLogs; }
const std::deque<LoadingDiagnostics::PendingReport>& LoadingDiagnostics::PendingReports() { return s().pendingReports; }
std::optional<std::string> LoadingDiagnostics::FirstExceptionType() { return s().firstExceptionType; }
void LoadingDiagnostics::ResetForTests() { s() = Statics{}; }
