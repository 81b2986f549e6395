#include "LoopbackServer.h"

#include <chrono>

namespace testing_support {

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start() {
    if (thread_.joinable()) return true;
    // A client that keeps its connection open holds stop() for this long.
    server_.set_keep_alive_timeout(1);
    // Without it Nagle's algorithm holds each reply back by tens of milliseconds.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LoopbackServer::stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace testing_support
