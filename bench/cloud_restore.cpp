// The full fixture learner through quillamo-cloud on loopback, beside a bare
// import of the same rows:
// - BM_ImportRows: the rows into a user database, one transaction (the floor);
// - BM_RestoreThroughCloud: the restore request, the reply deciphered, the
//   record parsed and imported in one transaction;
// - BM_UploadOneChangedPlot: a flag-1 upload of one plot to an account that
//   holds the whole learner, answered.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "bench/BenchUserDatabase.h"
#include "engine/core/Log.h"
#include "server/CloudServer.h"
#include "tests/server/CloudTestClient.h"
#include "tests/support/FullLearner.h"

namespace {

// The server's configuration and the test clients share this one value, so change it for both
// together.
constexpr const char* kKey = "FemtLazo";

// Keeps a running server and its temporary folder for the life of the object; the destructor stops
// the server before deleting the folder it stores data in.
struct Cloud {
    std::filesystem::path dir;
    std::unique_ptr<cloud::CloudServer> server;
    Cloud() {
        char tmpl[] = "/tmp/quillamo-cloud-restore-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::Log::setEchoToStderr(false);
        cloud::ServerOptions o;
        o.port = 0;
        o.dataDir = (dir / "data").string();
        cloud::CloudConfig c;
        c.payloadKey = kKey;
        c.restoreLimit = 1 << 30;
        server = std::make_unique<cloud::CloudServer>(o, c);
        server->start();
    }
    ~Cloud() {
        server->stop();
        engine::Log::setEchoToStderr(true);
        std::filesystem::remove_all(dir);
    }
};

// Goes through JSON text and FromJson, the same parser the restore benchmark uses, so both import
// rows of the same form.
Data_Backup learner() {
    std::string error;
    return *Data_Backup::FromJson(fulllearner::record().dump(), error);
}

void BM_ImportRows(benchmark::State& state) {
    BenchUserDatabase db{"bench-cloud-import"};
    // Parsed before the loop, so the timing covers RestoreData alone.
    const Data_Backup rows = learner();
    for (auto _ : state) {
        std::string error;
        if (!DataBaseScript::RestoreData(rows, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_ImportRows)->Unit(benchmark::kMillisecond);

void BM_RestoreThroughCloud(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the client and the database go before the server
    // stops.
    Cloud cloud;
    BenchUserDatabase db{"bench-cloud-restore"};
    cloudtest::CloudTestClient c(cloud.server->port(), kKey);
    // The backup is stored once, untimed, and its data_key is what each timed restore asks with.
    const auto stored = c.post("/backupData", fulllearner::record());
    const std::string code = stored.body ? (*stored.body)["data_key"].get<std::string>() : "";
    for (auto _ : state) {
        const auto r = c.post("/restoreData", cloudtest::Json{{"data_key", code}});
        std::string error;
        const auto b = Data_Backup::FromJson(r.userdata(), error);
        // The test of b comes first, so a reply that did not parse is not dereferenced.
        if (!b || !DataBaseScript::RestoreData(*b, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_RestoreThroughCloud)->Unit(benchmark::kMillisecond);

void BM_UploadOneChangedPlot(benchmark::State& state) {
    Cloud cloud;
    cloudtest::CloudTestClient c(cloud.server->port(), kKey);
    const std::string email = "bench@example.com";
    // Signing in must come first: its token goes into the login record and into each upload. The
    // login record then puts the whole learner in the account before timing starts.
    const std::string token = cloudtest::signIn(c, cloud.server->outboxPath(), email);
    c.post("/setloginData", cloudtest::loginRecord(email, "d", token, fulllearner::record().dump()));
    int64_t level = 0;
    for (auto _ : state) {
        // The increment happens before the remainder, so successive uploads carry 1, 2 and so on
        // to 8, then 0; each differs from the one before, and the plot really changes.
        cloudtest::Json plot = cloudtest::Json::array({1234, 34, 2, ++level % 9, 1800003600, 1800001800, 0, 0, 1800000000});
        const auto r = c.post("/realtimeData",
                              cloudtest::realTimeRecord(1, email, "d", cloudtest::Json{{"PlotDataRecord", plot}}.dump(), token));
        if (r.userdata() != "1") state.SkipWithError("the upload was not stored");
    }
}
BENCHMARK(BM_UploadOneChangedPlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
