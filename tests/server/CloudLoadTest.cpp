#include "engine/core/Log.h"
#include "tests/server/CloudLoad.h"
#include "tests/server/CloudServerFixture.h"

namespace cloudtest {
namespace {

// A short run of the load benchmark (bench/cloud_load.cpp): concurrent
// clients lose no upload and every account ends as its client left it.
TEST_F(CloudServerTest, ConcurrentRealTimeUploadsAreAllKept) {
    // The clients stand for phones on addresses of their own.
    startServer([](cloud::ServerOptions& o, auto&) {
        o.threads = 32;
        o.connectionsPerClient = 64;
    });
    engine::Log::setEchoToStderr(false);
    const auto r = runRealTimeLoad(server->port(), kKey, server->outboxPath(), 20, 2.0, 60);
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(r.signInFailures, 0);
    EXPECT_EQ(r.failed, 0);
    EXPECT_GT(r.accepted, 20);
    EXPECT_EQ(r.accountsMatching, r.accounts);
}

}  // namespace
}  // namespace cloudtest
