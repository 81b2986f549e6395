/*
 * Checks the loading trace that LoadingDiagnostics keeps in static state. Breadcrumbs and reports
 * queue until a crash reporter is enabled and then go out in order, while stages, points and
 * operations are timed into a map of text values that can be captured as a snapshot. The state
 * outlives a single test, so the fixture resets it before and after each one. A fake reporter
 * records the calls it gets, and the helpers rebuild log lines and keys from that record. The last
 * test runs engine routines to see how a tracked operation is closed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/LoadingDiagnostics.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeCrashReports.h"
#include "support/EngineFixture.h"

namespace {

class LoadingDiagnosticsTest : public testing_support::EngineTest {
protected:
    // Frames of an eighth of a second add up exactly.
    void seconds(double s) { frames(static_cast<int>(s * 8), 0.125); }
    // Shared with Platform, so a test can go on reading the recorded calls after handing the
    // reporter over.
    std::shared_ptr<engine::FakeCrashReports> reporter = std::make_shared<engine::FakeCrashReports>();
    void SetUp() override {
        LoadingDiagnostics::ResetForTests();
        engine::Platform::setCrashReports(reporter);
    }
    // Taking the reporter out again keeps later tests from writing into this fixture's fake.
    void TearDown() override {
        LoadingDiagnostics::ResetForTests();
        engine::Platform::setCrashReports(nullptr);
    }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (const auto& c : reporter->calls.all())
            if (c.method == "log") out.push_back(c.args[0]);
        return out;
    }
    // Later calls overwrite earlier ones, so the result is the value each key ends up with on the
    // reporter.
    std::map<std::string, std::string> keys() const {
        std::map<std::string, std::string> out;
        for (const auto& c : reporter->calls.all())
            if (c.method == "setCustomKey") out[c.args[0]] = c.args[1];
        return out;
    }
    // The two markers tell apart a trace that was not begun and a trace that lacks the key,
    // without a null check in each test.
    std::string value(const std::string& key) const {
        const auto* st = LoadingDiagnostics::State();
        if (!st) return "<no trace>";
        auto it = st->values.find(key);
        return it == st->values.end() ? "<unset>" : it->second;
    }
};

TEST_F(LoadingDiagnosticsTest, BreadcrumbsWaitInABoundedQueueAndFlushInOrder) {
    // Six more than the queue holds: crumbs 0 to 5 are dropped from the front, which leaves 6 to
    // 69.
    for (int i = 0; i < 70; ++i) LoadingDiagnostics::Breadcrumb("crumb " + std::to_string(i));
    EXPECT_EQ(LoadingDiagnostics::PendingLogs().size(), 64u);
    EXPECT_TRUE(logs().empty());

    LoadingDiagnostics::EnableCrashReporter();
    const auto got = logs();
    ASSERT_EQ(got.size(), 64u);
    EXPECT_NE(got.front().find(" crumb 6"), std::string::npos);
    EXPECT_NE(got.back().find(" crumb 69"), std::string::npos);
    // No frame has run yet, so the time in the prefix is still zero.
    EXPECT_EQ(got.front().rfind("[Loading] 0.000 ", 0), 0u) << got.front();
    EXPECT_TRUE(LoadingDiagnostics::PendingLogs().empty());
}

TEST_F(LoadingDiagnosticsTest, ReportsWaitUpToEightAndKeepTheNewest) {
    LoadingDiagnostics::Begin();
    // Ten reports against a limit of eight push out E0 and E1.
    for (int i = 0; i < 10; ++i) LoadingDiagnostics::Report({"E" + std::to_string(i), "m"}, {{"k", std::to_string(i)}});
    ASSERT_EQ(LoadingDiagnostics::PendingReports().size(), 8u);
    EXPECT_EQ(LoadingDiagnostics::PendingReports().front().exception.type, "E2");

    LoadingDiagnostics::EnableCrashReporter();
    EXPECT_EQ(reporter->calls.count("recordError"), 8u);
    EXPECT_EQ(reporter->calls.last("recordError")->args[0], "E9");
    // Each report brings its own keys, and they are sent oldest first, so "k" finishes with the
    // value from E9.
    EXPECT_EQ(keys().at("k"), "9");
}

TEST_F(LoadingDiagnosticsTest, StagesPointsAndOperationsAreTimed) {
    LoadingDiagnostics::Begin();
    EXPECT_EQ(value("loading_diagnostics_version"), "1");
    EXPECT_EQ(value("loading_plot_state"), "not_started");
    EXPECT_EQ(value("loading_exception_type"), "none");

    LoadingDiagnostics::SetStage("user_db");
    // A stage's time is written when it is left for another one, and the initial not_started stage
    // gets no time at all.
    EXPECT_EQ(value("loading_stage_not_started_ms"), "<unset>");
    seconds(0.5);
    LoadingDiagnostics::SetStage("user_db");  // same stage: nothing recorded
    EXPECT_EQ(value("loading_stage_user_db_ms"), "<unset>");
    // Leaving user_db after four frames of 0.125 seconds writes 500 ms. The repeated SetStage
    // before this did not restart the clock.
    LoadingDiagnostics::SetStage("game_data");
    EXPECT_EQ(value("loading_stage_user_db_ms"), "500");

    // The state is stored even without a matching begin, but with no start time there is no
    // duration to write.
    LoadingDiagnostics::EndOperation("bg_back", "load_failed");  // never begun
    EXPECT_EQ(value("loading_bg_back_state"), "load_failed");
    EXPECT_EQ(value("loading_bg_back_ms"), "<unset>");

    LoadingDiagnostics::BeginOperation("plot");
    EXPECT_EQ(value("loading_plot_state"), "pending");
    seconds(0.25);
    // The snapshot works out the time of an operation that is still pending: two frames of 0.125
    // seconds make 250 ms.
    EXPECT_EQ(LoadingDiagnostics::CaptureSnapshot().at("loading_plot_ms"), "250");
    LoadingDiagnostics::EndOperation("plot", "success");
    EXPECT_EQ(value("loading_plot_ms"), "250");
    EXPECT_EQ(value("loading_plot_state"), "success");
}

TEST_F(LoadingDiagnosticsTest, SnapshotAfterCompletionMeasuresUpToTheCompletion) {
    LoadingDiagnostics::Begin();
    LoadingDiagnostics::SetStage("user_db");
    LoadingDiagnostics::SetPoint("resolve_database_paths");
    seconds(1);
    LoadingDiagnostics::Complete();
    EXPECT_FALSE(LoadingDiagnostics::IsActive());
    // These two seconds come after completion, so total and point times stay at 1000 ms and only
    // the app's own clock reaches 3000.
    seconds(2);
    const auto snap = LoadingDiagnostics::CaptureSnapshot();
    EXPECT_EQ(snap.at("loading_total_ms"), "1000");
    EXPECT_EQ(snap.at("loading_point_ms"), "1000");
    EXPECT_EQ(snap.at("loading_status"), "complete");
    EXPECT_EQ(snap.at("loading_stage"), "user_db");
    EXPECT_EQ(snap.at("loading_app_realtime_ms"), "3000");
}

TEST_F(LoadingDiagnosticsTest, PublishingResetsKeysTheNewMapLacks) {
    LoadingDiagnostics::EnableCrashReporter();
    LoadingDiagnostics::PublishKeys({{"a", "1"}, {"b", "2"}});
    // "a" is missing from the second map and is overwritten with "none"; otherwise its old value
    // would look current beside the new "b".
    LoadingDiagnostics::PublishKeys({{"b", "3"}});
    EXPECT_EQ(keys().at("a"), "none");
    EXPECT_EQ(keys().at("b"), "3");
}

TEST_F(LoadingDiagnosticsTest, FirstExceptionIsKeptAndEveryOneIsReported) {
    LoadingDiagnostics::Begin();
    LoadingDiagnostics::RecordException({"IOException", "disk"}, "user_db/check_user_database");
    LoadingDiagnostics::RecordException({"NullReference", "x"}, "plot/initialize_plot");
    // The first exception stays in the trace as the likely root, while the second still gets its
    // own report and breadcrumb.
    EXPECT_EQ(value("loading_exception_type"), "IOException");
    EXPECT_EQ(value("loading_exception_point"), "user_db/check_user_database");
    EXPECT_EQ(LoadingDiagnostics::PendingReports().size(), 2u);
    size_t crumbs = 0;
    // The comparison adds 0 or 1, so this counts the matching lines.
    for (const auto& l : LoadingDiagnostics::PendingLogs()) crumbs += l.find("exception at ") != std::string::npos;
    EXPECT_EQ(crumbs, 2u);
}

TEST_F(LoadingDiagnosticsTest, CompletionBeforeTheReporterIsReadyPublishesOnlyWithALaterReport) {
    LoadingDiagnostics::Begin();
    LoadingDiagnostics::Complete();
    LoadingDiagnostics::EnableCrashReporter();
    // Enabling the reporter does not send the finished trace by itself; its keys go out with the
    // next report that carries a snapshot.
    EXPECT_EQ(reporter->calls.count("setCustomKey"), 0u);
    LoadingDiagnostics::Report({"E", "m"}, LoadingDiagnostics::CaptureSnapshot());
    EXPECT_EQ(keys().at("loading_status"), "complete");
}

TEST_F(LoadingDiagnosticsTest, PausesAreCountedOnlyWhileLoading) {
    LoadingDiagnostics::Begin();
    LoadingDiagnostics::ApplicationPause(true);
    // A repeated pause neither raises the count nor restarts the timer, so a single pause of 500
    // ms is expected.
    LoadingDiagnostics::ApplicationPause(true);  // already paused
    seconds(0.5);
    LoadingDiagnostics::ApplicationPause(false);
    auto snap = LoadingDiagnostics::CaptureSnapshot();
    EXPECT_EQ(snap.at("loading_pause_count"), "1");
    EXPECT_EQ(snap.at("loading_paused_ms"), "500");
    EXPECT_EQ(snap.at("loading_paused"), "False");
    LoadingDiagnostics::Complete();
    // Loading is complete, so this pause leaves the count at 1.
    LoadingDiagnostics::ApplicationPause(true);
    EXPECT_EQ(LoadingDiagnostics::CaptureSnapshot().at("loading_pause_count"), "1");
}

TEST_F(LoadingDiagnosticsTest, LongValuesAreCapped) {
    LoadingDiagnostics::Begin();
    // Set adds the "loading_" prefix to the key, and the 600 characters are cut to 512.
    LoadingDiagnostics::Set("bg_back_asset", std::string(600, 'x'));
    EXPECT_EQ(value("loading_bg_back_asset").size(), 512u);
}

TEST_F(LoadingDiagnosticsTest, NothingHappensToATraceThatDoesNotExist) {
    LoadingDiagnostics::SetStage("user_db");
    LoadingDiagnostics::Set("x", "y");
    // Neither call creates a trace, so there is no state to read and the snapshot is empty.
    EXPECT_EQ(LoadingDiagnostics::State(), nullptr);
    EXPECT_TRUE(LoadingDiagnostics::CaptureSnapshot().empty());
    EXPECT_EQ(LoadingDiagnostics::PendingLogs().size(), 1u);  // the breadcrumb still queues
}

}  // namespace

namespace {

// A bare component whose only job is to own routines, so that destroying its node cuts them off.
struct Host : engine::Component {};

// Closes the operation itself, so the wrapper must leave "success" in place when the body ends
// normally.
engine::Routine finishes() {
    co_await engine::NextFrame{};
    LoadingDiagnostics::EndOperation("plot", "success");
}
// Waits a frame before throwing, so the exception comes out of a resumed routine and not out of
// the call that creates it.
engine::Routine raises() {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}
// Does not end by itself; only the loss of its host can stop it.
engine::Routine forever() {
    for (;;) co_await engine::NextFrame{};
}

TEST_F(LoadingDiagnosticsTest, TrackedRoutinesRecordHowTheyEnded) {
    struct Case {
        const char* name;
        // A function pointer and not a routine, so that the body is created inside the loop, after
        // the reset.
        engine::Routine (*body)();
        bool destroyHost;
        const char* state;
        size_t reports;
    };
    const Case cases[] = {
        {"finishes", &finishes, false, "success", 0},
        {"raises", &raises, false, "exception", 1},
        {"host destroyed", &forever, true, "interrupted", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the static trace, and reports left by "raises" would spoil the count of
        // the case after it.
        LoadingDiagnostics::ResetForTests();
        LoadingDiagnostics::Begin();
        LoadingDiagnostics::BeginOperation("plot");
        engine::Node* n = engine::Node::create("host");
        Host* host = n->addComponent<Host>();
        host->startRoutine(LoadingDiagnostics::TrackCoroutine(host, c.body(), "plot"));
        frames(3);
        if (c.destroyHost) {
            engine::Node::destroy(n);
            // Gives the engine time to tear the routine down before its state is read.
            frames(2);
        }
        EXPECT_EQ(value("loading_plot_state"), c.state);
        EXPECT_EQ(LoadingDiagnostics::PendingReports().size(), c.reports);
        // In the destroyed case the node is already gone, and n must not be used again.
        if (!c.destroyHost) engine::Node::destroy(n);
        frames(1);
    }
}

}  // namespace
