// quillamo-cloud: the app's cloud functions, spreadsheet web app and static
// hosts on one machine. Stops cleanly on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <pthread.h>

#include "engine/core/Log.h"
#include "server/CloudServer.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = cloud::ServerOptions::parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "quillamo-cloud: %s\n%s", error.c_str(), cloud::ServerOptions::usage());
        return 2;
    }
    // Block the stop signals before any thread starts, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    cloud::CloudServer server(*options);
    if (!server.start()) return 1;
    std::printf("quillamo-cloud listening on http://%s:%d\n", server.host().c_str(), server.port());
    if (!cloud::ServerOptions::isLoopback(server.host()))
        std::printf("quillamo-cloud: not on loopback; serve it only behind a TLS-terminating proxy\n");
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    engine::Log::tagged(engine::LogLevel::Info, "Cloud", "stopping");
    server.stop();
    return 0;
}
