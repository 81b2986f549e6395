#pragma once
#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

// An HTTP server on 127.0.0.1, on a free port, run by a background thread
// for the length of a test. Register handlers on server() before start().
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds and starts serving; false when no port could be bound or the
    // server did not come up within a few seconds.
    bool start();
    // Stops serving and joins the thread. Handlers still running are waited
    // for, so a handler that stalls must be released first.
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    std::string url(const std::string& path) const { return baseUrl() + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testing_support
