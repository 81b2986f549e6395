// Load on quillamo-cloud: 50 clients post real-time changes over loopback for
// 30 s (each at most 100000 uploads), then every account's copy is compared
// with what its client sent. Stops by itself; sends nothing off this machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "server/CloudServer.h"
#include "tests/server/CloudLoad.h"

namespace {

constexpr int kClients = 50;
constexpr double kSeconds = 30.0;
constexpr int kMaxUploadsPerClient = 100000;

// Runs the server inside this process, puts the load on it once, then reports the outcome both as
// a printed line and as counters.
void BM_CloudRealTimeLoad(benchmark::State& state) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/quillamo-cloud-load-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = tmpl;
    engine::Log::setEchoToStderr(false);
    cloud::ServerOptions o;
    // Port 0 lets the system pick a free port; the clients learn it from server.port().
    o.port = 0;
    o.dataDir = (dir / "data").string();
    o.threads = kClients + 8;
    o.connectionsPerClient = kClients + 8;  // the clients stand for phones on addresses of their own
    cloud::CloudConfig c;
    c.payloadKey = "FemtLazo";
    cloud::CloudServer server(o, c);
    if (!server.start()) {
        engine::Log::setEchoToStderr(true);
        state.SkipWithError("server did not start");
        return;
    }
    // Declared outside the loop because the report below needs it after the timing ends.
    cloudtest::LoadResult r;
    for (auto _ : state)
        r = cloudtest::runRealTimeLoad(server.port(), c.payloadKey, server.outboxPath(), kClients, kSeconds,
                                       kMaxUploadsPerClient);
    // The server stops before its data folder, which lies under dir, is deleted.
    server.stop();
    engine::Log::setEchoToStderr(true);
    std::filesystem::remove_all(dir);

    std::printf("cloud_load: %d clients, %.1f s: %lld uploads accepted (%.0f/s), %lld lost, %d sign-in failures, "
                "%d of %d accounts match\n",
                kClients, r.seconds, static_cast<long long>(r.accepted), r.seconds > 0 ? r.accepted / r.seconds : 0.0,
                static_cast<long long>(r.failed), r.signInFailures, r.accountsMatching, r.accounts);
    state.counters["uploads"] = static_cast<double>(r.accepted);
    // A run of zero seconds reports a rate of 0 instead of dividing by it.
    state.counters["uploads_per_s"] = r.seconds > 0 ? static_cast<double>(r.accepted) / r.seconds : 0;
    state.counters["lost"] = static_cast<double>(r.failed);
    state.counters["sign_in_failures"] = r.signInFailures;
    state.counters["accounts_matching"] = r.accountsMatching;
    state.counters["accounts"] = r.accounts;
    // One bad account is enough to mark the run as failed: 49 matches out of 50 do so even when no
    // upload was lost.
    if (r.failed != 0 || r.signInFailures != 0 || r.accountsMatching != r.accounts)
        state.SkipWithError("uploads were lost or an account's copy differs from what its client sent");
}
// One iteration is enough because a single call holds the whole load. Real time is measured since
// the main thread's CPU time would miss work and waiting on other threads.
BENCHMARK(BM_CloudRealTimeLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
