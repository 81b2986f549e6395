// The HTTP layer of quillamo-cloud on its own, spoken to by hand: heads a
// proxy in front could read differently, and stopping with clients attached.
#include <atomic>
#include <csignal>
#include <future>
#include <sys/resource.h>
#include <vector>
#include <gtest/gtest.h>

#include "server/HttpServer.h"
#include "tests/server/RawClient.h"

namespace cloud {
namespace {

class HttpServerTest : public ::testing::Test {
protected:
    std::unique_ptr<HttpServer> server;
    int port = 0;
    std::atomic<int> served{0};

    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override {
        if (server) server->stop();
    }
    void start(HttpServer::Limits limits = {}) {
        limits.workers = 2;
        server = std::make_unique<HttpServer>(limits);
        // Each answer names the request's path and body, so a smuggled request shows.
        auto echo = [this](const HttpRequest& req, HttpResponse& res) {
            ++served;
            res.body = req.path + ":" + req.body;
        };
        server->route("POST", "/echo", echo);
        server->route("GET", "/echo", echo);
        server->route("GET", "/big", [](const HttpRequest&, HttpResponse& res) { res.body.assign(16u << 20, 'b'); });
        port = server->bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        server->start();
    }
    int connectTo() const { return cloudtest::connectFrom("127.0.0.1", port); }
    // Sends `request` and reads what comes back until the server closes or is
    // quiet for half a second.
    std::string exchange(const std::string& request) {
        const int fd = connectTo();
        if (fd < 0) return {};
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string got;
        char buf[4096];
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, 500) > 0) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        return got;
    }
    static int answers(const std::string& got) {
        int n = 0;
        for (size_t at = got.find("HTTP/1.1 "); at != std::string::npos; at = got.find("HTTP/1.1 ", at + 1)) ++n;
        return n;
    }
};

// A body that is itself a request: a server that reads a different length
// than the proxy in front answers it as a second request of its own.
TEST_F(HttpServerTest, HeadsThatFrameTheBodyAmbiguouslyAreRefused) {
    start();
    const std::string inner = "GET /echo HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string length = std::to_string(inner.size());
    struct Case {
        const char* name;
        std::string head;
    };
    const Case cases[] = {
        {"blank before the colon", "Content-Length : " + length + "\r\n"},
        {"blank before the colon of the coding", "Transfer-Encoding : chunked\r\n"},
        {"a folded line", "X-A: a\r\n Transfer-Encoding: chunked\r\n"},
        {"a folded line by tab", "X-A: a\r\n\tContent-Length: " + length + "\r\n"},
        {"two lengths", "Content-Length: 0\r\nContent-Length: " + length + "\r\n"},
        {"a list of lengths", "Content-Length: " + length + ", 0\r\n"},
        {"a signed length", "Content-Length: +" + length + "\r\n"},
        {"a bare line feed", "X-A: a\nContent-Length: " + length + "\r\n"},
        {"a bare carriage return", "X-A: a\rContent-Length: " + length + "\r\n"},
        {"a NUL in a field", std::string("X-A: a\0b\r\n", 10)},
        {"a name that is no token", "X(A): a\r\n"},
    };
    for (const auto& k : cases) {
        const auto got = exchange("POST /echo HTTP/1.1\r\nHost: x\r\n" + k.head + "\r\n" + inner);
        EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 400") << k.name << ": " << got;
        EXPECT_EQ(answers(got), 1) << k.name << ": " << got;
    }
    EXPECT_EQ(served.load(), 0);

    // What is plainly meant still passes: the same length twice, blanks around a value.
    const auto same = exchange("POST /echo HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\nX-A:\t a \r\n\r\nabc");
    EXPECT_EQ(same.substr(0, 12), "HTTP/1.1 200") << same;
    EXPECT_NE(same.find("/echo:abc"), std::string::npos) << same;
}

TEST_F(HttpServerTest, RequestLinesOutsideTheGrammarAreRefused) {
    start();
    const char* lines[] = {
        "GET /echo HTTP/1.1 extra",
        "GET /ec ho HTTP/1.1",
        "G\x01T /echo HTTP/1.1",
        " GET /echo HTTP/1.1",
        "GET /echo\nX: HTTP/1.1",
    };
    for (const char* line : lines) {
        const auto got = exchange(std::string(line) + "\r\n\r\n");
        EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 400") << line << ": " << got;
    }
    EXPECT_EQ(served.load(), 0);
    EXPECT_EQ(exchange("GET /echo HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 200");
}

// Stopping never waits on a client: one that reads nothing of a large reply
// and one in the middle of its request.
TEST_F(HttpServerTest, StopDoesNotWaitForClientsThatStall) {
    HttpServer::Limits limits;
    limits.writeTimeoutSeconds = 60;
    start(limits);
    const int reader = connectTo();
    ASSERT_GE(reader, 0);
    const std::string get = "GET /big HTTP/1.1\r\n\r\n";
    ::send(reader, get.data(), get.size(), MSG_NOSIGNAL);
    const int sender = connectTo();
    ASSERT_GE(sender, 0);
    ::send(sender, "POST /echo HTTP/1.1\r\n", 21, MSG_NOSIGNAL);
    // The reply has begun: the worker is inside its write, the client reads nothing more.
    pollfd p{reader, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 5000), 0);
    auto stopped = std::async(std::launch::async, [this] { server->stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "stop returned";
    ::close(reader);  // lets a stuck write fail, so the test itself ends
    ::close(sender);
    stopped.wait();
}

// Near the process's limit of open files the server keeps some for its own
// work and answers further clients 503, as over the connection cap, instead
// of leaving them unanswered.
TEST_F(HttpServerTest, ClientsPastTheOpenFileLimitAreAnswered503) {
    HttpServer::Limits limits;
    limits.spareFiles = 40;
    start(limits);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The client ends are made first, so only the server's ends meet the limit.
    std::vector<int> fds;
    for (int i = 0; i < 60; ++i) fds.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(lowestFree + 40 + 10);  // the server's own reserve and ten clients
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    int i = 0;
    for (int fd : fds) {
        const std::string source = "127.0.4." + std::to_string(++i);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    }
    int held = 0, refused = 0;
    for (int fd : fds) {
        pollfd p{fd, POLLIN, 0};
        char buf[16] = {};
        if (::poll(&p, 1, 200) <= 0) ++held;
        else if (::recv(fd, buf, 12, 0) == 12 && std::string(buf) == "HTTP/1.1 503") ++refused;
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(held + refused, 60) << "every client is held or answered";
    EXPECT_LE(held, 10);
    EXPECT_GT(held, 0);
    for (int fd : fds) ::close(fd);
}

}  // namespace
}  // namespace cloud
